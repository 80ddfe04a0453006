/*
 * Owns the HTTP client and the automatic backup, drives both from Update, and holds a requested
 * restore until it is applied. RequestRestore fills `pending_`, ApplyPendingRestore turns it into
 * `outcome_`, and TakeRestoreOutcome empties that again.
 */
#include "core/cloud_copy_service.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace pi::cloud {
namespace {

CloudCopyService*& Slot() {
    static CloudCopyService* current = nullptr;
    return current;
}

}  // namespace

// Members are built in the header's order: `http_` and `server_` must stay declared before
// `backup_`, which is given both.
CloudCopyService::CloudCopyService(KeyValueStore& store, std::unique_ptr<HttpClient> http, std::string server,
                                   std::string gameVersion, std::function<void(const std::string&)> keepFolder)
    : store_(store),
      http_(std::move(http)),
      server_(std::move(server)),
      backup_(store, *http_, server_, std::move(gameVersion)),
      keepFolder_(std::move(keepFolder)) {
    Slot() = this;
}

CloudCopyService::~CloudCopyService() {
    // A service made later may hold the slot by now, and it must stay there.
    if (Slot() == this) Slot() = nullptr;
}

CloudCopyService* CloudCopyService::Current() { return Slot(); }

void CloudCopyService::Update(double now) {
    http_->Poll();
    backup_.Update(now);
}

void CloudCopyService::Finish(double now, double patience) {
    const auto start = std::chrono::steady_clock::now();
    const auto waited = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    // The first Update runs even with no patience left. Later ones move the caller's clock on:
    // from 100, a quarter second in, `now` is 100.25.
    for (Update(now); !backup_.Settled() && waited() < patience; Update(now + waited()))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void CloudCopyService::Fetch(const std::string& code, std::function<void(const FetchResult&)> done) {
    FetchCopy(*http_, server_, code, std::move(done));
}

void CloudCopyService::RequestRestore(RecordCopy copy, std::string code) {
    pending_ = Pending{std::move(copy), std::move(code)};
}

void CloudCopyService::ApplyPendingRestore() {
    if (!pending_) return;
    const Pending p = std::move(*pending_);
    pending_.reset();
    outcome_ = RestoreCopy(store_, p.copy, p.code);
    if (outcome_->ok && !outcome_->keptAt.empty() && keepFolder_)
        keepFolder_(std::filesystem::path(outcome_->keptAt).parent_path().string());
    // Runs after a failed restore too.
    backup_.Nudge();  // the copy on the server follows the record it now is
}

std::optional<RestoreOutcome> CloudCopyService::TakeRestoreOutcome() {
    std::optional<RestoreOutcome> out = std::move(outcome_);
    // Moving from an optional leaves it engaged, so without the reset a second call would return
    // an emptied outcome.
    outcome_.reset();
    return out;
}

}  // namespace pi::cloud
