#include "sound/sequencer.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "sound/echo.h"
#include "sound/filter.h"
#include "sound/noise.h"
#include "sound/oscillator.h"
#include "sound/reverb.h"

namespace bonbon::sound {

namespace {

// --- Reading --------------------------------------------------------------------------------

std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(sep, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) {
            ++i;
        }
        std::size_t start = i;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) == 0) {
            ++i;
        }
        if (i > start) {
            out.push_back(text.substr(start, i - start));
        }
    }
    return out;
}

// Semitone of a note letter with an optional sharp or flat; `used` gets the characters read.
std::optional<int> pitchClass(std::string_view text, std::size_t& used) {
    constexpr std::array<int, 7> kLetters = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') {
        return std::nullopt;
    }
    int pc = kLetters[static_cast<std::size_t>(text[0] - 'A')];
    used = 1;
    if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
        pc += text[1] == '#' ? 1 : -1;
        used = 2;
    }
    return pc;
}

// "C5" → 72, "F#4" → 66, "Bb3" → 58.
std::optional<int> noteNumber(std::string_view token) {
    std::size_t used = 0;
    auto pc = pitchClass(token, used);
    if (!pc || used + 1 != token.size() || token[used] < '0' || token[used] > '8') {
        return std::nullopt;
    }
    return 12 * (token[used] - '0' + 1) + *pc;
}

struct Chord {
    int root = 0;  // pitch class
    std::vector<int> intervals;
};

std::optional<Chord> parseChord(std::string_view token) {
    std::size_t used = 0;
    auto pc = pitchClass(token, used);
    if (!pc) {
        return std::nullopt;
    }
    std::string_view quality = token.substr(used);
    static const std::array<std::pair<std::string_view, std::vector<int>>, 8> kQualities = {{
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"add9", {0, 4, 7, 14}},
    }};
    for (const auto& [name, intervals] : kQualities) {
        if (name == quality) {
            return Chord{(*pc + 12) % 12, intervals};
        }
    }
    return std::nullopt;
}

// A chord tone by degree (semitones above the root): 1 3 5 7 within the chord, 8 10 12 an
// octave higher. A triad has no seventh: its 7 is the octave, which keeps arpeggios in key.
std::optional<int> chordTone(const Chord& chord, std::string_view degree) {
    auto at = [&](std::size_t i) {
        return i < chord.intervals.size() ? chord.intervals[i] : chord.intervals[0] + 12;
    };
    const std::array<std::pair<std::string_view, int>, 8> kDegrees = {{
        {"1", at(0)},
        {"R", at(0)},
        {"3", at(1)},
        {"5", at(2)},
        {"7", at(3)},
        {"8", at(0) + 12},
        {"10", at(1) + 12},
        {"12", at(2) + 12},
    }};
    for (const auto& [name, semitones] : kDegrees) {
        if (name == degree) {
            return semitones;
        }
    }
    return std::nullopt;
}

// Per-part levels of the mix (velocity scale), in the order of `Part`.
// Balanced on stem levels against the whole mix: lead about -5 dB, bass and arpeggio -8 to
// -11 dB, pads -13 dB, kick -13 dB, snare about -18 dB, hats and shaker about -25 dB.
constexpr std::array<float, 9> kPartVelocity = {0.62F, 0.42F, 0.22F, 0.75F, 0.3F,
                                                0.7F,  1.0F,  0.56F, 0.5F};
// Lowest notes of the ranges the chord parts are voiced in (MIDI).
constexpr int kBassLow = 36;  // C2
constexpr int kArpLow = 60;   // C4
constexpr int kPadLow = 53;   // F3
// Notes start up to this late, and vary in level by this share: played, not typed.
constexpr double kHumanTimeSeconds = 0.004;
constexpr double kHumanLevel = 0.12;
// No note is being held (after a rest, or at the start of a line).
constexpr std::size_t kNothingHeld = static_cast<std::size_t>(-1);
// Legato: held notes overlap the next step by this share of a step.
constexpr double kGateShare = 0.92;

struct Reader {
    const TuneText& tune;
    Song song;
    std::vector<Chord> chords;
    double barSeconds = 0.0;
    Noise human{0x5EED};

    void add(double start, Part part, Instrument inst, double midi, double gate, float velocity) {
        double late = kHumanTimeSeconds * human.unit();
        float level = static_cast<float>(1.0 - kHumanLevel * human.unit());
        auto seed = mixSeed(static_cast<std::uint32_t>(song.events.size()), 0xB0B0U);
        song.events.push_back(
            {start + late, part,
             Note{inst, midiToHz(midi), gate,
                  velocity * level * kPartVelocity[static_cast<int>(part)], seed}});
    }

    // A voice written step by step (melody, counter).
    Status readVoice(std::string_view line, std::string_view what, Part part, Instrument inst) {
        if (line.empty()) {
            return {};
        }
        auto bars = split(line, '|');
        if (static_cast<int>(bars.size()) != song.bars) {
            return Error{
                fmt::format("{}: {} bars, the chords have {}", what, bars.size(), song.bars)};
        }
        double stepSeconds = barSeconds / tune.stepsPerBar;
        std::size_t open = kNothingHeld;  // index of the note being held
        int step = 0;
        for (std::size_t b = 0; b < bars.size(); ++b) {
            auto tokens = words(bars[b]);
            if (static_cast<int>(tokens.size()) != tune.stepsPerBar) {
                return Error{fmt::format("{} bar {}: {} steps, not {}", what, b + 1, tokens.size(),
                                         tune.stepsPerBar)};
            }
            for (std::string_view t : tokens) {
                if (t == "-") {
                    if (open != kNothingHeld) {
                        song.events[open].note.gateSeconds += stepSeconds;
                    }
                } else if (t == ".") {
                    open = kNothingHeld;
                } else if (auto midi = noteNumber(t)) {
                    add(step * stepSeconds, part, inst, *midi, stepSeconds * kGateShare, 1.0F);
                    open = song.events.size() - 1;
                } else {
                    return Error{
                        fmt::format("{} bar {}: '{}' is not a note, '-' or '.'", what, b + 1, t)};
                }
                ++step;
            }
        }
        return {};
    }

    // A per-bar pattern of chord degrees (bass, arpeggio), cycled over the bars.
    Status readChordPattern(std::string_view line, std::string_view what, Part part,
                            Instrument inst, int low) {
        if (line.empty()) {
            return {};
        }
        auto patterns = split(line, '|');
        for (int b = 0; b < song.bars; ++b) {
            auto tokens = words(patterns[static_cast<std::size_t>(b) % patterns.size()]);
            if (tokens.empty()) {
                return Error{fmt::format("{}: an empty bar pattern", what)};
            }
            const Chord& chord = chords[static_cast<std::size_t>(b)];
            int root = low + (chord.root - low % 12 + 12) % 12;
            double stepSeconds = barSeconds / static_cast<double>(tokens.size());
            std::size_t open = kNothingHeld;
            for (std::size_t s = 0; s < tokens.size(); ++s) {
                std::string_view t = tokens[s];
                if (t == "-") {
                    if (open != kNothingHeld) {
                        song.events[open].note.gateSeconds += stepSeconds;
                    }
                } else if (t == ".") {
                    open = kNothingHeld;
                } else if (auto tone = chordTone(chord, t)) {
                    // The first note of a bar leans a little harder.
                    float accent = s == 0 ? 1.0F : 0.85F;
                    add(b * barSeconds + s * stepSeconds, part, inst, root + *tone,
                        stepSeconds * kGateShare, accent);
                    open = song.events.size() - 1;
                } else {
                    return Error{
                        fmt::format("{}: '{}' is not a chord degree, '-' or '.'", what, t)};
                }
            }
        }
        return {};
    }

    Status readDrums(std::string_view line, std::string_view what, Part part, Instrument inst) {
        if (line.empty()) {
            return {};
        }
        auto patterns = split(line, '|');
        for (int b = 0; b < song.bars; ++b) {
            std::string_view pattern = patterns[static_cast<std::size_t>(b) % patterns.size()];
            if (pattern.empty()) {
                return Error{fmt::format("{}: an empty bar pattern", what)};
            }
            double stepSeconds = barSeconds / static_cast<double>(pattern.size());
            for (std::size_t s = 0; s < pattern.size(); ++s) {
                char c = pattern[s];
                if (c == 'x' || c == 'o') {
                    add(b * barSeconds + s * stepSeconds, part, inst, 60, stepSeconds,
                        c == 'x' ? 1.0F : 0.55F);
                } else if (c != '.') {
                    return Error{fmt::format("{}: '{}' is not x, o or .", what, c)};
                }
            }
        }
        return {};
    }

    // Pads hold each chord, one note per chord tone, tied over repeated bars.
    void addPads() {
        int b = 0;
        while (b < song.bars) {
            int end = b + 1;
            while (end < song.bars && chords[end].root == chords[b].root &&
                   chords[end].intervals == chords[b].intervals) {
                ++end;
            }
            for (int interval : chords[static_cast<std::size_t>(b)].intervals) {
                int midi = kPadLow + ((chords[b].root + interval - kPadLow) % 12 + 12) % 12;
                add(b * barSeconds, Part::Pad, Instrument::Pad, midi, (end - b) * barSeconds, 1.0F);
            }
            b = end;
        }
    }
};

// --- Mixing -----------------------------------------------------------------------------------

struct PartMix {
    float pan;     // -1 left .. 1 right
    float reverb;  // send to the hall
    float echo;    // send to the echo
};

constexpr std::array<PartMix, 9> kPartMix = {{
    {0.0F, 0.25F, 0.3F},   // Lead
    {-0.35F, 0.3F, 0.0F},  // Counter
    {0.0F, 0.35F, 0.0F},   // Pad (spread by alternating pans below)
    {0.0F, 0.05F, 0.0F},   // Bass
    {0.35F, 0.3F, 0.15F},  // Arp
    {0.0F, 0.04F, 0.0F},   // Kick
    {-0.1F, 0.2F, 0.0F},   // Snare
    {0.25F, 0.1F, 0.0F},   // Hat
    {-0.3F, 0.15F, 0.0F},  // Shaker
}};
constexpr float kPadSpread = 0.45F;

// The lead's echo falls a dotted eighth behind it.
constexpr double kEchoBeats = 0.75;
constexpr double kEchoFeedback = 0.35;
constexpr double kEchoDampingHz = 3200.0;
constexpr float kEchoLevel = 0.5F;     // echoes in the mix
constexpr float kEchoIntoHall = 0.3F;  // echoes sent on to the hall
constexpr ReverbSettings kHall{2.2, 5500.0, 0.02};
// Everything that can ring on past the loop's end is rendered within this much time.
constexpr double kTailSeconds = 6.0;

}  // namespace

Result<Song> parseTune(const TuneText& tune) {
    Reader reader{tune, {}, {}};
    auto chordTokens = words(tune.chords);
    if (chordTokens.empty()) {
        return Error{fmt::format("{}: no chords", tune.name)};
    }
    for (std::string_view t : chordTokens) {
        auto chord = parseChord(t);
        if (!chord) {
            return Error{fmt::format("{} chords: '{}' is not a chord", tune.name, t)};
        }
        reader.chords.push_back(*chord);
    }
    if (tune.bpm <= 0.0 || tune.beatsPerBar <= 0 || tune.stepsPerBar <= 0) {
        return Error{fmt::format("{}: tempo, beats and steps must be positive", tune.name)};
    }
    reader.song.bars = static_cast<int>(reader.chords.size());
    reader.barSeconds = 60.0 / tune.bpm * tune.beatsPerBar;
    reader.song.lengthSeconds = reader.barSeconds * reader.song.bars;
    reader.song.beatSeconds = 60.0 / tune.bpm;

    for (Status s :
         {reader.readVoice(tune.melody, "melody", Part::Lead, tune.lead),
          reader.readVoice(tune.counter, "counter", Part::Counter, tune.counterVoice),
          reader.readChordPattern(tune.bass, "bass", Part::Bass, Instrument::Bass, kBassLow),
          reader.readChordPattern(tune.arp, "arp", Part::Arp, tune.arpVoice, kArpLow),
          reader.readDrums(tune.kick, "kick", Part::Kick, Instrument::Kick),
          reader.readDrums(tune.snare, "snare", Part::Snare, Instrument::Snare),
          reader.readDrums(tune.hat, "hat", Part::Hat, Instrument::Hat),
          reader.readDrums(tune.shaker, "shaker", Part::Shaker, Instrument::Shaker)}) {
        if (!s) {
            return Error{fmt::format("{} {}", tune.name, s.error())};
        }
    }
    reader.addPads();
    return std::move(reader.song);
}

// 1. Every note rendered and panned into the dry mix, with sends to the echo and the hall.
// 2. The echo (its output also feeds the hall) and the hall, added to the mix.
// 3. DC removed, then everything past the loop's end folded onto its start.
// 4. The peak set.
Stereo renderSong(const Song& song, double peakDb) {
    std::size_t loop = samplesOf(song.lengthSeconds);
    std::size_t total = loop + samplesOf(kTailSeconds);
    Stereo mix;
    mix.resize(total);
    Mono hallSend(total, 0.0F);
    Mono echoSend(total, 0.0F);
    int padCount = 0;
    for (const NoteEvent& e : song.events) {
        Mono voice = renderNote(e.note);
        const PartMix& pm = kPartMix[static_cast<int>(e.part)];
        float pan = pm.pan;
        if (e.part == Part::Pad) {
            pan = (padCount++ % 2 == 0) ? -kPadSpread : kPadSpread;
        }
        // Constant-power pan.
        double angle = (pan + 1.0) * 0.25 * std::numbers::pi;
        auto gl = static_cast<float>(std::cos(angle) * std::numbers::sqrt2);
        auto gr = static_cast<float>(std::sin(angle) * std::numbers::sqrt2);
        std::size_t at = samplesOf(e.startSeconds);
        std::size_t n = std::min(voice.size(), total - std::min(total, at));
        for (std::size_t i = 0; i < n; ++i) {
            float s = voice[i];
            mix.left[at + i] += s * gl;
            mix.right[at + i] += s * gr;
            hallSend[at + i] += s * pm.reverb;
            echoSend[at + i] += s * pm.echo;
        }
    }
    Echo echo({song.beatSeconds * kEchoBeats, kEchoFeedback, kEchoDampingHz});
    Reverb hall(kHall);
    DcBlocker dcLeft;
    DcBlocker dcRight;
    for (std::size_t i = 0; i < total; ++i) {
        float el = 0.0F;
        float er = 0.0F;
        echo.process(echoSend[i], echoSend[i], el, er);
        float hl = 0.0F;
        float hr = 0.0F;
        float send = hallSend[i] + kEchoIntoHall * (el + er);
        hall.process(send, send, hl, hr);
        mix.left[i] = dcLeft.process(mix.left[i] + kEchoLevel * el + hl);
        mix.right[i] = dcRight.process(mix.right[i] + kEchoLevel * er + hr);
    }
    for (std::size_t i = loop; i < total; ++i) {
        mix.left[i - loop] += mix.left[i];
        mix.right[i - loop] += mix.right[i];
    }
    mix.left.resize(loop);
    mix.right.resize(loop);
    scaleToPeak(mix, peakDb);
    return mix;
}

}  // namespace bonbon::sound
