/*
 * Reads a tune's text in one pass and builds its tracks of timed notes. Parser::Run pulls tokens
 * from Lexer, sends tempo, meter and track lines to their handlers and passes other words to Item,
 * which hands symbols on to Chord, Group and BarLine. The current tick, length, octave, velocity
 * and gate are shared state that words read or change, so words must be handled in order. Errors
 * are not thrown: Fail records the first one, and the loops stop when they see it.
 */
#include "platform/audio/tune_parser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>

namespace pi {

namespace {

constexpr std::string_view kSymbols = "()[]|";

struct Token {
    std::string_view text;
    int line = 0;
};

// Accepts only text that is a number to its last character: "4" gives 4, while "4x", "", "+4" and
// an overflowing value give nullopt.
std::optional<int> ToInt(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Splits the text into words and the one-character symbols, skipping comments.
class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    std::optional<Token> Next() {
        SkipSpace();
        if (pos_ >= text_.size()) return std::nullopt;
        const std::size_t start = pos_;
        if (kSymbols.find(text_[pos_]) != std::string_view::npos) {
            ++pos_;
        } else {
            while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_])) &&
                   kSymbols.find(text_[pos_]) == std::string_view::npos)
                ++pos_;
        }
        return Token{text_.substr(start, pos_ - start), line_};
    }
    std::optional<Token> Peek() {
        const std::size_t pos = pos_;
        const int line = line_;
        auto t = Next();
        pos_ = pos;
        line_ = line;
        return t;
    }
    /// The characters right after the last token, up to the next space or symbol.
    std::string_view Suffix() {
        // No space is skipped first, so ")x4" gives "x4" but ") x4" gives an empty suffix and
        // leaves x4 to be read as a word. Call it straight after the closing token, before another
        // Next.
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_])) &&
               kSymbols.find(text_[pos_]) == std::string_view::npos)
            ++pos_;
        return text_.substr(start, pos_ - start);
    }

private:
    // Runs only between tokens, so the '#' in "D#5" stays part of the note. Newlines are counted
    // here alone, as no token can contain one.
    void SkipSpace() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (c == '#') {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            } else {
                break;
            }
        }
    }
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

class Parser {
public:
    explicit Parser(std::string_view text) : lex_(text) {}

    // Tempo and meter are matched only while no track is open, so the meter cannot change under
    // the bar checks. On an error the result carries the message and a default tune, never a
    // half-built one. A Parser serves one Run, since tune_ is moved out.
    TuneParseResult Run() {
        while (error_.empty()) {
            auto t = lex_.Next();
            if (!t) break;
            line_ = t->line;
            if (t->text == "tempo" && !track_) Tempo();
            else if (t->text == "meter" && !track_) Meter();
            else if (t->text == "track") TrackLine();
            else if (!track_) Fail("music before the first track line: '", t->text, "'");
            else Item(*t);
        }
        // The last track has no following track line to close it, so its length and note order are
        // settled here.
        if (error_.empty()) CloseTrack();
        if (error_.empty() && tune_.tracks.empty()) Fail("no tracks");
        TuneParseResult result;
        result.error = error_;
        if (error_.empty()) result.tune = std::move(tune_);
        return result;
    }

private:
    // Keeps the first error, as "line N: " and the parts joined.
    template <class... Parts>
    void Fail(const Parts&... parts) {
        if (!error_.empty()) return;
        error_ = "line ";
        error_.append(std::to_string(line_)).append(": ");
        (error_.append(std::string_view(parts)), ...);
    }

    std::optional<int> NumberOnLine(int lo, int hi, std::string_view what) {
        auto t = lex_.Peek();
        if (!t || t->line != line_) {
            Fail(what, " needs a number");
            return std::nullopt;
        }
        lex_.Next();
        auto v = ToInt(t->text);
        if (!v || *v < lo || *v > hi) {
            Fail(what, " must be ", std::to_string(lo), "..", std::to_string(hi), ", not '", t->text, "'");
            return std::nullopt;
        }
        return v;
    }

    void Tempo() {
        if (auto v = NumberOnLine(20, 400, "tempo")) tune_.tempoBpm = *v;
    }

    void Meter() {
        auto t = lex_.Next();
        const auto slash = t ? t->text.find('/') : std::string_view::npos;
        if (!t || t->line != line_ || slash == std::string_view::npos) return Fail("meter needs beats/unit, e.g. 3/4");
        auto beats = ToInt(t->text.substr(0, slash));
        auto unit = ToInt(t->text.substr(slash + 1));
        if (!beats || !unit || *beats < 1 || *beats > 16 || (*unit != 2 && *unit != 4 && *unit != 8))
            return Fail("meter '", t->text, "' is not beats/2, /4 or /8");
        tune_.meterBeats = *beats;
        tune_.meterUnit = *unit;
    }

    // Settings end with the line: each word is peeked first, so the first word of the next line
    // stays unread and goes to Run as music. Length, octave, velocity and gate restart here, so
    // nothing carries over from the track before.
    void TrackLine() {
        CloseTrack();
        auto name = lex_.Peek();
        if (!name || name->line != line_) return Fail("track needs a name");
        lex_.Next();
        tune_.tracks.push_back(TuneTrack{.name = std::string(name->text)});
        // Points into the tracks vector, which the next push_back may move; CloseTrack therefore
        // clears it before another track is added.
        track_ = &tune_.tracks.back();
        tick_ = 0;
        length_ = Tune::kTicksPerQuarter;
        octave_ = 4;
        velocity_ = 90;
        gate_ = 90;
        int channel = -1;
        while (error_.empty()) {
            auto t = lex_.Peek();
            if (!t || t->line != line_) break;
            lex_.Next();
            const std::string_view key = t->text;
            if (key == "drums") {
                channel = 9;
                track_->program = -1;
            } else if (key == "program") {
                auto v = lex_.Peek();
                if (!v || v->line != line_) return Fail("program needs a number or a name");
                lex_.Next();
                auto n = ToInt(v->text);
                const int p = n ? *n : GmProgram(v->text);
                if (p < 0 || p > 127) return Fail("unknown program '", v->text, "'");
                track_->program = p;
            } else if (key == "channel") {
                if (auto v = NumberOnLine(1, 16, "channel")) channel = *v - 1;
            } else if (key == "volume") {
                if (auto v = NumberOnLine(0, 127, "volume")) track_->volume = *v;
            } else if (key == "pan") {
                if (auto v = NumberOnLine(0, 127, "pan")) track_->pan = *v;
            } else if (key == "reverb") {
                if (auto v = NumberOnLine(0, 127, "reverb")) track_->reverb = *v;
            } else if (key == "mod") {
                if (auto v = NumberOnLine(0, 127, "mod")) track_->modulation = *v;
            } else if (key == "gate") {
                if (auto v = NumberOnLine(1, 100, "gate")) gate_ = *v;
            } else {
                return Fail("unknown track setting '", key, "'");
            }
        }
        if (channel < 0) {
            // Automatic channels count up and step over 9, the percussion channel: the ninth such
            // track gets 8, the tenth 10, the fifteenth 15, and the sixteenth fails.
            channel = nextChannel_++;
            if (channel == 9) channel = nextChannel_++;
            if (channel > 15) return Fail("more than 15 melodic tracks");
            if (track_->program < 0) track_->program = 0;
        }
        track_->channel = channel;
    }

    void CloseTrack() {
        if (!track_) return;
        track_->lengthTicks = tick_;
        // A stable sort keeps notes with the same start, such as a chord's, in the order they were
        // written.
        std::stable_sort(track_->notes.begin(), track_->notes.end(),
                         [](const TuneNote& a, const TuneNote& b) { return a.startTick < b.startTick; });
        track_ = nullptr;
    }

    // One word of music.
    void Item(const Token& t) {
        line_ = t.line;
        const std::string_view w = t.text;
        if (w == "|") return BarLine();
        if (w == "(") return Group();
        if (w == ")") return Fail("')' without '('");
        if (w == "[") return Chord();
        if (w == "]") return Fail("']' without '['");
        std::string_view dur;
        const std::string_view head = SplitLength(w, dur);
        // A trailing colon leaves dur empty just as no colon does, so it is tested apart and
        // SetLength can report it. Setting the length before the word is placed makes it apply to
        // this note or rest as well as later ones.
        if (!dur.empty() || w.back() == ':') {
            if (!SetLength(dur)) return;
        }
        if (head == "R" || head == "r") {
            tick_ += length_;
            return;
        }
        if (head.size() > 1 && head[0] == 'v' && std::isdigit(static_cast<unsigned char>(head[1]))) {
            auto v = ToInt(head.substr(1));
            if (!v || *v < 1 || *v > 127) return Fail("velocity '", head, "' must be v1..v127");
            velocity_ = *v;
            return;
        }
        const int key = Key(head);
        if (key < 0) return;
        AddNote(key);
        tick_ += length_;
    }

    static std::string_view SplitLength(std::string_view w, std::string_view& dur) {
        const auto colon = w.find(':');
        if (colon == std::string_view::npos) {
            dur = {};
            return w;
        }
        dur = w.substr(colon + 1);
        return w.substr(0, colon);
    }

    // Sums the parts between '+' signs in ticks, a quarter being 480: "2+8" is 960 + 240 = 1200,
    // "4." is 480 + 240 = 720 and "8t" is 240 * 2 / 3 = 160. length_ changes only when every part
    // is valid.
    bool SetLength(std::string_view dur) {
        if (dur.empty()) {
            Fail("':' needs a length");
            return false;
        }
        int total = 0;
        std::size_t start = 0;
        // The test is <= so that a trailing '+', as in "4+", yields one more, empty part, which is
        // then rejected.
        while (start <= dur.size()) {
            auto plus = dur.find('+', start);
            if (plus == std::string_view::npos) plus = dur.size();
            std::string_view part = dur.substr(start, plus - start);
            int dots = 0;
            bool triplet = false;
            while (!part.empty() && (part.back() == '.' || part.back() == 't')) {
                if (part.back() == '.') ++dots;
                else triplet = true;
                part.remove_suffix(1);
            }
            auto n = ToInt(part);
            if (!n || (*n != 1 && *n != 2 && *n != 4 && *n != 8 && *n != 16 && *n != 32) || dots > 1) {
                Fail("length '", dur, "' is not 1 2 4 8 16 32 with '.', 't' or '+'");
                return false;
            }
            int ticks = 4 * Tune::kTicksPerQuarter / *n;
            if (dots) ticks += ticks / 2;
            if (triplet) ticks = ticks * 2 / 3;
            total += ticks;
            start = plus + 1;
        }
        length_ = total;
        return true;
    }

    // A note name or a percussion name; -1 (and an error) when it is neither.
    int Key(std::string_view w) {
        if (w.empty()) {
            Fail("empty note");
            return -1;
        }
        if (w[0] >= 'A' && w[0] <= 'G') {
            static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
            int semis = kSemis[w[0] - 'A'];
            std::size_t i = 1;
            if (i < w.size() && w[i] == '#') ++semis, ++i;
            else if (i < w.size() && w[i] == 'b') --semis, ++i;
            if (i < w.size()) {
                auto o = ToInt(w.substr(i));
                if (!o || *o < 0 || *o > 9) {
                    Fail("bad octave in note '", w, "'");
                    return -1;
                }
                // The octave sticks for later notes that name none, in chords too: "[C5 E]" puts
                // both in octave 5.
                octave_ = *o;
            }
            // C4 is (4 + 1) * 12 + 0 = 60 and G9 is 127, the highest key, so G#9 fails. An
            // accidental does not change the octave: Cb4 is 59.
            const int key = (octave_ + 1) * 12 + semis;
            if (key < 0 || key > 127) {
                Fail("note '", w, "' is outside the MIDI range");
                return -1;
            }
            return key;
        }
        const int drum = GmDrumKey(w);
        if (drum < 0) Fail("unknown word '", w, "'");
        return drum;
    }

    // The gate shortens only the sound: a quarter at gate 90 sounds 480 * 90 / 100 = 432 ticks.
    // Callers then move tick_ by the full length, and Chord does so after its last note, so its
    // notes share one start. The minimum of 1 matters for a thirty-second at gate 1, where 60 /
    // 100 gives 0.
    void AddNote(int key) {
        const int sounding = std::max(1, length_ * gate_ / 100);
        track_->notes.push_back(TuneNote{tick_, sounding, key, velocity_});
    }

    // Keys are gathered first because the length stands after the ']' and must be set before
    // AddNote uses it. A bad key leaves without adding notes.
    void Chord() {
        std::vector<int> keys;
        while (error_.empty()) {
            auto t = lex_.Next();
            if (!t) return Fail("'[' without ']'");
            line_ = t->line;
            if (t->text == "]") break;
            if (t->text.find(':') != std::string_view::npos)
                return Fail("a length goes after the chord's ']', not on '", t->text, "'");
            const int key = Key(t->text);
            if (key < 0) return;
            keys.push_back(key);
        }
        if (!error_.empty()) return;
        if (keys.empty()) return Fail("empty chord");
        const std::string_view suffix = lex_.Suffix();
        if (!suffix.empty()) {
            if (suffix[0] != ':') return Fail("unexpected '", suffix, "' after ']'");
            if (!SetLength(suffix.substr(1))) return;
        }
        for (int key : keys) AddNote(key);
        tick_ += length_;
    }

    // The words inside are read once, through Item, so groups nest; further rounds are copies of
    // the finished notes, shifted in time. Octave, length and velocity set inside stay in force
    // after the group.
    void Group() {
        const std::size_t firstNote = track_->notes.size();
        const int startTick = tick_;
        while (error_.empty()) {
            auto t = lex_.Next();
            if (!t) return Fail("'(' without ')'");
            if (t->text == ")") break;
            if (t->text == "track" || t->text == "tempo" || t->text == "meter")
                return Fail("'", t->text, "' inside a group");
            Item(*t);
        }
        if (!error_.empty()) return;
        const std::string_view suffix = lex_.Suffix();
        int times = 1;
        if (!suffix.empty()) {
            auto n = suffix[0] == 'x' ? ToInt(suffix.substr(1)) : std::nullopt;
            if (!n || *n < 1 || *n > 256) return Fail("a group ends with ')' or ')xN', not ')", suffix, "'");
            times = *n;
        }
        const int span = tick_ - startTick;
        // Fixed before copying because push_back grows the vector; a live size would make the loop
        // copy its own copies.
        const std::size_t lastNote = track_->notes.size();
        for (int k = 1; k < times; ++k)
            for (std::size_t i = firstNote; i < lastNote; ++i) {
                // Taken by value, as push_back may move the notes while a reference is held.
                TuneNote n = track_->notes[i];
                n.startTick += span * k;
                track_->notes.push_back(n);
            }
        // A group from tick 480 that spans 960, played 3 times, has copies at +960 and +1920 and
        // ends at 480 + 2880 = 3360. Rests count in the span, so silence is repeated too.
        tick_ = startTick + span * times;
    }

    // Checks the position and adds nothing to the tune. In 3/4 a bar is 3 * 480 = 1440 ticks, so a
    // line at tick 1680 reports bar 2, beat 1 + 240 / 480 = 1.5.
    void BarLine() {
        const int beatTicks = 4 * Tune::kTicksPerQuarter / tune_.meterUnit;
        const int barTicks = tune_.meterBeats * beatTicks;
        if (tick_ % barTicks == 0) return;
        const int bar = tick_ / barTicks + 1;
        const double beat = 1.0 + double(tick_ % barTicks) / beatTicks;
        char buf[96];
        std::snprintf(buf, sizeof buf, "bar line inside bar %d (at beat %.3g of %d)", bar, beat, tune_.meterBeats);
        Fail(buf);
    }

    Lexer lex_;
    Tune tune_;
    std::string error_;
    int line_ = 1;
    TuneTrack* track_ = nullptr;
    int nextChannel_ = 0;
    int tick_ = 0;
    int length_ = Tune::kTicksPerQuarter;
    int octave_ = 4;
    int velocity_ = 90;
    int gate_ = 90;
};

}  // namespace

TuneParseResult ParseTune(std::string_view text) { return Parser(text).Run(); }

}  // namespace pi
