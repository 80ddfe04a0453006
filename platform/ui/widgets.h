#pragma once
// Widgets on the 1080 x 1920 canvas. A widget's object position is the centre of
// its rectangle in canvas pixels (x right, y down), relative to its parent. Widgets
// draw in the Canvas layer (or Overlay, for dialogs) by sorting order.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/visual.h"
#include "platform/render/drawable.h"
#include "platform/render/render_types.h"
#include "platform/render/text_style.h"

namespace pi {

class Renderer;
class Camera;

/// Base of everything drawn on the canvas.
class Widget : public DrawableComponent, public AnimatedVisual {
public:
    Widget() { renderLayer = RenderLayer::Canvas; }
    Vec2 size{100, 100};
    /// Takes pointer presses that land on it (buttons, joysticks, dialog backdrops).
    bool blocksInput = false;

    /// The rectangle on the canvas, with parent positions, scale and animation applied.
    RectF rect() const;
    /// The tint an animation applies on top of the widget's own colour.
    Color animTint() const { return animTint_; }
    const std::string& animSprite() const { return animSprite_; }
    void SetAnimTint(Color tint) override { animTint_ = tint; }
    void SetAnimSprite(const std::string& sprite) override { animSprite_ = sprite; }

    void OnAttach() override;
    void OnDetach() override;

private:
    Color animTint_ = Color::White();
    std::string animSprite_;
};

enum class FillMethod { None, Horizontal, Vertical };

/// A sprite from the catalogue (or a plain coloured rectangle when no sprite is named).
class UiImage : public Widget {
public:
    UiImage() = default;
    explicit UiImage(std::string spriteName) : sprite(std::move(spriteName)) {}
    std::string sprite;
    Color color = Color::White();
    /// Share of the picture shown (0..1) when a fill method is set.
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::None;
    /// Keeps the picture's proportions inside the rectangle (nine-sliced sprites always stretch).
    bool preserveAspect = true;
    bool flipX = false;
    /// Where the picture leaves room for text on top of it: the drawn picture less its sprite's padding.
    RectF ContentRect() const;
    void Draw(Renderer& renderer, const Camera& camera) override;
};

/// UTF-8 text; "\r\n" and "\n" break lines. A wrap width of 0 wraps at the widget's width.
/// A text too big for its rectangle is drawn smaller, down to `minShrink` of its size.
class Text : public Widget {
public:
    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}
    TextStyle style;
    TextVAlign valign = TextVAlign::Middle;
    /// Lines break at the widget's width (otherwise only at line breaks).
    bool wrap = true;
    /// Smallest share of `style.size` the text may shrink to so that it fits (1 never shrinks).
    float minShrink = 0.6f;
    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& text() const { return text_; }
    /// The style the text is drawn with: wrapped at the widget's width and shrunk to fit it.
    const TextStyle& DrawnStyle() const;
    /// Where the text block lands on the canvas (outline and shadow not included); empty for no text.
    RectF DrawnBounds() const;
    /// Texts it may be given later (a message's variants): baked with the scene.
    std::vector<std::string> laterTexts;
    /// Its box is scaled by an animation: every size the fit may pick is baked with the scene.
    bool bakeEverySize = false;
    /// Lays the text out now and loads the glyphs of the digits in its drawn style too (a
    /// counter's later values), so that the frame first showing it loads no glyphs. With a
    /// renderer, bakes into its text cache, kept there until the next scene, its later
    /// texts and sizes, and itself while it is hidden.
    void Prepare(Renderer* renderer = nullptr) const;
    void Draw(Renderer& renderer, const Camera& camera) override;

private:
    std::string text_;
    // The fitted style is laid out again only when the text, its style or its size change.
    struct Fit {
        std::string text;
        TextStyle style;
        Vec2 box{-1, -1};
        bool wrap = true;
        float minShrink = 0;
        TextStyle drawn;
        Vec2 block{};
    };
    const Fit& Fitted() const;
    /// The style `text` is drawn with in a box of `boxSize` (and the block it makes).
    TextStyle FitTo(std::string_view text, Vec2 boxSize, Vec2* block = nullptr) const;
    mutable Fit fit_;
};

/// A pressable button; a click calls onClick while interactable. It tints the image on
/// its object (darker while pressed, grey while not interactable); with no image it
/// draws a yellow pill.
class Button : public Widget {
public:
    Button() { blocksInput = true; }
    std::function<void()> onClick;
    /// Called once when a press is held `longPressSeconds`; that press then clicks nothing.
    std::function<void()> onLongPress;
    float longPressSeconds = 0.5f;
    /// Called instead of a click when a tap lands while the button is shown but not
    /// interactable (so a screen can say why nothing happens).
    std::function<void()> onRefused;
    bool interactable = true;
    /// Runs the click as a tap would (for scripts and tests): false when not interactable or hidden.
    bool Click();
    bool pressed() const { return pressed_; }
    /// Colour multiplied into the button's picture for its current state.
    Color StateTint() const;
    void Draw(Renderer& renderer, const Camera& camera) override;

    /// Called for every click that reaches a handler (the button sound).
    static inline std::function<void()> onAnyClick;

private:
    friend class UiSystem;
    bool pressed_ = false;
};

/// A horizontal bar showing value between minValue and maxValue.
class Slider : public Widget {
public:
    float minValue = 0, maxValue = 1, value = 0;
    /// Fill colour name of the catalogue bar ("yellow", "green", "red", "blue", ...).
    std::string fillColour = "yellow";
    float Normalized() const;
    void Draw(Renderer& renderer, const Camera& camera) override;
};

/// On-screen joystick: drag inside its base for a horizontal value -1..1; back to
/// 0 on release. Arrow keys, A/D, a gamepad stick and scripts feed it too.
class Joystick : public Widget {
public:
    Joystick() { blocksInput = true; }
    float Horizontal() const;
    void Draw(Renderer& renderer, const Camera& camera) override;

private:
    friend class UiSystem;
    int pointerId_ = -1;
    float touchValue_ = 0;
};

/// A dialog with yes and no buttons; Show and Close tell their listeners.
class DialogWindow : public Behaviour {
public:
    std::vector<std::function<void()>> showListeners, closeListeners;
    /// Makes the dialog object visible with a short pop-in, telling the show listeners.
    void Show();
    /// Plays a short closing animation, then hides the dialog, telling the close listeners.
    void Close();
    bool isShown() const;
    bool isClosing() const { return closing_ > 0; }
    void Update() override;

private:
    float closing_ = 0;
    float opening_ = 0;
};

}  // namespace pi
