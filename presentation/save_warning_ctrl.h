#pragma once
// SaveWarningCtrl: a quiet strip that tells the player, in both languages, that what
// they earn now cannot be saved (the record is read-only, the disk is full, another
// program holds it). It shows while the record's writes fail and hides again as soon
// as a write reaches the disk.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace pi {

class SaveWarningCtrl : public Behaviour {
public:
    static constexpr const char* SAVE_WARNING = "진행 상황을 저장할 수 없습니다.\r\n(Progress cannot be saved.)";

    Ref<GameObject> go_Warning;  // the strip; hidden while writes reach the disk

    /// Shows the strip exactly while the record reports failing writes.
    void Update() override;
};

/// Builds the strip, `width` pixels wide and centred at `centre` on the canvas, with its controller; hidden at first.
SaveWarningCtrl& AddSaveWarning(World& w, Vec2 centre, float width = 1000);

}  // namespace pi
