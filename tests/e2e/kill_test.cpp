// The kill test: the real binary plays scripted sessions (games won and lost with items
// used, store purchases, rewarded advertisements on the menu and in the store) and is
// killed with SIGKILL at random moments, as a phone kills a game swiped away. After
// every run the record must pass SQLite's integrity check, open as the game opens it,
// and hold everything the screens had shown: a spent vaccine, a used item, a result's
// coins and best score, a purchase (its coins and its goods together), a rewarded
// vaccine; the stage and the ship parts never go backwards and move together.
//
//   kill_test BINARY KILLS [SEED]
//
// Prints what it checked; exits 1 at the first broken promise (with the run's output).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/progress_keys.h"
#include "platform/engine/log.h"
#include "platform/storage/key_value_store.h"
#include "tests/e2e/run_binary.h"

namespace {

namespace fs = std::filesystem;
using pi::test::Run;
using pi::test::RunResult;

// ---- the sessions ----

enum class Session { Game, Store, MenuAd, StoreAd };

struct SessionKind {
    Session session;
    const char* name;
    const char* scene;
    const char* script;
    double longestKillSeconds;  // kills land uniformly in [0, this) of wall time
};

// A game played by the autoplayer: five items tapped once play has begun, the result
// panel watched to the end of its count-up, then Home.
constexpr const char* kGameScript = R"(print txt_GameLevel
bot on
wait 6.3
# an item is used early in the frame after its tap: its count shows from then
tap btn_wind
wait 0.02
print btn_wind/count
wait 0.7
tap btn_potty
wait 0.02
print btn_potty/count
wait 0.7
tap btn_unberlla
wait 0.02
print btn_unberlla/count
wait 0.7
tap btn_big_hand
wait 0.02
print btn_big_hand/count
wait 0.7
tap btn_music
wait 0.02
print btn_music/count
wait visible go_Pn_Result 400
bot off
wait 2.5
print txt_Total_Coin
print txt_Total_Score
tap ClickHomeButton
wait scene StartGame 5
quit
)";

// Purchases of every good, each followed by what the screen shows.
std::string StoreScript() {
    std::string s = "wait 0.05\n";
    const int slots[] = {1, 0, 2, 5, 3, 4, 0, 1, 5, 0, 2, 3, 0, 4, 1, 0, 5, 2};
    for (int slot : slots) {
        const std::string n = std::to_string(slot);
        s += "tap ClickItemButton(" + n + ")\ntap btn_buy_Item\nprint txt_My_Coin_Count\nprint txt_Item_Count_Array[" +
             n + "]\nwait 0.02\n";
    }
    return s + "quit\n";
}

// Rewarded advertisements watched to the end, with the count the screen then shows.
std::string AdScript(const char* button, const char* count) {
    std::string s;
    for (int i = 0; i < 3; ++i)
        s += std::string("wait 2\ntap ") + button + "\nwait 6\ntap AdClose\nprint " + count + "\n";
    return s + "quit\n";
}

// ---- the record ----

struct Record {
    std::map<std::string, int> ints;
    int Int(const char* key) const {
        const auto it = ints.find(key);
        return it == ints.end() ? 0 : it->second;
    }
};

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return answer;
}

Record Entries(const pi::KeyValueStore& store) {
    Record r;
    for (const pi::StoreEntry& e : store.Entries())
        if (const auto* i = std::get_if<std::int32_t>(&e.value)) r.ints[e.key] = *i;
    return r;
}

// Reads the record as the game does; nullopt when the game would have set it aside as damaged.
std::optional<Record> Read(const std::string& path) {
    pi::KeyValueStore store(path);
    if (!store.SetAsidePath().empty() || !store.IsPersistent()) return std::nullopt;
    return Entries(store);
}

// Tops the record up so that every session has something to spend, and reads it.
std::optional<Record> PrepareAndRead(const std::string& path, Session session) {
    pi::KeyValueStore store(path);
    if (!store.SetAsidePath().empty() || !store.IsPersistent()) return std::nullopt;
    store.Batch([&] {
        if (store.GetInt(pi::keys::VACCINE_COUNT) < 2) store.SetInt(pi::keys::VACCINE_COUNT, 4);
        for (const char* key : pi::keys::ITEM_COUNT_KEYS)
            if (store.GetInt(key) < 1) store.SetInt(key, 2);
        if (session == Session::Store && store.GetInt(pi::keys::COIN_COUNT) < 3000)
            store.SetInt(pi::keys::COIN_COUNT, 12000);
    });
    return Entries(store);
}

// ---- what the run showed ----

// The last value each widget showed ("NAME: TEXT" lines), as a number.
std::map<std::string, long> LastShown(const std::string& output) {
    std::map<std::string, long> shown;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto colon = line.find(": ");
        if (colon == std::string::npos) continue;
        const std::string value = line.substr(colon + 2);
        const auto digit = value.find_first_of("0123456789");
        if (digit == std::string::npos) continue;
        shown[line.substr(0, colon)] = std::strtol(value.c_str() + digit, nullptr, 10);
    }
    return shown;
}

struct Figures {
    int runs = 0, kills = 0, integrityOk = 0, opened = 0, fullStarts = 0;
    int vaccinesSpent = 0, itemsUsed = 0, results = 0, purchases = 0, rewards = 0, wins = 0;
    std::map<std::string, int> sessions;
};

class Checker {
public:
    Checker(const Record& before, const Record& after, const std::string& output, std::string& failure)
        : before_(before), after_(after), shown_(LastShown(output)), failure_(failure) {}

    void Expect(bool ok, const std::string& what) {
        if (!ok && failure_.empty()) failure_ = what;
    }
    bool Shown(const std::string& name) const { return shown_.count(name) > 0; }
    long ShownValue(const std::string& name) const { return shown_.at(name); }
    int Before(const char* key) const { return before_.Int(key); }
    int After(const char* key) const { return after_.Int(key); }

    void Progress() {
        using namespace pi::keys;
        Expect(After(POOPOO_GAMELEVEL) >= Before(POOPOO_GAMELEVEL), "the stage went backwards");
        Expect(After(PARTS_COUNT) >= Before(PARTS_COUNT), "the ship parts went backwards");
        Expect(After(POOPOO_GAMELEVEL) - After(PARTS_COUNT) == Before(POOPOO_GAMELEVEL) - Before(PARTS_COUNT),
               "the stage and the ship parts did not move together");
        Expect(After(COIN_COUNT) >= 0, "negative coins");
    }

    void Game(Figures& f) {
        using namespace pi::keys;
        const int vaccines = Before(VACCINE_COUNT);
        if (Shown("txt_GameLevel")) {
            Expect(After(VACCINE_COUNT) == vaccines - 1, "the vaccine spent on entering the game is not on disk");
            ++f.vaccinesSpent;
        } else {
            Expect(After(VACCINE_COUNT) == vaccines || After(VACCINE_COUNT) == vaccines - 1,
                   "the vaccines changed by more than the game's price");
        }
        const struct {
            const char* widget;
            const char* key;
        } items[] = {{"btn_wind/count", WIND_COUNT},
                     {"btn_potty/count", TOILET_COUNT},
                     {"btn_unberlla/count", UMBERLLA_COUNT},
                     {"btn_big_hand/count", BIG_POOP_NEDDLE_COUNT},
                     {"btn_music/count", MUSIC_COUNT}};
        for (const auto& item : items) {
            if (Shown(item.widget)) {
                Expect(After(item.key) == ShownValue(item.widget),
                       std::string(item.key) + " is not what its button showed");
                f.itemsUsed += ShownValue(item.widget) < Before(item.key);
            } else {
                Expect(After(item.key) == Before(item.key) || After(item.key) == Before(item.key) - 1,
                       std::string(item.key) + " changed by more than one use");
            }
        }
        const int stageUp = After(POOPOO_GAMELEVEL) - Before(POOPOO_GAMELEVEL);
        Expect(stageUp == 0 || stageUp == 1, "one game raised the stage by " + std::to_string(stageUp));
        f.wins += stageUp;
        if (Shown("txt_Total_Coin")) {
            Expect(After(COIN_COUNT) == ShownValue("txt_Total_Coin"), "the result's coins are not on disk");
            ++f.results;
        }
        if (Shown("txt_Total_Score"))
            Expect(After(BEST_SCORE) >= ShownValue("txt_Total_Score"), "the result's best score is not on disk");
    }

    void Store(Figures& f) {
        using namespace pi::keys;
        static constexpr std::array<const char*, 6> kSlotKeys = {VACCINE_COUNT, BIG_POOP_NEDDLE_COUNT, UMBERLLA_COUNT,
                                                                 WIND_COUNT,    TOILET_COUNT,          MUSIC_COUNT};
        static constexpr std::array<int, 6> kPrices = {100, 700, 1000, 1200, 1400, 800};
        long spent = 0;
        int bought = 0;
        for (std::size_t slot = 0; slot < kSlotKeys.size(); ++slot) {
            const int more = After(kSlotKeys[slot]) - Before(kSlotKeys[slot]);
            Expect(more >= 0, std::string(kSlotKeys[slot]) + " went down in the store");
            spent += static_cast<long>(more) * kPrices[slot];
            bought += more;
            const std::string label = "txt_Item_Count_Array[" + std::to_string(slot) + "]";
            if (Shown(label))
                Expect(After(kSlotKeys[slot]) >= ShownValue(label),
                       std::string("a purchase of ") + kSlotKeys[slot] + " shown but lost");
        }
        Expect(After(COIN_COUNT) + spent == Before(COIN_COUNT), "coins and goods did not change together");
        if (Shown("txt_My_Coin_Count"))
            Expect(After(COIN_COUNT) <= ShownValue("txt_My_Coin_Count"), "coins shown as spent came back");
        f.purchases += bought;
    }

    void Reward(Figures& f, const char* widget) {
        using namespace pi::keys;
        if (!Shown(widget)) return;
        Expect(After(VACCINE_COUNT) >= ShownValue(widget), "a rewarded vaccine shown but lost");
        f.rewards += After(VACCINE_COUNT) - Before(VACCINE_COUNT);
    }

private:
    const Record& before_;
    const Record& after_;
    std::map<std::string, long> shown_;
    std::string& failure_;
};

std::string MakeScratch() {
    std::string pattern = (fs::temp_directory_path() / "pi-kill-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: kill_test BINARY KILLS [SEED]\n";
        return 2;
    }
    const std::string binary = fs::absolute(argv[1]).string();
    const int wantedKills = std::atoi(argv[2]);
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : std::random_device{}();
    pi::Log::SetEcho(false);

    const std::string dir = MakeScratch();
    const std::string record = dir + "/progress.db";
    const std::string errors = dir + "/stderr.txt";
    const SessionKind kinds[] = {
        {Session::Game, "game", "GameScene", "game.txt", 0.8},
        {Session::Store, "store", "StoreScene", "store.txt", 0.17},
        {Session::MenuAd, "menu ad", "StartGame", "menu_ad.txt", 0.22},
        {Session::StoreAd, "store ad", "StoreScene", "store_ad.txt", 0.22},
    };
    WriteText(dir + "/game.txt", kGameScript);
    WriteText(dir + "/store.txt", StoreScript());
    WriteText(dir + "/menu_ad.txt", AdScript("btnGetVaccine", "txt_VaccineCount"));
    WriteText(dir + "/store_ad.txt", AdScript("ShowRewardedAd", "txt_Item_Count_Array[0]"));
    {
        pi::KeyValueStore store(record);
        store.SetInt(pi::keys::FIRST_GAME_RUN, 1);
        store.SetInt(pi::keys::POOPOO_GAMELEVEL, 1);
        store.SetInt(pi::keys::PARTS_COUNT, 0);
    }

    // SIGTERM and SIGINT are a normal quit in every mode: the game's save on its way out
    // writes what only it writes (the needle power of the rank).
    for (const int signal : {SIGTERM, SIGINT}) {
        const std::string quiet = dir + "/signal.db";
        fs::remove(quiet);
        const RunResult r = Run({binary, "--headless", "--store", quiet, "--scene", "GameScene", "--seconds", "60"},
                                0.5, errors, signal);
        pi::KeyValueStore store(quiet);
        if (r.exitCode != 0 || !store.HasKey(pi::keys::POOP_NEDDLE_POWER)) {
            std::cout << "FAILED: signal " << signal << " did not end the game as a quit (exit " << r.exitCode
                      << (store.HasKey(pi::keys::POOP_NEDDLE_POWER) ? "" : ", nothing saved") << ")\n";
            return 1;
        }
    }
    std::cout << "SIGTERM and SIGINT: the headless game saved and quit with 0\n";

    std::mt19937 random(seed);
    std::discrete_distribution<int> pick({45, 25, 15, 15});
    Figures f;
    std::string failure;
    RunResult last;
    // A faster build or an idle machine finishes a session sooner than its longest kill moment:
    // a session that ended by itself narrows that kind's window to the time it took, so kills
    // keep landing inside runs whatever the machine's speed; a killed one widens it again.
    std::map<Session, double> killWindow;
    for (const SessionKind& kind : kinds) killWindow[kind.session] = kind.longestKillSeconds;
    while (f.kills < wantedKills && failure.empty() && f.runs < wantedKills * 8) {
        const SessionKind& kind = kinds[pick(random)];
        const std::optional<Record> before = PrepareAndRead(record, kind.session);
        if (!before) {
            failure = "the record could not be read before a run";
            break;
        }
        const double killAfter = std::uniform_real_distribution<double>(0.0, killWindow[kind.session])(random);
        std::vector<std::string> args = {binary,     "--headless",
                                         "--store",  record,
                                         "--scene",  kind.scene,
                                         "--seed",   std::to_string(random() % 100000),
                                         "--script", dir + "/" + kind.script};
        if (kind.session == Session::MenuAd || kind.session == Session::StoreAd) {
            args.push_back("--ad-reward");
            args.push_back("1");
        }
        last = Run(args, killAfter, errors);
        ++f.runs;
        ++f.sessions[kind.name];
        f.kills += last.killed;
        // A run killed widens its kind's window a little, so that kills also reach the ends of
        // runs (a result panel, a third reward) on a slow or busy machine.
        double& window = killWindow[kind.session];
        window = last.killed ? window * 1.05 : std::min(window, 0.9 * last.seconds);
        if (!last.killed && last.exitCode != 0) {
            failure = std::string("a ") + kind.name + " run ended with exit code " + std::to_string(last.exitCode);
            break;
        }

        const std::string integrity = IntegrityCheck(record);
        if (integrity != "ok") {
            failure = "integrity check: " + integrity;
            break;
        }
        ++f.integrityOk;
        const std::optional<Record> after = Read(record);
        if (!after) {
            failure = "the game would set the record aside as damaged";
            break;
        }
        ++f.opened;
        Checker check(*before, *after, last.output, failure);
        check.Progress();
        switch (kind.session) {
            case Session::Game: check.Game(f); break;
            case Session::Store: check.Store(f); break;
            case Session::MenuAd: check.Reward(f, "txt_VaccineCount"); break;
            case Session::StoreAd: check.Reward(f, "txt_Item_Count_Array[0]"); break;
        }
        if (!failure.empty()) failure = std::string("after a ") + kind.name + " run: " + failure;

        // Every tenth run, and after the last, the game must start on the record and quit cleanly.
        if (failure.empty() && (f.runs % 10 == 0 || f.kills >= wantedKills)) {
            const RunResult start = Run({binary, "--headless", "--store", record, "--seconds", "0.2"}, 30.0, errors);
            if (start.exitCode != 0)
                failure = "the game did not start after a kill (exit " + std::to_string(start.exitCode) + ")";
            else ++f.fullStarts;
        }
    }

    if (failure.empty() && f.kills < wantedKills) failure = "too few runs lasted until their kill";
    std::cout << "kill test (seed " << seed << "): " << f.kills << " SIGKILLs in " << f.runs << " runs (";
    bool first = true;
    for (const auto& [name, n] : f.sessions) {
        std::cout << (first ? "" : ", ") << name << " " << n;
        first = false;
    }
    std::cout << ")\n  after every run: integrity_check ok " << f.integrityOk << ", record opened as the game opens it "
              << f.opened << "; the game started and quit " << f.fullStarts << " times\n"
              << "  on disk as shown: " << f.vaccinesSpent << " vaccines spent on entering, " << f.itemsUsed
              << " items used, " << f.results << " results (coins, best score), " << f.purchases
              << " purchases (coins and goods together), " << f.rewards << " rewarded vaccines; " << f.wins
              << " wins, stage and parts never backwards and always together\n";
    if (!failure.empty()) {
        std::cout << "FAILED: " << failure << "\n--- output of the last run\n"
                  << last.output << "--- its errors (last part)\n";
        const std::string err = ReadText(errors);
        std::cout << err.substr(err.size() > 3000 ? err.size() - 3000 : 0) << "\nscratch kept: " << dir << "\n";
        return 1;
    }
    fs::remove_all(dir);
    return 0;
}
