// What a submitted replay claims is read and bounded before any game is played.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/progress_keys.h"
#include "server/nickname.h"
#include "server/replay_claim.h"

namespace pi::server {
namespace {

// Starts from a replay that ReadClaim accepts, spoils one thing at a time and checks which status
// comes back. Each edited Replay goes through WriteReplay first, so the reader is tested on file
// bytes and not on the struct. The refusal cases lean on the first test, which shows that the
// unedited replay is plausible; otherwise a refusal could have some other cause. Nothing here
// plays a game, so the score and digest need not belong to a real one.
Replay Plausible() {
    Replay r;
    r.gameVersion = GameVersion();
    r.seed = 42;
    r.startTime = 12.5;
    r.startUnscaledTime = 13;
    r.startFrameCount = 700;
    r.startFixedStepCount = 800;
    // The order matters: the cases below overwrite or erase entries[0] as the stage and entries[1]
    // as the umbrella count.
    r.entries = {{keys::POOPOO_GAMELEVEL, std::int32_t{4}}, {keys::UMBERLLA_COUNT, std::int32_t{3}}};
    r.outcome = {.result = 1, .score = 900, .coins = 20, .lives = 2, .parts = 1, .stage = 5, .frames = 60, .digest = 7};
    r.tape = {59};  // 60 frames of 1/60 s
    return r;
}

// The bytes are gone once this returns, so nothing the claim holds may point into them.
ReplayClaim Claim(const Replay& r) {
    const auto file = WriteReplay(r);
    return ReadClaim(file);
}

TEST(ReplayClaim, ReadsTheStageAndTheNickname) {
    ReplayClaim c = Claim(Plausible());
    ASSERT_EQ(c.status, ReplayClaim::Status::Plausible) << c.reason;
    EXPECT_EQ(c.stage, 4) << "the stage played, not the one the record holds after the game";
    EXPECT_EQ(c.nickname, kDefaultNickname);
    Replay named = Plausible();
    named.entries.push_back({keys::NICK_NAME, std::string("똥싸개")});
    EXPECT_EQ(Claim(named).nickname, "똥싸개");
    Replay noStage = Plausible();
    // Removes the stage entry, which Plausible() puts first.
    noStage.entries.erase(noStage.entries.begin());
    EXPECT_EQ(Claim(noStage).stage, 1) << "a record without a stage plays stage 1";
}

TEST(ReplayClaim, RefusesImplausibleStartStates) {
    using Edit = std::function<void(Replay&)>;
    // Appends an entry, so it suits keys that Plausible() does not hold. The stage and umbrella
    // cases overwrite by index instead, which keeps a repeated key from being the cause of the
    // refusal.
    const auto setInt = [](const char* key, std::int32_t v) {
        return Edit([key, v](Replay& r) { r.entries.push_back({key, v}); });
    };
    struct Case {
        const char* name;
        Edit edit;
        ReplayClaim::Status status;
    } cases[] = {
        {"stage 0", [](Replay& r) { r.entries[0].value = std::int32_t{0}; }, ReplayClaim::Status::Bad},
        {"stage 10 (the ending)", [](Replay& r) { r.entries[0].value = std::int32_t{10}; }, ReplayClaim::Status::Bad},
        {"stage as text", [](Replay& r) { r.entries[0].value = std::string("4"); }, ReplayClaim::Status::Bad},
        {"a million umbrellas", [](Replay& r) { r.entries[1].value = std::int32_t{1000000}; },
         ReplayClaim::Status::Bad},
        {"negative toilets", setInt(keys::TOILET_COUNT, -1), ReplayClaim::Status::Bad},
        {"a starting score", setInt(keys::SCORE_POINT, 500000), ReplayClaim::Status::Bad},
        {"rank 99", setInt(keys::PLAYER_LEVEL, 99), ReplayClaim::Status::Bad},
        {"the recovery code",
         [](Replay& r) {
             // The value is an ordinary string, so the key alone has to cause the refusal.
             r.entries.push_back({"ONLINE_RECOVERY_CODE", std::string("X")});
         },
         ReplayClaim::Status::Bad},
        {"a clock of NaN", [](Replay& r) { r.startTime = NAN; }, ReplayClaim::Status::Bad},
        {"a negative clock", [](Replay& r) { r.startUnscaledTime = -1; }, ReplayClaim::Status::Bad},
        {"a clock of centuries", [](Replay& r) { r.startTime = 1e10; }, ReplayClaim::Status::Bad},
        {"a frame count past reason", [](Replay& r) { r.startFrameCount = 1LL << 50; }, ReplayClaim::Status::Bad},
        {"negative fixed steps", [](Replay& r) { r.startFixedStepCount = -5; }, ReplayClaim::Status::Bad},
        {"no result", [](Replay& r) { r.outcome.result = 0; }, ReplayClaim::Status::Bad},
        {"a negative score", [](Replay& r) { r.outcome.score = -10; }, ReplayClaim::Status::Bad},
        {"another version", [](Replay& r) { r.gameVersion = "0.9.1"; }, ReplayClaim::Status::OtherVersion},
        {"a control character in the name",
         [](Replay& r) {
             r.entries.push_back({keys::NICK_NAME, std::string("a\x07")});
         },
         ReplayClaim::Status::BadNickname},
        {"a name that is a number",
         [](Replay& r) {
             // A nickname of the wrong type is BadNickname, while a stage of the wrong type is
             // plain Bad.
             r.entries.push_back({keys::NICK_NAME, std::int32_t{5}});
         },
         ReplayClaim::Status::BadNickname},
    };
    for (const Case& c : cases) {
        // A fresh replay for each case, so that edits do not pile up.
        Replay r = Plausible();
        c.edit(r);
        const ReplayClaim claim = Claim(r);
        EXPECT_EQ(claim.status, c.status) << c.name << ": " << claim.reason;
        EXPECT_FALSE(claim.reason.empty()) << c.name;
    }
}

TEST(ReplayClaim, OtherVersionNamesTheReplaysVersion) {
    Replay r = Plausible();
    r.gameVersion = "2.3.4";
    EXPECT_EQ(Claim(r).version, "2.3.4");
}

TEST(ReplayClaim, RefusesWhatIsNoReplay) {
    // An empty vector may have a null data pointer, so the reader has to look at the length before
    // the first byte.
    const std::vector<std::uint8_t> empty, text = {'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(ReadClaim(empty).status, ReplayClaim::Status::Bad);
    EXPECT_EQ(ReadClaim(text).status, ReplayClaim::Status::Bad);
    auto cut = WriteReplay(Plausible());
    // The front half is still a well-formed beginning; what is lost is the end, where the check
    // sum sits.
    cut.resize(cut.size() / 2);
    EXPECT_EQ(ReadClaim(cut).status, ReplayClaim::Status::Bad);
}

}  // namespace
}  // namespace pi::server
