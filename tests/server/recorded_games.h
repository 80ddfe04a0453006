#pragma once
// Real games for the online tests, recorded with the game's own recorder once per test
// process, and the ways of changing one that the server must refuse.
#include <functional>
#include <map>
#include <vector>

#include "platform/input/input_tape.h"
#include "tests/scenes/replay_fixture.h"

namespace pi::test {

/// A short game (stage 9 without the autoplayer: the chief wins in under half a minute),
/// one per seed, with a nickname in the record when one is given.
inline const RecordedGame& ShortGame(std::uint64_t seed, const std::string& nickname = "") {
    static std::map<std::pair<std::uint64_t, std::string>, RecordedGame> games;
    const auto key = std::make_pair(seed, nickname);
    auto it = games.find(key);
    if (it == games.end()) {
        PlannedGame plan{.stage = 9, .bot = false, .seed = seed};
        if (!nickname.empty()) plan.record.push_back({keys::NICK_NAME, nickname});
        auto recorded = RecordGame(plan);
        if (!recorded) throw std::runtime_error("a short game reached no result");
        it = games.emplace(key, std::move(*recorded)).first;
    }
    return it->second;
}

/// A game the autoplayer plays (longer, higher scores) on `stage`.
inline const RecordedGame& BotGame(int stage, std::uint64_t seed) {
    static std::map<std::pair<int, std::uint64_t>, RecordedGame> games;
    const auto key = std::make_pair(stage, seed);
    auto it = games.find(key);
    if (it == games.end()) {
        auto recorded = RecordGame({.stage = stage, .seed = seed});
        if (!recorded) throw std::runtime_error("a bot game reached no result");
        it = games.emplace(key, std::move(*recorded)).first;
    }
    return it->second;
}

/// The tape written again frame by frame: `edit` may change a frame, or return false to drop it.
inline std::vector<std::uint8_t> Retaped(const std::vector<std::uint8_t>& tape,
                                         const std::function<bool(std::uint32_t, TapeFrame&)>& edit) {
    InputTapeReader in(tape);
    InputTapeWriter out;
    TapeFrame frame;
    for (std::uint32_t i = 0; in.Next(frame); ++i) {
        if (!edit(i, frame)) continue;
        out.BeginFrame(frame.ticks);
        for (std::size_t e = 0; e < frame.eventCount; ++e) out.Add(frame.events[e].channel, frame.events[e].value);
    }
    return out.Finish();
}

/// The same file with one of its bytes changed and its check sum made good again.
inline std::vector<std::uint8_t> EditedByte(std::vector<std::uint8_t> file, std::size_t at, std::uint8_t flip) {
    file[at] ^= flip;
    const std::uint64_t sum = Fnv1a(file.data(), file.size() - 8);
    for (int i = 0; i < 8; ++i)
        file[file.size() - 8 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(sum >> (8 * i));
    return file;
}

}  // namespace pi::test
