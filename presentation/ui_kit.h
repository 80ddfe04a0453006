#pragma once
// Small builders the screens share to lay out widgets and sprites in the game's look. They only
// create objects and set fields; behaviour stays in the game's own classes.
#include <functional>
#include <string>

#include "platform/engine/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_style.h"
#include "platform/ui/widgets.h"

namespace pi::kit {

/// An empty canvas object (a panel or group) centred at `centre` (canvas pixels, relative to `parent`).
GameObject& Group(World& w, const std::string& name, Vec2 centre, GameObject* parent = nullptr);
/// A picture from the sprite catalogue ("" for a plain colour rectangle).
UiImage& Image(World& w, const std::string& name, const std::string& sprite, Vec2 centre, Vec2 size,
               GameObject* parent = nullptr);
/// A text widget.
Text& Label(World& w, const std::string& name, const std::string& text, Vec2 centre, Vec2 size, const TextStyle& style,
            GameObject* parent = nullptr);
/// A button with a catalogue picture (e.g. "ui:button_green") and an optional caption.
Button& ButtonWith(World& w, const std::string& name, const std::string& sprite, Vec2 centre, Vec2 size,
                   const std::string& caption, std::function<void()> onClick, GameObject* parent = nullptr,
                   int captionSize = 44);
/// A sliced ribbon or panel picture `name` with `text` on it, the text's rectangle being the
/// part of the picture its sprite leaves for text (so the text shrinks rather than spill over).
Text& TitleOn(World& w, const std::string& name, const std::string& sprite, Vec2 centre, Vec2 size,
              const std::string& textName, const std::string& text, const TextStyle& style, int sortingOrder = 0);
/// A world-space sprite object at `position` (world units).
SpriteRenderer& WorldSprite(World& w, const std::string& name, const std::string& sprite, Vec3 position,
                            float scale = 1.0f, int sortingOrder = 0);

/// Text styles used across the screens.
TextStyle TitleStyle(int size = 72);
TextStyle BodyStyle(int size = 40, Color color = Color::White());
TextStyle CounterStyle(int size = 52);

}  // namespace pi::kit
