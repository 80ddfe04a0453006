/*
 * Keeps finished games as replay files in a folder and sends them to the score server one at a
 * time. Queue writes the file and lists its name; EndFrame polls the client and, when nothing is
 * on its way and the pause is over, lets SendNext post the front one. Answered then drops the game
 * or sets a later try. The folder outlasts the run: Configure rebuilds `queue_` and `mine_` from
 * it, so it has to be called before games can be queued.
 */
#include "core/online_scores.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "core/online_api.h"
#include "core/prefs.h"
#include "core/progress_keys.h"
#include "platform/engine/log.h"
#include "platform/storage/whole_file.h"

namespace pi {
namespace fs = std::filesystem;
namespace {

constexpr const char* kMineFile = "mine.txt";  // one replay id a line
constexpr const char* kExtension = ".pireplay";
constexpr auto kFirstPause = std::chrono::seconds(2);
constexpr auto kLongestPause = std::chrono::minutes(10);
constexpr auto kOffLookAgain = std::chrono::seconds(1);  // how often a queue waiting on the setting looks at it

}  // namespace

OnlineScores::OnlineScores(Engine&) {}

// A record without the key counts as off, so nothing is queued or sent until the setting has been
// stored as 1.
bool OnlineScores::Enabled() {
    const KeyValueStore& prefs = Prefs();
    return prefs.HasKey(keys::ONLINE_SCORES) && prefs.GetInt(keys::ONLINE_SCORES) == 1;
}

void OnlineScores::Configure(std::string server, std::string folder,
                             std::function<void(const std::string&)> keepFolder) {
    server_ = std::move(server);
    folder_ = std::move(folder);
    keepFolder_ = std::move(keepFolder);
    queue_.clear();
    mine_.clear();
    // Without a folder the queue stays empty and Queue refuses each game.
    if (folder_.empty()) return;
    std::error_code ec;
    // With the error code given, a folder that does not exist yet yields no entries instead of
    // throwing.
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const fs::path& p = entry.path();
        if (p.extension() == kExtension && entry.is_regular_file(ec)) queue_.push_back(p.filename().string());
        else if (p.extension() == kPartialFileSuffix)
            fs::remove(p, ec);  // a write a kill cut short: its game was never queued
    }
    std::sort(queue_.begin(), queue_.end());  // the names begin with the time the game was played
    std::string text;
    if (ReadFileWhole(fs::path(folder_) / kMineFile, text)) {
        std::istringstream lines(text);
        // Lines that are no id, such as an empty one, are passed over.
        for (std::string id; std::getline(lines, id);)
            if (online::IsReplayId(id)) mine_.insert(id);
    }
    if (!queue_.empty()) Log::Write("online: " + std::to_string(queue_.size()) + " replays wait to be sent");
}

bool OnlineScores::Queue(const std::vector<std::uint8_t>& replay, const std::string& name) {
    if (folder_.empty() || !Enabled()) return false;
    const fs::path queueFolder(folder_);
    std::error_code ec;
    fs::create_directories(queueFolder, ec);
    // Only the bare name counts: "a/g1.pireplay" becomes "g1", so the file lands in the queue
    // folder with the extension Configure looks for.
    const std::string given = fs::path(name).stem().string();
    const std::string stem = given.empty() ? "game" : given;
    std::string file = stem + kExtension;
    // A taken name gets a number: with g1.pireplay there, the next is g1-2.pireplay, then
    // g1-3.pireplay.
    for (int n = 2; fs::exists(queueFolder / file, ec); ++n) file = stem + "-" + std::to_string(n) + kExtension;
    std::string error;
    const std::string_view bytes(reinterpret_cast<const char*>(replay.data()), replay.size());
    // The file is written before its name is listed, so a failed write leaves no entry behind.
    if (!WriteFileWhole(queueFolder / file, bytes, error)) {
        Log::Write("online: the replay could not be queued: " + error);
        return false;
    }
    // Keeps the list sorted as Configure left it. The new name can land in front of the one being
    // sent, which is why Answered and Drop go by name and not by position.
    queue_.insert(std::upper_bound(queue_.begin(), queue_.end(), file), file);
    failures_ = 0;  // a new game is worth a try at once
    nextTry_ = {};
    Log::Write("online: replay queued as " + file);
    Changed();
    return true;
}

HttpClient& OnlineScores::client() {
    // Made at the first send, so a run that sends nothing never creates a client.
    if (!client_) client_ = MakeHttpClient();
    return *client_;
}

std::chrono::milliseconds OnlineScores::RetryPause(int failures) {
    std::chrono::milliseconds pause = kFirstPause;
    // 1 failure gives 2 s, 2 give 4 s and 9 give 512 s; the tenth reaches 1024 s and is cut to
    // 600. Stopping at the limit also keeps a large count from overflowing.
    for (int i = 1; i < failures && pause < kLongestPause; ++i) pause *= 2;
    return std::min<std::chrono::milliseconds>(pause, kLongestPause);
}

void OnlineScores::EndFrame() {
    // Polled before the tests below, since an answer clears `sending_` and the next replay can
    // then go in this same frame.
    if (client_) client_->Poll();
    if (queue_.empty() || sending_ || server_.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    // Tested before Enabled(), so a waiting queue does not read the setting every frame.
    if (now < nextTry_) return;
    if (!Enabled()) {
        nextTry_ = now + kOffLookAgain;
        return;
    }
    SendNext();
}

void OnlineScores::SendNext() {
    // The queue must not be empty here; EndFrame has checked. The name is copied because `queue_`
    // can change before the answer comes.
    const std::string name = queue_.front();
    std::string bytes;
    if (!ReadFileWhole(QueuePath(name), bytes)) {
        Log::Write("online: the queued replay " + name + " cannot be read; it is left out");
        // Only the list entry goes. The file is not deleted, so a later Configure can list it
        // again.
        queue_.erase(queue_.begin());
        return;
    }
    sending_ = true;
    client().Send(online::SubmitRequest(server_, std::vector<std::uint8_t>(bytes.begin(), bytes.end())),
                  [this, name](const HttpResponse& response) { Answered(name, response); });
}

void OnlineScores::Answered(const std::string& name, const HttpResponse& response) {
    sending_ = false;
    switch (online::VerdictOf(response)) {
        case online::SendVerdict::Sent: {
            failures_ = 0;
            if (const auto submitted = online::ReadSubmitted(response)) {
                KeepMine(submitted->id);
                Log::Write("online: " + name + (submitted->duplicate ? " was in the table already" : " sent") +
                           ": stage " + std::to_string(submitted->stage) + " place " +
                           std::to_string(submitted->place));
            } else {
                // A 2xx settles the send even with an unreadable body: the game is dropped all the
                // same, but its id is not added to `mine_`.
                Log::Write("online: " + name + " sent; the server's answer held no id");
            }
            Drop(name);
            break;
        }
        case online::SendVerdict::Final:
            Log::Write("online: the server refused " + name + " for good, " + online::DescribeFailure(response));
            Drop(name);
            break;
        case online::SendVerdict::Retry:
            ++failures_;
            // The replay stays in the queue and the others wait with it, since the pause holds for
            // the whole queue.
            nextTry_ = std::chrono::steady_clock::now() + RetryPause(failures_);
            Log::Write("online: " + name + " not sent yet (" + online::DescribeFailure(response) + "); next try in " +
                       std::to_string(RetryPause(failures_).count() / 1000) + " s");
            break;
    }
}

void OnlineScores::Drop(const std::string& name) {
    std::error_code ec;
    fs::remove(QueuePath(name), ec);
    queue_.erase(std::remove(queue_.begin(), queue_.end(), name), queue_.end());
    // Comes after KeepMine's write when a game was sent, so one call reports both the new id and
    // the removed file.
    Changed();
}

void OnlineScores::KeepMine(const std::string& id) {
    // An id known already, as when a game is sent twice, changes neither the count nor the file.
    if (!mine_.insert(id).second) return;
    ++mineChanges_;
    std::string text;
    // The file is written anew from the whole set, one id a line, the form Configure reads back.
    for (const std::string& m : mine_) text += m + "\n";
    std::string error;
    // Kept before the queued file goes: a kill between the two sends it again, and the
    // server answers with the same id.
    if (!WriteFileWhole(fs::path(folder_) / kMineFile, text, error)) Log::Write("online: " + error);
}

void OnlineScores::Changed() {
    if (keepFolder_) keepFolder_(folder_);
}

std::string OnlineScores::QueuePath(const std::string& name) const { return (fs::path(folder_) / name).string(); }

}  // namespace pi
