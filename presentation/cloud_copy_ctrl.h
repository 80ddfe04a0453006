#pragma once
// The settings panel's cloud copy rows and their small panels, on the main menu:
// "Back up progress" (a switch, and the recovery code grouped for reading, with its state and a
// copy button), and "Restore from a code" (typing a code, then what the copy holds: stage, coins,
// ship parts, when; the record is replaced only after the player confirms). A confirmed restore
// reloads the menu: the copy goes in once the menu has made its last writes, and the new menu
// says how it went.
#include <string>

#include "core/record_copy.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"

namespace pi {

class CloudCopyCtrl : public Behaviour {
public:
    // ---- scene settings ----
    Ref<Text> txt_BackupProgress;  // the row's caption, with the backup's state
    Ref<Text> txt_BackupSwitch;    // the switch's caption on the backup's panel
    Ref<GameObject> go_RecoveryCodePanel, go_RestoreCodePanel, go_RestoreConfirmPanel, go_RestoreNotice;
    Ref<Text> txt_RecoveryCode, txt_BackupStatus;
    Ref<Text> txt_TypedCode, txt_RestoreStatus;
    Ref<Text> txt_CopyHolds;
    Ref<Text> txt_RestoreNotice;

    void Start() override;
    /// Follows the backup's state on the code panel, and takes typing while a code is entered.
    void Update() override;
    void OnDestroy() override;

    /// Bound to "Back up progress": shows the backup's panel (the switch, the code, its state).
    void ClickBackupProgress();
    /// Bound to the panel's switch: on becomes off and back.
    void ClickBackupSwitch();
    void ClickCopyRecoveryCode();
    void ClickCloseRecoveryCode();
    /// Bound to "Restore from a code": the code entry.
    void ClickRestoreFromCode();
    /// Bound to the entry's OK (and Return): fetches the copy under the typed code.
    void ClickFetchCopy();
    void ClickCancelRestoreCode();
    /// Bound to the confirmation's Replace: the restore goes in as the menu reloads.
    void ClickConfirmRestore();
    void ClickCancelRestore();
    void ClickCloseRestoreNotice();

    bool typing() const { return typing_; }

private:
    void ShowSwitch();
    void ShowCodePanel();
    void ShowTyped();
    void StopTyping();

    bool typing_ = false;
    bool fetching_ = false;
    bool startedThisFrame_ = false;
    std::string typed_;     // the code characters typed so far (no dashes)
    std::string copyNote_;  // what the copy button last said
    std::string fetchedCode_;
    cloud::RecordCopy fetched_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pi
