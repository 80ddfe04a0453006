#pragma once
// The cloud copy's rows of the settings panel and the small panels they open (their
// behaviour: CloudCopyCtrl). One row under the panel's switches: "btn_BackupProgress" (its
// state on it; it opens the backup's panel with the switch "btn_BackupSwitch" and the code)
// beside "btn_RestoreFromCode".
#include "platform/engine/world.h"

namespace pi {

class CloudCopyCtrl;
class SettingsPanelCtrl;

/// How many rows of the settings panel they take.
inline constexpr int kCloudCopyRows = 1;

/// Adds the rows to `panel` (built with room for them from extra row `firstRow`) and the panels
/// "go_RecoveryCodePanel", "go_RestoreCodePanel", "go_RestoreConfirmPanel" and "go_RestoreNotice",
/// drawn in the Overlay layer above `overlayOrder`.
CloudCopyCtrl& AddCloudCopyRows(World& w, SettingsPanelCtrl& panel, int firstRow, int overlayOrder);

}  // namespace pi
