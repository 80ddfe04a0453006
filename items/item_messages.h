#pragma once
// The two refusals an item button shows in the message box, and for how long.

namespace pi::item_messages {

/// A use outside play (ready, music show, pause, end of the game).
inline constexpr const char* ONLY_DURING_GAME = "게임중에만 사용할 수 있습니다.\r\nOnly available during the game.";
/// A use of an item whose count is 0.
inline constexpr const char* NO_SELECTED_ITEM = "해당 아이템이 없습니다.\r\nThere is no selected item";
/// Seconds a refusal stays on screen.
inline constexpr float REFUSAL_SECONDS = 1.5f;

}  // namespace pi::item_messages
