/*
 * Creates named objects, gives them a widget or sprite component and returns a reference, so the
 * caller can go on setting fields. Group makes and places the object; Image and Label add one
 * component to it, and ButtonWith and TitleOn combine those two, with the text as a child of the
 * picture. WorldSprite takes a world position instead. The style functions return plain values
 * that a caller may alter before passing them on.
 */
#include "presentation/ui_kit.h"

#include "platform/engine/game_object.h"
#include "platform/render/render_types.h"
#include "platform/render/sprite_catalogue.h"

namespace pi::kit {

GameObject& Group(World& w, const std::string& name, Vec2 centre, GameObject* parent) {
    GameObject& g = w.CreateObject(name, parent);
    g.transform().SetLocalPosition({centre.x, centre.y, 0});
    return g;
}

UiImage& Image(World& w, const std::string& name, const std::string& sprite, Vec2 centre, Vec2 size,
               GameObject* parent) {
    UiImage& img = Group(w, name, centre, parent).AddComponent<UiImage>(sprite);
    img.size = size;
    return img;
}

Text& Label(World& w, const std::string& name, const std::string& text, Vec2 centre, Vec2 size, const TextStyle& style,
            GameObject* parent) {
    Text& t = Group(w, name, centre, parent).AddComponent<Text>(text);
    t.size = size;
    t.style = style;
    return t;
}

Button& ButtonWith(World& w, const std::string& name, const std::string& sprite, Vec2 centre, Vec2 size,
                   const std::string& caption, std::function<void()> onClick, GameObject* parent, int captionSize) {
    UiImage& img = Image(w, name, sprite, centre, size, parent);
    img.preserveAspect = false;
    GameObject& g = img.gameObject();
    Button& b = g.AddComponent<Button>();
    b.size = size;
    b.onClick = std::move(onClick);
    // An empty caption creates no text object. Otherwise the text keeps 12 pixels clear at each
    // side and 6 above and below: a {500, 116} button leaves {476, 104}, centred 4 pixels higher
    // than the button.
    if (!caption.empty()) {
        TextStyle style = TitleStyle(captionSize);
        style.outline = 0;
        style.shadowOffset = {0, 3};
        Text& t = Label(w, name + "/caption", caption, {0, -4}, {size.x - 24, size.y - 12}, style, &g);
        t.sortingOrder = 1;
    }
    return b;
}

Text& TitleOn(World& w, const std::string& name, const std::string& sprite, Vec2 centre, Vec2 size,
              const std::string& textName, const std::string& text, const TextStyle& style, int sortingOrder) {
    UiImage& back = Image(w, name, sprite, centre, size);
    back.preserveAspect = false;
    back.sortingOrder = sortingOrder;
    const Insets pad = SpriteCatalogue::Instance().Get(sprite).padding;
    const Vec2 room{size.x - float(pad.left + pad.right), size.y - float(pad.top + pad.bottom)};
    // Uneven padding shifts the centre by half the difference. With left 60 and right 20, a
    // picture 400 wide leaves 320 for text, centred 20 to the right.
    const Vec2 middle{(pad.left - pad.right) * 0.5f, (pad.top - pad.bottom) * 0.5f};
    Text& t = Label(w, textName, text, middle, room, style, &back.gameObject());
    // Tied to the picture's order, so the text stays in front whatever order the caller chose.
    t.sortingOrder = back.sortingOrder + 1;
    return t;
}

SpriteRenderer& WorldSprite(World& w, const std::string& name, const std::string& sprite, Vec3 position, float scale,
                            int sortingOrder) {
    GameObject& g = w.CreateObject(name);
    g.transform().SetPosition(position);
    g.transform().SetLocalScale({scale, scale, 1});
    SpriteRenderer& r = g.AddComponent<SpriteRenderer>(SpriteCatalogue::Instance().Get(sprite));
    r.sortingOrder = sortingOrder;
    return r;
}

// Button captions and CounterStyle start from this style and override parts of it, so a change of
// face or colour here reaches them too.
TextStyle TitleStyle(int size) {
    TextStyle s;
    s.face = FontFace::Title;
    s.size = size;
    s.color = Hex(0xfff6d8);
    s.outline = 5;
    s.outlineColor = Hex(0x5a3310);
    s.shadowOffset = {0, 5};
    s.shadowColor = {0, 0, 0, 0.35f};
    return s;
}

TextStyle BodyStyle(int size, Color color) {
    TextStyle s;
    s.face = FontFace::Body;
    s.size = size;
    s.color = color;
    s.shadowOffset = {0, 2};
    s.shadowColor = {0, 0, 0, 0.5f};
    return s;
}

TextStyle CounterStyle(int size) {
    TextStyle s = TitleStyle(size);
    s.outline = 4;
    s.outlineColor = Hex(0x2b1a0c);
    return s;
}

}  // namespace pi::kit
