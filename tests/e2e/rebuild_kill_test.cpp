// The rebuild kill test: the real binary starts on a damaged record (emptied, cut short,
// corrupt; small and a few MB) that has its last-good copy, and is SIGKILLed at a random
// moment of its start, before, inside and after the rebuild. The next start must end with
// everything of the last-good copy: a kill never leaves a record that passes for sound
// with less in it.
//
//   rebuild_kill_test BINARY KILLS [SEED]
//
// Prints where the kills landed; exits 1 at the first loss (with the scratch folder kept).
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/progress_keys.h"
#include "platform/engine/log.h"
#include "platform/storage/key_value_store.h"
#include "tests/e2e/run_binary.h"

namespace {

namespace fs = std::filesystem;
using Files = std::vector<std::pair<std::string, std::string>>;

constexpr int kCoins = 4321;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

Files SaveFolder(const std::string& folder) {
    Files files;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) files.emplace_back(e.path().filename().string(), ReadBytes(e.path().string()));
    return files;
}

void RestoreFolder(const std::string& folder, const Files& files) {
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename() != "pictures") fs::remove_all(e.path());
    for (const auto& [name, bytes] : files) WriteBytes(folder + "/" + name, bytes);
}

struct Damage {
    const char* name;
    int fillers;  // entries beside the game's keys; each of `fillerBytes`
    int fillerBytes;
    std::function<void(const std::string& record)> apply;
};

const Damage kDamages[] = {
    {"emptied, 8 KB", 20, 200, [](const std::string& p) { fs::resize_file(p, 0); }},
    {"cut short, 8 KB", 20, 200, [](const std::string& p) { fs::resize_file(p, 60); }},
    {"corrupt, 8 KB", 20, 200,
     [](const std::string& p) {
         std::string bytes = ReadBytes(p);
         for (std::size_t i = 100; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
         WriteBytes(p, bytes);
     }},
    {"emptied, 4 MB", 4000, 1000, [](const std::string& p) { fs::resize_file(p, 0); }},
    {"cut in half, 4 MB", 4000, 1000, [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
};

std::string Filler(int i) { return "FILLER_" + std::to_string(100000 + i); }

// The record as two sessions leave it (the second one's start made the last-good copy), then damaged.
Files MakeDamagedRecord(const std::string& folder, const Damage& d) {
    RestoreFolder(folder, {});
    const std::string record = folder + "/progress.db";
    {
        pi::KeyValueStore store(record);
        store.Batch([&] {
            store.SetInt(pi::keys::FIRST_GAME_RUN, 1);
            store.SetInt(pi::keys::POOPOO_GAMELEVEL, 3);
            store.SetInt(pi::keys::PARTS_COUNT, 2);
            store.SetInt(pi::keys::VACCINE_COUNT, 5);
            store.SetInt(pi::keys::COIN_COUNT, kCoins);
            for (int i = 0; i < d.fillers; ++i) store.SetString(Filler(i), std::string(d.fillerBytes, 'a' + i % 26));
        });
    }
    { pi::KeyValueStore again(record); }
    d.apply(record);
    return SaveFolder(folder);
}

// Where the run was when the kill came, read from what it left.
enum class Moment { BeforeRebuild, InsideRebuild, AfterRebuild };

Moment MomentOf(const std::string& folder) {
    const std::string record = folder + "/progress.db";
    if (fs::exists(record + ".rebuilding") || fs::exists(record + ".rebuilt")) return Moment::InsideRebuild;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) return Moment::AfterRebuild;
    return Moment::BeforeRebuild;
}

// What is missing from the record after the next start ("" when nothing is).
std::string Missing(const std::string& record, const Damage& d) {
    pi::KeyValueStore store(record);
    if (!store.IsPersistent() || store.IsReadOnly()) return "the record does not open writable";
    if (store.GetInt(pi::keys::COIN_COUNT, -1) != kCoins)
        return "the coins are " + std::to_string(store.GetInt(pi::keys::COIN_COUNT, -1));
    if (store.GetInt(pi::keys::POOPOO_GAMELEVEL, -1) != 3) return "the stage went back";
    int fillers = 0;
    for (const pi::StoreEntry& e : store.Entries()) fillers += e.key.rfind("FILLER_", 0) == 0;
    if (fillers != d.fillers) return std::to_string(d.fillers - fillers) + " entries are missing";
    for (const char* leftover : {".rebuilding", ".rebuilt"})
        if (fs::exists(record + leftover)) return std::string("a ") + leftover + " file was left";
    return "";
}

// When, in a start nobody kills, the rebuild is first seen under way and when it is seen done,
// in seconds from the start (found by watching the folder; a negative begin when never seen).
struct Span {
    double begin = -1, end = -1, whole = 0;
};

Span WatchRebuild(const std::vector<std::string>& args, const std::string& folder) {
    using Clock = std::chrono::steady_clock;
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Span span;
    const auto started = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return span;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        const double now = std::chrono::duration<double>(Clock::now() - started).count();
        const Moment moment = MomentOf(folder);
        if (moment == Moment::InsideRebuild && span.begin < 0) span.begin = now;
        if (moment == Moment::AfterRebuild && span.end < 0) span.end = now;
    }
    span.whole = std::chrono::duration<double>(Clock::now() - started).count();
    if (span.begin < 0) span.begin = span.end;
    return span;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: rebuild_kill_test BINARY KILLS [SEED]\n";
        return 2;
    }
    const std::string binary = fs::absolute(argv[1]).string();
    const int wantedKills = std::atoi(argv[2]);
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : std::random_device{}();
    pi::Log::SetEcho(false);
    std::string folder = (fs::temp_directory_path() / "pi-rebuild-kill-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 2;
    const std::string record = folder + "/progress.db";
    // Beside the scratch folder, whose files each run puts back as they were.
    const std::string errors =
        (fs::path(folder).parent_path() / (fs::path(folder).filename().string() + "-stderr.txt")).string();
    const std::vector<std::string> start = {binary, "--headless", "--store", record, "--seconds", "0.02"};

    // The pictures are baked once, by a first start, so that every start measured below is a
    // player's usual one.
    if (pi::test::Run(start, 120.0, errors).exitCode != 0) {
        std::cout << "FAILED: the game did not start on a fresh record\nscratch kept: " << folder << "\n";
        return 1;
    }
    // Each damage: its files, and the moments of a whole start on it (some 20 to 150 ms). A quarter
    // of the kills land anywhere in the start, the rest around the rebuild itself.
    struct Prepared {
        Files files;
        Span span;
    };
    std::vector<Prepared> prepared;
    for (const Damage& d : kDamages) {
        Prepared p;
        p.files = MakeDamagedRecord(folder, d);
        p.span = WatchRebuild(start, folder);
        const std::string missing = Missing(record, d);
        if (p.span.end < 0 || !missing.empty()) {
            std::cout << "FAILED: a start on the record " << d.name
                      << " that nobody killed: " << (missing.empty() ? "no rebuild was seen" : missing)
                      << "\nscratch kept: " << folder << "\n";
            return 1;
        }
        prepared.push_back(std::move(p));
    }

    std::mt19937 random(seed);
    int kills = 0, runs = 0;
    int moments[3] = {};
    std::vector<int> perDamage(std::size(kDamages));
    while (kills < wantedKills && runs < wantedKills * 4) {
        const std::size_t which = static_cast<std::size_t>(runs) % std::size(kDamages);
        const Damage& d = kDamages[which];
        RestoreFolder(folder, prepared[which].files);
        const Span& span = prepared[which].span;
        const double at = runs % 4 == 1 ? std::uniform_real_distribution<double>(0.0, 0.95 * span.whole)(random)
                                        : std::uniform_real_distribution<double>(std::max(0.0, span.begin - 0.003),
                                                                                 span.end + 0.001)(random);
        const pi::test::RunResult killed = pi::test::Run(start, at, errors);
        ++runs;
        if (!killed.killed) continue;  // it was done before its moment
        ++kills;
        ++perDamage[which];
        ++moments[static_cast<int>(MomentOf(folder))];
        const pi::test::RunResult next = pi::test::Run(start, 60.0, errors);
        const std::string missing =
            next.exitCode == 0 ? Missing(record, d) : "the next start ended with " + std::to_string(next.exitCode);
        if (!missing.empty()) {
            std::cout << "FAILED (seed " << seed << "): the record " << d.name << ", killed " << at * 1000
                      << " ms into its start, then started again: " << missing << "\nscratch kept: " << folder << "\n";
            return 1;
        }
    }
    std::cout << "rebuild kill test (seed " << seed << "): " << kills << " SIGKILLs in " << runs << " starts (";
    for (std::size_t i = 0; i < std::size(kDamages); ++i)
        std::cout << (i ? ", " : "") << kDamages[i].name << " " << perDamage[i];
    std::cout << ")\n  rebuilds seen (ms from the start):";
    for (const Prepared& p : prepared)
        std::cout << " " << static_cast<int>(p.span.begin * 1000) << "-" << static_cast<int>(p.span.end * 1000)
                  << " of " << static_cast<int>(p.span.whole * 1000);
    std::cout << "\n  killed before the rebuild " << moments[0] << ", inside it " << moments[1] << ", after it "
              << moments[2] << "; every next start had all of the last-good copy\n";
    if (kills < wantedKills) {
        std::cout << "FAILED: too few starts lasted until their kill\n";
        return 1;
    }
    fs::remove_all(folder);
    fs::remove(errors);
    return 0;
}
