/*
 * Turns a Replay into bytes and back. WriteReplay appends the fields in a fixed order through
 * Writer and closes with a hash of what precedes it. ReadReplay checks size, magic, format and
 * hash before parsing, then takes the fields through Reader in the same order. The two functions
 * must change together, since the fields carry no names or tags. Reader keeps a failure flag, so
 * most fields are read without a check of their own and judged once at the end.
 */
#include "game/replay_file.h"

#include "platform/engine/bits.h"
#include <cmath>
#include <cstring>

#include "game/game_state.h"

#ifndef PI_GAME_VERSION
#error "PI_GAME_VERSION is set by the build"
#endif

namespace pi {
namespace {

constexpr char kMagic[4] = {'P', 'I', 'R', 'P'};

class Writer {
public:
    std::vector<std::uint8_t> out;
    void U8(std::uint8_t v) { out.push_back(v); }
    // Lowest byte first whatever the machine's byte order: 0x0102 becomes 02 01 followed by six
    // zero bytes.
    void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Var(std::uint32_t v) { PutVarint(out, v); }
    // Zigzag maps small negative numbers to small unsigned ones (0, -1, 1, -2 become 0, 1, 2, 3),
    // so they stay short as varints.
    void Int(std::int32_t v) { Var(Zigzag(v)); }
    void Bytes(std::span<const std::uint8_t> b) {
        Var(static_cast<std::uint32_t>(b.size()));
        out.insert(out.end(), b.begin(), b.end());
    }
    void Text(const std::string& s) { Bytes({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}); }
};

// Bounds-checked cursor over bytes it does not own. After the first failure ok stays false and the
// fixed-size reads return 0, so a caller may read on and test ok later, but must not use the
// values before that test.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> b) : b_(b) {}
    bool ok = true;
    std::size_t left() const { return b_.size() - pos_; }
    std::uint8_t U8() {
        if (!Need(1)) return 0;
        return b_[pos_++];
    }
    std::uint32_t U32() {
        if (!Need(4)) return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b_[pos_++]) << (8 * i);
        return v;
    }
    std::uint64_t U64() {
        if (!Need(8)) return 0;
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(b_[pos_++]) << (8 * i);
        return v;
    }
    // Seven bits per byte, lowest group first, with the top bit meaning more follow: AC 02 gives
    // 44 + (2 << 7) = 300. A failed read can still return a partial value, so ok has to be
    // checked.
    std::uint32_t Var() {
        std::uint32_t v = 0;
        for (int shift = 0; shift < 35 && ok; shift += 7) {
            const std::uint8_t byte = U8();
            // The fifth byte has room for just the top 4 of 32 bits. Higher bits would overflow,
            // and a set continuation bit would ask for a sixth byte; both fail here.
            if (shift == 28 && (byte & 0xf0) != 0) ok = false;
            v |= static_cast<std::uint32_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) return v;
        }
        ok = false;
        return 0;
    }
    std::int32_t Int() { return Unzigzag(Var()); }
    // Reads a length and returns a view into the source buffer, so the source must outlive the
    // result. The length is tested against max and the bytes left before the slice is taken. An
    // empty result can mean failure or a true length of 0; ok tells them apart.
    std::span<const std::uint8_t> Bytes(std::size_t max) {
        const std::uint32_t n = Var();
        if (!ok || n > max || !Need(n)) {
            ok = false;
            return {};
        }
        const auto s = b_.subspan(pos_, n);
        pos_ += n;
        return s;
    }
    std::string Text(std::size_t max) {
        const auto s = Bytes(max);
        return {reinterpret_cast<const char*>(s.data()), s.size()};
    }

private:
    // Tests ok first, so one failure makes later requests fail even if enough bytes remain. It
    // also keeps pos_ from passing the end, which left() relies on for its unsigned subtraction.
    bool Need(std::size_t n) {
        if (!ok || left() < n) ok = false;
        return ok;
    }
    std::span<const std::uint8_t> b_;
    std::size_t pos_ = 0;
};

bool Fail(ReplayReadError& error, std::string why, ReplayReadError::Kind kind = ReplayReadError::Kind::Bad) {
    error = {kind, std::move(why)};
    return false;
}

}  // namespace

const char* GameVersion() { return PI_GAME_VERSION; }

const char* ResultName(int result) {
    if (result == static_cast<int>(GAMERESULT::PLAYERWIN)) return "won";
    if (result == static_cast<int>(GAMERESULT::ENEMYWIN)) return "lost";
    return "unfinished";
}

std::vector<std::uint8_t> WriteReplay(const Replay& r) {
    Writer w;
    // The 512 is an allowance for what surrounds the tape, not a limit; the vector still grows
    // when the entries need more.
    w.out.reserve(r.tape.size() + 512);
    for (char c : kMagic) w.U8(static_cast<std::uint8_t>(c));
    w.U8(kReplayFormatVersion);
    w.Text(r.gameVersion);
    w.U64(static_cast<std::uint64_t>(r.recordedAt));
    w.U64(r.seed);
    w.U64(BitCast<std::uint64_t>(r.startTime));
    w.U64(BitCast<std::uint64_t>(r.startUnscaledTime));
    w.U64(static_cast<std::uint64_t>(r.startFrameCount));
    w.U64(static_cast<std::uint64_t>(r.startFixedStepCount));
    // Bit 0 is focused and bit 1 is android, so both together give 3.
    w.U8(static_cast<std::uint8_t>((r.focused ? 1 : 0) | (r.android ? 2 : 0)));
    w.Var(static_cast<std::uint32_t>(r.entries.size()));
    for (const StoreEntry& e : r.entries) {
        w.Text(e.key);
        // The type goes before the value because the reader picks its decoding from it.
        w.U8(static_cast<std::uint8_t>(TypeOf(e.value)));
        if (const auto* i = std::get_if<std::int32_t>(&e.value)) w.Int(*i);
        else if (const auto* f = std::get_if<float>(&e.value)) w.U32(BitCast<std::uint32_t>(*f));
        else w.Text(std::get<std::string>(e.value));
    }
    const GameOutcome& o = r.outcome;
    w.U8(static_cast<std::uint8_t>(o.result));
    w.Int(o.score);
    w.Int(o.coins);
    w.U32(BitCast<std::uint32_t>(o.lives));
    w.Int(o.parts);
    w.Int(o.stage);
    w.Var(o.frames);
    w.U64(o.digest);
    w.Bytes(r.tape);
    // The hash is computed before U64 appends it, so it covers the magic through the tape but not
    // itself.
    w.U64(Fnv1a(w.out.data(), w.out.size()));
    // w.out is a member of a local, which a plain return would copy; the move hands the buffer
    // over.
    return std::move(w.out);
}

std::optional<Replay> ReadReplay(std::span<const std::uint8_t> bytes, ReplayReadError& error) {
    if (bytes.size() > kMaxReplayBytes) {
        Fail(error, "the file is too large for a replay (" + std::to_string(bytes.size()) + " bytes; at most " +
                        std::to_string(kMaxReplayBytes) + ")");
        return std::nullopt;
    }
    // The size test comes first so that memcmp has four bytes to compare, and it guarantees the
    // format byte read next.
    if (bytes.size() < sizeof kMagic + 1 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        Fail(error, "not a Poop Island replay");
        return std::nullopt;
    }
    Reader in(bytes.subspan(sizeof kMagic));
    const std::uint8_t format = in.U8();
    // Tested ahead of the check sum, so a file of another format is reported as OtherVersion even
    // if the rest of its layout differs.
    if (format != kReplayFormatVersion) {
        Fail(error,
             "a replay of format " + std::to_string(format) + ", which this game (format " +
                 std::to_string(kReplayFormatVersion) + ") cannot play",
             ReplayReadError::Kind::OtherVersion);
        return std::nullopt;
    }
    // Magic, format and check sum take 13 bytes. With fewer than 8 bytes the subtraction below
    // would wrap round.
    if (bytes.size() < sizeof kMagic + 1 + 8) {
        Fail(error, "the replay is cut short");
        return std::nullopt;
    }
    // The check sum fills the last 8 bytes: in a 100-byte file the body is 92 bytes and the sum
    // sits at 92 to 99.
    const std::size_t body = bytes.size() - 8;
    std::uint64_t stored = 0;
    for (int i = 0; i < 8; ++i)
        stored |= static_cast<std::uint64_t>(bytes[body + static_cast<std::size_t>(i)]) << (8 * i);
    if (Fnv1a(bytes.data(), body) != stored) {
        Fail(error,
             "the replay is damaged or was changed (its check sum does not match; cut short, garbled or edited)");
        return std::nullopt;
    }
    in = Reader(bytes.subspan(sizeof kMagic + 1, body - sizeof kMagic - 1));
    Replay r;
    r.gameVersion = in.Text(32);
    // An unreadable version string is not taken for another version; it falls through to the
    // malformed report further down.
    if (in.ok && r.gameVersion != GameVersion()) {
        Fail(error,
             "a replay of Poop Island " + r.gameVersion + ", which this version (" + GameVersion() +
                 ") cannot play the same",
             ReplayReadError::Kind::OtherVersion);
        return std::nullopt;
    }
    r.recordedAt = static_cast<std::int64_t>(in.U64());
    r.seed = in.U64();
    r.startTime = BitCast<double>(in.U64());
    r.startUnscaledTime = BitCast<double>(in.U64());
    r.startFrameCount = static_cast<std::int64_t>(in.U64());
    r.startFixedStepCount = static_cast<std::int64_t>(in.U64());
    const std::uint8_t flags = in.U8();
    r.focused = (flags & 1) != 0;
    r.android = (flags & 2) != 0;
    const std::uint32_t count = in.Var();
    if (in.ok && count > kMaxReplayEntries)
        return Fail(error, "the replay holds too many record entries"), std::nullopt;
    // Testing in.ok stops the loop at the first bad entry. That entry is still pushed, but the
    // whole replay is dropped at the check after the tape.
    for (std::uint32_t i = 0; i < count && in.ok; ++i) {
        StoreEntry e;
        e.key = in.Text(64);
        const std::uint8_t type = in.U8();
        if (type == static_cast<std::uint8_t>(StoreType::Int)) e.value = in.Int();
        else if (type == static_cast<std::uint8_t>(StoreType::Float)) e.value = BitCast<float>(in.U32());
        else if (type == static_cast<std::uint8_t>(StoreType::String)) e.value = in.Text(kMaxReplayStringBytes);
        else in.ok = false;
        r.entries.push_back(std::move(e));
    }
    GameOutcome& o = r.outcome;
    o.result = in.U8();
    o.score = in.Int();
    o.coins = in.Int();
    o.lives = BitCast<float>(in.U32());
    o.parts = in.Int();
    o.stage = in.Int();
    o.frames = in.Var();
    o.digest = in.U64();
    const auto tape = in.Bytes(kMaxReplayBytes);
    r.tape.assign(tape.begin(), tape.end());
    // The one check for the reads above. Leftover bytes are refused too, so a body must be used up
    // exactly.
    if (!in.ok || in.left() != 0) {
        Fail(error, in.ok ? "the replay has bytes after its end" : "the replay's contents are malformed");
        return std::nullopt;
    }
    // Values no game can end with (a sum over the start state would catch more; these are
    // what a hand edit without playing would most often get wrong).
    if (o.result > 2 || !(o.lives >= 0 && o.lives <= 1e6f) || o.frames == 0 || !std::isfinite(r.startTime) ||
        !std::isfinite(r.startUnscaledTime) || r.startTime < 0 || r.startTime > 1e9 || r.startUnscaledTime < 0 ||
        r.startUnscaledTime > 1e9) {
        // The range test on lives is negated so that NaN, which fails both comparisons, ends up
        // here as well.
        Fail(error, "the replay holds values no game can have");
        return std::nullopt;
    }
    return r;
}

}  // namespace pi
