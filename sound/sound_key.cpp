#include "sound/sound_key.h"

#include <fmt/format.h>

#include <algorithm>

#include "sound/clip_catalogue.h"
#include "sound/clip_recipes.h"
#include "sound/echo.h"
#include "sound/instrument.h"
#include "sound/music_catalogue.h"
#include "sound/reverb.h"
#include "sound/sequencer.h"
#include "sound/voice.h"

namespace bonbon::sound {

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;
constexpr std::size_t kProbeSamples = 2048;
// Probe notes are cut short: their start shows any change to the instrument.
constexpr double kProbeNoteSeconds = 0.1;

struct Hasher {
    std::uint64_t h = kFnvOffset;
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= kFnvPrime;
        }
    }
    void text(std::string_view s) {
        bytes(s.data(), s.size());
        bytes("\0", 1);
    }
    void number(double v) { text(fmt::format("{}", v)); }
    void samples(const Mono& m, std::size_t limit = kProbeSamples) {
        for (std::size_t i = 0; i < std::min(m.size(), limit); ++i) {
            std::int16_t s = toInt16(m[i]);
            bytes(&s, sizeof s);
        }
    }
    void clip(const PcmClip& c) {
        bytes(c.samples.data(), c.samples.size() * sizeof(std::int16_t));
    }
    std::string hex() const { return fmt::format("{:016x}", h); }
};

void hashTune(Hasher& h, const TuneText& t) {
    h.text(t.name);
    h.number(t.bpm);
    h.number(t.beatsPerBar);
    h.number(t.stepsPerBar);
    for (std::string_view s :
         {t.chords, t.melody, t.counter, t.bass, t.arp, t.kick, t.snare, t.hat, t.shaker}) {
        h.text(s);
    }
    h.number(static_cast<int>(t.lead));
    h.number(static_cast<int>(t.counterVoice));
    h.number(static_cast<int>(t.arpVoice));
}

// One note of every part: enough to show a change to the music's mix.
constexpr TuneText kProbeTune{.name = "probe",
                              .bpm = 240,
                              .chords = "C",
                              .melody = "C5 . . . . . . .",
                              .counter = ". . . . G4 . . .",
                              .bass = "R",
                              .arp = "1",
                              .kick = "x",
                              .snare = "x",
                              .hat = "x",
                              .shaker = "x"};

// The start of one note of every instrument, a tone, a noise burst, and the impulse
// responses of the hall and the echo: any change to the synthesiser shows here.
void hashProbe(Hasher& h) {
    for (int i = 0; i <= static_cast<int>(Instrument::Shaker); ++i) {
        h.samples(
            renderNote({static_cast<Instrument>(i), 523.25, 0.05, 1.0F, 7, kProbeNoteSeconds}));
    }
    Mono layers;
    addTone(layers,
            {.fromHz = 900, .toHz = 300, .glideSeconds = 0.02, .decay = 0.02, .seconds = 0.05});
    addNoise(layers,
             {.fromHz = 800, .toHz = 4000, .sweepSeconds = 0.03, .seconds = 0.05, .seed = 7});
    h.samples(layers);
    Reverb hall({});
    Echo echo({0.01, 0.5, 3000.0});
    Mono impulse(kProbeSamples);
    for (std::size_t i = 0; i < impulse.size(); ++i) {
        float in = i == 0 ? 1.0F : 0.0F;
        float l = 0, r = 0, el = 0, er = 0;
        hall.process(in, in, l, r);
        echo.process(in, in, el, er);
        impulse[i] = l + 0.5F * r + 0.25F * el + 0.125F * er;
    }
    h.samples(impulse);
    // A one-bar song through the sequencer's mix, and a clip through the finishing step.
    auto song = parseTune(kProbeTune);
    if (song) {
        h.clip(toPcm(renderSong(song.value(), -3.0)));
    }
    h.clip(finishClip(layers, {}));
}

}  // namespace

std::string fnv1aHex(const void* data, std::size_t n) {
    Hasher h;
    h.bytes(data, n);
    return h.hex();
}

std::string soundCodeKey() {
    static const std::string key = [] {
        Hasher h;
        h.number(kSoundVersion);
        h.number(kSampleRate);
        for (const ClipRoleInfo& r : clipRoles()) {
            h.text(r.field);
            h.number(r.count);
        }
        for (MusicTrack t : allTracks()) {
            hashTune(h, tuneOf(t));
        }
        hashProbe(h);
        return h.hex();
    }();
    return key;
}

}  // namespace bonbon::sound
