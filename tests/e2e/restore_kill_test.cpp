// The restore kill test: a process restores a cloud copy over the record (the replaced record
// kept aside, then the copy's entries swapped in) and is SIGKILLed at a random moment of it.
// Afterwards the record must be the old one or the new one, whole, with the matching recovery
// code: never some keys of each, never fewer. Every kept replaced record must be whole too.
//
//   restore_kill_test KILLS [SEED]
//
// Prints where the kills landed; exits 1 at the first mixed or lost record (scratch kept).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/progress_keys.h"
#include "core/record_restore.h"
#include "platform/engine/log.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Two copies that differ in every entry and in their keys: any mix of them shows.
struct Side {
    pi::cloud::RecordCopy copy;
    std::string code;
};

Side MakeSide(char tag, int entries) {
    Side s;
    s.code = std::string(5, tag) + "-" + std::string(5, tag) + "-" + std::string(5, tag) + "-" + std::string(5, tag);
    s.copy.gameVersion = "1.0.0";
    s.copy.clientVersion = tag;
    for (int i = 0; i < entries; ++i) {
        const std::string key = std::string(1, tag) + "_" + std::to_string(1000 + i);
        if (i % 3 == 0) s.copy.entries.push_back({key, std::int32_t{i * tag}});
        else if (i % 3 == 1) s.copy.entries.push_back({key, static_cast<float>(i) / tag});
        else s.copy.entries.push_back({key, std::string(1000, tag)});
    }
    s.copy.entries.push_back({pi::keys::COIN_COUNT, std::int32_t{tag}});
    return s;
}

// Which side the record at `record` is wholly ("" when it is neither: mixed, short or lost).
std::string WhichSide(const std::string& record, const std::vector<Side>& sides, bool withCode) {
    pi::KeyValueStore store(record);
    if (!store.IsPersistent()) return "";
    std::vector<pi::StoreEntry> progress;
    for (pi::StoreEntry& e : store.Entries())
        if (!pi::cloud::IsDeviceKey(e.key)) progress.push_back(std::move(e));
    for (const Side& s : sides) {
        std::vector<pi::StoreEntry> want = s.copy.entries;
        std::sort(want.begin(), want.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        if (progress.size() != want.size()) continue;
        bool same = true;
        for (std::size_t i = 0; same && i < want.size(); ++i)
            same = progress[i].key == want[i].key && progress[i].value == want[i].value;
        if (same && (!withCode || store.GetString(pi::keys::ONLINE_RECOVERY_CODE) == s.code)) return s.code;
    }
    return "";
}

// Restores `side` over the record at `record` in a child; returns its pid.
pid_t StartRestore(const std::string& record, const Side& side) {
    const pid_t pid = fork();
    if (pid == 0) {
        pi::KeyValueStore store(record);
        const pi::cloud::RestoreOutcome out = pi::cloud::RestoreCopy(store, side.copy, side.code);
        _exit(out.ok ? 0 : 3);
    }
    return pid;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: restore_kill_test KILLS [SEED]\n";
        return 2;
    }
    const int wantedKills = std::atoi(argv[1]);
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : std::random_device{}();
    pi::Log::SetEcho(false);
    std::string folder = (fs::temp_directory_path() / "pi-restore-kill-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 2;
    const std::string record = folder + "/progress.db";
    const std::vector<Side> sides = {MakeSide('A', 250), MakeSide('B', 240)};
    {
        pi::KeyValueStore store(record);  // starts as side A, written directly
        const bool written = store.Batch([&] {
            for (const pi::StoreEntry& e : sides[0].copy.entries) {
                if (const auto* n = std::get_if<std::int32_t>(&e.value)) store.SetInt(e.key, *n);
                else if (const auto* f = std::get_if<float>(&e.value)) store.SetFloat(e.key, *f);
                else store.SetString(e.key, std::get<std::string>(e.value));
            }
            store.SetString(pi::keys::ONLINE_RECOVERY_CODE, sides[0].code);
        });
        if (!written) return 2;
    }

    // How long a restore takes when nobody kills it: the median of those that ended on their own,
    // so that the kills keep landing inside restores as the machine gets faster or slower (the
    // first runs on a loaded two-core machine took three times as long as the later ones).
    std::vector<double> lasted;
    const auto typical = [&lasted] {
        std::vector<double> v = lasted;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    for (int i = 0; i < 3; ++i) {
        const auto started = Clock::now();
        int status = 0;
        waitpid(StartRestore(record, sides[(i + 1) % 2]), &status, 0);
        lasted.push_back(std::chrono::duration<double>(Clock::now() - started).count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            WhichSide(record, sides, true) != sides[(i + 1) % 2].code) {
            std::cout << "FAILED: a restore nobody killed did not end with its copy\nscratch kept: " << folder << "\n";
            return 1;
        }
    }

    std::mt19937 random(seed);
    int kills = 0, runs = 0, oldKept = 0, newKept = 0;
    std::size_t current = 1;  // the side the record holds (the third restore above put B in)
    while (kills < wantedKills && runs < wantedKills * 10) {
        const std::size_t next = 1 - current;
        const double whole = typical();
        // Half the kills anywhere in the restore, half in its last part, where the swap is.
        const double at = runs % 2 == 0 ? std::uniform_real_distribution<double>(0.0, whole * 1.05)(random)
                                        : std::uniform_real_distribution<double>(whole * 0.6, whole * 1.1)(random);
        const auto started = Clock::now();
        const pid_t pid = StartRestore(record, sides[next]);
        int status = 0;
        bool killed = false;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::duration<double>(Clock::now() - started).count() >= at) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                killed = WIFSIGNALED(status);
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        if (!killed) lasted.push_back(std::chrono::duration<double>(Clock::now() - started).count());
        ++runs;
        const std::string side = WhichSide(record, sides, true);
        if (side.empty()) {
            std::cout << "FAILED (seed " << seed << "): a restore " << (killed ? "killed " : "ended ") << at * 1000
                      << " ms into it left a record that is neither the old nor the new one whole\nscratch kept: "
                      << folder << "\n";
            return 1;
        }
        if (side == sides[next].code) {
            current = next;
            newKept += killed;
        } else {
            oldKept += killed;
        }
        kills += killed;
    }
    // Every replaced record kept aside is a whole record of one side.
    int keptFiles = 0;
    for (const auto& e : fs::directory_iterator(pi::cloud::ReplacedRecordsFolder(record))) {
        if (e.path().extension() != ".db") continue;
        ++keptFiles;
        if (WhichSide(e.path().string(), sides, false).empty()) {
            std::cout << "FAILED (seed " << seed << "): the kept record " << e.path()
                      << " is not whole\nscratch kept: " << folder << "\n";
            return 1;
        }
    }
    std::cout << "restore kill test (seed " << seed << "): " << kills << " SIGKILLs in " << runs
              << " restores of about " << static_cast<int>(typical() * 1000) << " ms; the old record stood after "
              << oldKept << ", the new one after " << newKept << "; " << keptFiles
              << " replaced records kept, each whole\n";
    if (kills < wantedKills) {
        std::cout << "FAILED: too few restores lasted until their kill\n";
        return 1;
    }
    fs::remove_all(folder);
    return 0;
}
