#pragma once
// What the game controller needs from controllers that live in other folders (the
// item buttons, the bonus generator, the full-screen advertisement). The controller
// knows them only through these small interfaces, kept in core/ beside the other
// shared pieces, so neither side includes the other's headers. A scene plugs one in with
//   gm.ctrl_ItemButtonManager = InterfaceRef<ItemCountSource>(itemButtons);
// and any of them may stay empty: the controller then skips what it would ask of it.
#include "platform/engine/interface_ref.h"

namespace pi {

/// The in-game item counts, by in-game slot (0 big hand needle .. 4 toilet).
class ItemCountSource {
public:
    virtual ~ItemCountSource() = default;
    /// The count held in slot `_index` (0..4).
    virtual int GetCurrentHaveItesm(int _index) = 0;
};

/// The falling bonus items of a game.
class BonusGenerator {
public:
    virtual ~BonusGenerator() = default;
    /// Starts the bonus item generation (it stops by itself outside START).
    virtual void StartGenerateItems() = 0;
};

/// The game scene's full-screen advertisement.
class FullScreenAdSource {
public:
    virtual ~FullScreenAdSource() = default;
    /// Shows the full-screen advertisement when one is loaded; nothing otherwise.
    virtual void ShowFullAdmobScreen() = 0;
};

}  // namespace pi
