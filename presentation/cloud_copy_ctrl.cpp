/*
 * Drives the backup and restore panels through click handlers and a per-frame Update. For the
 * backup, the switch and the code live in Prefs, and the panel is redrawn from there and from the
 * service's state. For a restore, typed_ collects characters, ClickFetchCopy sends the normalized
 * code, and the reply fills fetched_ and fetchedCode_, which ClickConfirmRestore hands to the
 * service before it loads StartGame. Start on the reloaded menu then takes the outcome from the
 * service. CloudCopyService::Current() can be null; the panels then say so, and nothing is fetched
 * or restored.
 */
#include "presentation/cloud_copy_ctrl.h"

#include <cctype>

#include "core/cloud_copy_service.h"
#include "core/copy_summary.h"
#include "core/prefs.h"
#include "core/progress_keys.h"
#include "core/recovery_code.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"

namespace pi {
namespace {

// The service's state in both languages, for the code panel.
std::string StateText(const cloud::AutoBackup& b) {
    using State = cloud::AutoBackup::State;
    switch (b.state()) {
        case State::Off: return "백업 꺼짐 (Backup off)";
        case State::Sending: return "보내는 중… (Sending…)";
        case State::Saved:
            // With no stored time the separating space goes too, leaving just the caption.
            return "백업됨 (Backed up)" + (b.storedAt().empty() ? std::string() : " " + cloud::ShownTime(b.storedAt()));
        case State::Waiting:
            return "서버에 연결할 수 없어 나중에 다시 보냅니다\r\n(No connection: it will be sent later)";
        case State::Refused: return "서버가 백업을 받지 않았습니다\r\n(The server refused the backup)";
    }
    return "";
}

// "ABCDE-FGHJK-MNPQR-STVWX" in two lines, for reading aloud or writing down.
std::string Grouped(const std::string& code) {
    // Twenty characters and three dashes make 23; any other length comes back uncut, because the
    // fixed positions would not fit it. In the example, positions 0 to 10 give "ABCDE-FGHJK", the
    // dash at 11 is dropped, and 12 onward gives "MNPQR-STVWX".
    if (code.size() != 23) return code;
    return code.substr(0, 11) + "\r\n" + code.substr(12);
}

std::string FetchFailure(const cloud::FetchResult& r) {
    switch (r.answer) {
        case cloud::Answer::NotFound: return "이 코드의 백업이 없습니다\r\n(No backup under that code)";
        case cloud::Answer::Offline: return "서버에 연결할 수 없습니다\r\n(Cannot reach the server)";
        // Takes every answer not named above; the fetch callback deals with Done before calling
        // this.
        default: return "이 백업은 복원할 수 없습니다\r\n(This backup cannot be restored)";
    }
}

void SetActive(Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void CloudCopyCtrl::Start() {
    // Comes before the service check, so the captions are filled even when there is no service.
    ShowSwitch();
    cloud::CloudCopyService* service = cloud::CloudCopyService::Current();
    if (!service) return;
    // The menu was reloaded for a restore: say how it went.
    if (const auto outcome = service->TakeRestoreOutcome()) {
        if (txt_RestoreNotice)
            txt_RestoreNotice->SetText(outcome->ok ? "진행 상황을 복원했습니다\r\n(Progress restored)\r\n\r\n"
                                                     "이전 기록은 따로 보관했습니다\r\n(The record it replaced is kept)"
                                                   : "복원하지 못했습니다. 기록은 그대로입니다\r\n(Not restored: "
                                                     "nothing changed)");
        SetActive(go_RestoreNotice, true);
    }
}

void CloudCopyCtrl::OnDestroy() {
    *alive_ = false;
    // A scene change in the middle of typing would otherwise leave text input on. HasCurrent()
    // comes first because CurrentInput() needs an engine to ask.
    if (typing_ && Engine::HasCurrent()) CurrentInput().SetTextInput(false);
}

void CloudCopyCtrl::Update() {
    // Redrawn each frame while open, so a change in the service's state shows without a click.
    if (go_RecoveryCodePanel && go_RecoveryCodePanel->activeSelf()) ShowCodePanel();
    if (!typing_) return;
    Input& input = CurrentInput();
    if (input.GetKeyDown("escape")) return ClickCancelRestoreCode();
    for (const char raw : input.typedText()) {
        // The cast keeps bytes above 127 from reaching toupper as negative values, which is
        // undefined behaviour. "ab-c1" is stored as "ABC1": the dash, like a space or a byte of a
        // Korean letter, fails the range test.
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        const bool codeCharacter = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
        if (codeCharacter && typed_.size() < cloud::kCodeCharacters) typed_ += c;
    }
    // Runs after the loop, so it can remove a character typed in the same frame.
    if (input.GetKeyDown("backspace") && !typed_.empty()) typed_.pop_back();
    if (input.GetKeyDown("return")) return ClickFetchCopy();
    startedThisFrame_ = false;
    ShowTyped();
}

void CloudCopyCtrl::ClickBackupProgress() {
    // An old copy note would hide the backup's state, since ShowCodePanel prefers the note.
    copyNote_.clear();
    ShowCodePanel();
    SetActive(go_RecoveryCodePanel, true);
}

void CloudCopyCtrl::ClickBackupSwitch() {
    KeyValueStore& store = Prefs();
    const bool on = store.GetInt(keys::ONLINE_BACKUP, 0) == 1;
    store.SetInt(keys::ONLINE_BACKUP, on ? 0 : 1);
    // `on` holds the value before the flip: with 0 stored it is false, 1 is written first, and
    // then the service is nudged. Switching off nudges nothing.
    if (cloud::CloudCopyService* service = cloud::CloudCopyService::Current(); service && !on)
        service->backup().Nudge();
    copyNote_.clear();
    ShowSwitch();
    ShowCodePanel();
}

void CloudCopyCtrl::ClickCopyRecoveryCode() {
    const std::string code = Prefs().GetString(keys::ONLINE_RECOVERY_CODE);
    if (code.empty()) return;
    // Copies the code as stored, without the line break Grouped adds. The note replaces the state
    // until the panel is reopened or the switch is pressed.
    copyNote_ = CurrentInput().CopyToClipboard(code) ? "복사했습니다\r\n(Copied)"
                                                     : "이 기기에서는 복사할 수 없습니다\r\n(No clipboard here)";
    ShowCodePanel();
}

void CloudCopyCtrl::ClickCloseRecoveryCode() { SetActive(go_RecoveryCodePanel, false); }

void CloudCopyCtrl::ClickRestoreFromCode() {
    typed_.clear();
    fetching_ = false;
    if (txt_RestoreStatus)
        txt_RestoreStatus->SetText(
            cloud::CloudCopyService::Current()
                ? "다른 기기에서 받은 20자 코드를 입력하세요\r\n(Type the 20-character code)"
                : "이 빌드에서는 온라인 백업을 쓸 수 없습니다\r\n(No online service in this build)");
    typing_ = true;
    startedThisFrame_ = true;
    CurrentInput().SetTextInput(true);
    ShowTyped();
    SetActive(go_RestoreCodePanel, true);
}

void CloudCopyCtrl::ClickFetchCopy() {
    cloud::CloudCopyService* service = cloud::CloudCopyService::Current();
    // The OK button and Return both lead here; fetching_ turns away a second request while one is
    // pending.
    if (fetching_ || !service) return;
    const std::optional<std::string> code = cloud::NormalizeRecoveryCode(typed_);
    // Leaves fetching_ false and typing on, so the player can go on with the same entry. With 18
    // characters typed, the message shows 18.
    if (!code) {
        if (txt_RestoreStatus)
            txt_RestoreStatus->SetText("코드는 20자입니다 (" + std::to_string(typed_.size()) +
                                       "자 입력)\r\n(A code has 20 characters)");
        return;
    }
    fetching_ = true;
    if (txt_RestoreStatus) txt_RestoreStatus->SetText("백업을 찾는 중… (Looking for the backup…)");
    std::weak_ptr<bool> alive = alive_;
    // The normalized code is captured by value, because typed_ can change before the reply comes.
    service->Fetch(*code, [this, alive, shown = *code](const cloud::FetchResult& result) {
        if (alive.expired()) return;
        fetching_ = false;
        // The entry panel and typed_ stay as they are, so the player can correct the code and try
        // again.
        if (result.answer != cloud::Answer::Done) {
            if (txt_RestoreStatus) txt_RestoreStatus->SetText(FetchFailure(result));
            return;
        }
        fetched_ = result.copy;
        fetchedCode_ = shown;
        const cloud::CopySummary s = cloud::SummaryOf(fetched_);
        if (txt_CopyHolds)
            txt_CopyHolds->SetText("단계 (Stage) " + std::to_string(s.stage) + "\r\n코인 (Coins) " +
                                   std::to_string(s.coins) + "\r\n배 부품 (Ship parts) " + std::to_string(s.parts) +
                                   "/9\r\n저장 (Saved) " + (s.when.empty() ? "?" : s.when));
        // Ends typing along with the panel; otherwise Update would go on collecting keys, and
        // Return would fetch again.
        StopTyping();
        SetActive(go_RestoreCodePanel, false);
        SetActive(go_RestoreConfirmPanel, true);
    });
}

void CloudCopyCtrl::ClickCancelRestoreCode() {
    StopTyping();
    SetActive(go_RestoreCodePanel, false);
}

void CloudCopyCtrl::ClickConfirmRestore() {
    cloud::CloudCopyService* service = cloud::CloudCopyService::Current();
    // A non-empty fetchedCode_ marks a copy waiting for the player's answer. It is cleared below,
    // so a second press does nothing.
    if (!service || fetchedCode_.empty()) return;
    service->RequestRestore(fetched_, fetchedCode_);
    fetchedCode_.clear();
    SetActive(go_RestoreConfirmPanel, false);
    Engine::Current().scenes().LoadScene("StartGame");
}

void CloudCopyCtrl::ClickCancelRestore() {
    // Clearing the code is enough to void the fetched copy, since ClickConfirmRestore does nothing
    // without it.
    fetchedCode_.clear();
    SetActive(go_RestoreConfirmPanel, false);
}

void CloudCopyCtrl::ClickCloseRestoreNotice() { SetActive(go_RestoreNotice, false); }

void CloudCopyCtrl::ShowSwitch() {
    const bool on = Prefs().GetInt(keys::ONLINE_BACKUP, 0) == 1;
    if (txt_BackupProgress)
        txt_BackupProgress->SetText(on ? "진행 백업 켜짐\r\n(Back up progress: on)"
                                       : "진행 백업 꺼짐\r\n(Back up progress: off)");
    if (txt_BackupSwitch) txt_BackupSwitch->SetText(on ? "끄기\r\n(Turn off)" : "켜기\r\n(Turn on)");
}

void CloudCopyCtrl::ShowCodePanel() {
    const std::string code = Prefs().GetString(keys::ONLINE_RECOVERY_CODE);
    if (txt_RecoveryCode) txt_RecoveryCode->SetText(code.empty() ? "코드 없음\r\n(No code yet)" : Grouped(code));
    std::string status;
    if (cloud::CloudCopyService* service = cloud::CloudCopyService::Current()) status = StateText(service->backup());
    else status = "이 빌드에서는 온라인 백업을 쓸 수 없습니다\r\n(No online service in this build)";
    if (!copyNote_.empty()) status = copyNote_;
    if (txt_BackupStatus) txt_BackupStatus->SetText(status);
}

void CloudCopyCtrl::ShowTyped() {
    if (!txt_TypedCode) return;
    std::string shown;
    for (std::size_t i = 0; i < typed_.size(); ++i) {
        // A dash is added only once a character follows it: five characters show as "ABCDE|",
        // seven as "ABCDE-FG|".
        if (i > 0 && i % 5 == 0) shown += '-';
        shown += typed_[i];
    }
    txt_TypedCode->SetText(shown + "|");
}

void CloudCopyCtrl::StopTyping() {
    // Also reached when nothing is being typed; text input is then left alone.
    if (typing_) CurrentInput().SetTextInput(false);
    typing_ = false;
}

}  // namespace pi
