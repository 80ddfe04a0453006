/*
 * Stores finished games as files beside the saved record and lists them again. KeepReplay writes
 * the new game first, then trims the folder to the newest kKeptReplays, and last compares the
 * score with the separate best copy. ListReplays walks the same folder and decodes each file
 * through ReadReplayBytes and ReadReplay, so a damaged file costs one line of the list and not the
 * whole list.
 */
#include "app/replay_files.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "core/progress_keys.h"
#include "platform/input/input_tape.h"
#include "platform/storage/whole_file.h"

namespace pi {
namespace fs = std::filesystem;
namespace {

// The view owns nothing: the vector must outlive it and must not grow or shrink while it is in
// use.
std::string_view AsChars(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

constexpr const char* kExtension = ".pireplay";

// The text must fit 32 bytes with its terminator, or strftime leaves the buffer unspecified. The
// two formats used here give 15 and 19 characters for a four-digit year.
std::string Utc(std::int64_t seconds, const char* format) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, format, &tm);
    return text;
}

// The stage a game was played on: the record's stage when it started (1 below 2).
int PlayedStage(const Replay& r) {
    // An entry with this key but another type than int32 is passed over. A stored 0 gives 1, a
    // stored 7 gives 7, and a replay without the entry counts as stage 1.
    for (const StoreEntry& e : r.entries)
        if (e.key == keys::POOPOO_GAMELEVEL)
            if (const auto* v = std::get_if<std::int32_t>(&e.value)) return std::max(1, *v);
    return 1;
}

double TapeLength(const Replay& r) {
    InputTapeReader reader(r.tape);
    TapeFrame frame;
    // Ticks are summed as integers and divided once at the end, so a long tape gathers no rounding
    // error.
    std::uint64_t ticks = 0;
    while (reader.Next(frame)) ticks += frame.ticks;
    return static_cast<double>(ticks) / kTapeTicksPerSecond;
}

std::vector<fs::path> GameFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const fs::path& p = entry.path();
        // The best replay is left out here so that it neither counts towards the kept games nor
        // gets deleted with the old ones.
        if (p.extension() == kExtension && p.filename() != kBestReplayName && entry.is_regular_file(ec))
            files.push_back(p);
    }
    std::sort(files.begin(), files.end());  // the names start with the time: oldest first
    return files;
}

}  // namespace

std::string ReplayFolder(const std::string& storePath) {
    const fs::path dir = fs::path(storePath).parent_path();
    return (dir.empty() ? fs::path("replays") : dir / "replays").string();
}

bool ReadReplayBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    // The type and size are tested before the file is opened: reading a pipe or device could block
    // or never end, and an oversized file must not be loaded into memory. These early refusals
    // leave `bytes` untouched.
    const auto status = fs::status(path, ec);
    if (ec || !fs::is_regular_file(status)) {
        error = ec ? "cannot read " + path + " (" + ec.message() + ")" : path + " is not a regular file";
        return false;
    }
    const auto size = fs::file_size(path, ec);
    if (ec || size > kMaxReplayBytes) {
        error = ec ? "cannot read " + path : path + " is too large for a replay (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The iterators read the stream's buffer directly, so this mainly catches a file that could
    // not be opened. An empty file passes with no bytes and is left for ReadReplay to judge.
    if (!in && !in.eof()) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

std::string KeepReplay(const std::string& folderName, const Replay& replay, std::string& error) {
    const fs::path folder(folderName);
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::vector<std::uint8_t> bytes = WriteReplay(replay);
    const std::string stem = Utc(replay.recordedAt, "%Y%m%d-%H%M%S") + "-s" + std::to_string(PlayedStage(replay));
    fs::path path = folder / (stem + kExtension);
    // A second game with the same second and stage gets "-2" before the extension, the next "-3",
    // so no earlier replay is overwritten.
    for (int n = 2; fs::exists(path, ec); ++n) path = folder / (stem + "-" + std::to_string(n) + kExtension);
    if (!WriteFileWhole(path, AsChars(bytes), error)) return "";

    std::vector<fs::path> files = GameFiles(folder);
    // With 23 files this removes indexes 0, 1 and 2. Adding to `i` avoids subtracting from an
    // unsigned size, which would wrap round when there are fewer than kKeptReplays files.
    for (std::size_t i = 0; i + kKeptReplays < files.size(); ++i) fs::remove(files[i], ec);

    const fs::path bestPath = folder / kBestReplayName;
    std::vector<std::uint8_t> bestBytes;
    std::string ignored;
    ReplayReadError readError;
    std::optional<Replay> best;
    if (ReadReplayBytes(bestPath.string(), bestBytes, ignored)) best = ReadReplay(bestBytes, readError);
    // A tie keeps the older best, and a best file that is absent or unreadable is replaced. A
    // failed write here is ignored, because the game itself is already kept under its own name.
    if (!best || replay.outcome.score > best->outcome.score) WriteFileWhole(bestPath, AsChars(bytes), ignored);
    return path.filename().string();
}

int ListReplays(const std::string& folderName, std::ostream& out, std::ostream& err) {
    const fs::path folder(folderName);
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        out << "no replays yet (" << folderName << ")\n";
        return 0;
    }
    if (!fs::is_directory(folder, ec)) {
        err << "poopisland: " << folderName << " is not a folder\n";
        return 2;
    }
    std::vector<fs::path> files = GameFiles(folder);
    // The best comes last, after the games in time order, and usually repeats one of them.
    if (fs::exists(folder / kBestReplayName, ec)) files.push_back(folder / kBestReplayName);
    out << "replay                            when (UTC)           stage  result       score  length (s)\n";
    for (const fs::path& p : files) {
        std::vector<std::uint8_t> bytes;
        std::string why;
        ReplayReadError error;
        std::optional<Replay> r;
        if (ReadReplayBytes(p.string(), bytes, why)) r = ReadReplay(bytes, error);
        char line[160];
        if (!r) {
            // `why` is filled only when reading the file failed; if it is empty, the bytes were
            // read but ReadReplay refused them.
            out << p.filename().string() << "  (cannot be played: " << (why.empty() ? error.message : why) << ")\n";
            continue;
        }
        std::snprintf(line, sizeof line, "%-32s  %s  %5d  %-6s  %10d  %10.1f\n", p.filename().string().c_str(),
                      Utc(r->recordedAt, "%Y-%m-%d %H:%M:%S").c_str(), PlayedStage(*r), ResultName(r->outcome.result),
                      r->outcome.score, TapeLength(*r));
        out << line;
    }
    return 0;
}

}  // namespace pi
