// Sounds of the interface: button clicks, dialogs opening and closing, the success dialog's
// stars, the coin fly-in and a level opening on the map.
#include <array>

#include "sound/clip_recipes.h"
#include "sound/voice.h"

namespace bonbon::sound {

// A short soft tick, quiet enough for every button.
PcmClip clipButtonClick(int /*index*/) {
    Mono m;
    addTone(m, {.fromHz = 1400,
                .toHz = 1100,
                .glideSeconds = 0.01,
                .attack = 0.001,
                .decay = 0.012,
                .seconds = 0.07,
                .gain = 0.8F});
    addTone(m, {.fromHz = 2800,
                .toHz = 2800,
                .attack = 0.001,
                .decay = 0.008,
                .seconds = 0.05,
                .gain = 0.15F});
    addNoise(m, {.mode = FilterMode::Bandpass,
                 .fromHz = 4000,
                 .toHz = 4000,
                 .q = 1.0,
                 .attack = 0.001,
                 .decay = 0.004,
                 .seconds = 0.02,
                 .gain = 0.25F,
                 .seed = 1600});
    return finishClip(std::move(m),
                      {.seconds = 0.08, .peakDb = -6.0, .room = 0.0, .fadeSeconds = 0.02});
}

// A dialog opens: a rising breath and an upward fifth; closing mirrors it downwards.
PcmClip clipDialogOpen(int /*index*/) {
    Mono m;
    addNoise(m, {.mode = FilterMode::Bandpass,
                 .fromHz = 500,
                 .toHz = 2500,
                 .sweepSeconds = 0.2,
                 .q = 1.2,
                 .attack = 0.06,
                 .decay = 0.1,
                 .seconds = 0.28,
                 .gain = 0.4F,
                 .seed = 1700});
    addNote(m, 0.08, noteOf(Instrument::Bell, 84, 0.1, 0.6F, 1701));  // C6
    addNote(m, 0.16, noteOf(Instrument::Bell, 91, 0.1, 0.5F, 1702));  // G6
    return finishClip(std::move(m), {.seconds = 0.6, .peakDb = -6.0, .fadeSeconds = 0.25});
}

PcmClip clipDialogClose(int /*index*/) {
    Mono m;
    addNoise(m, {.mode = FilterMode::Bandpass,
                 .fromHz = 2500,
                 .toHz = 500,
                 .sweepSeconds = 0.2,
                 .q = 1.2,
                 .attack = 0.03,
                 .decay = 0.1,
                 .seconds = 0.25,
                 .gain = 0.4F,
                 .seed = 1710});
    addNote(m, 0.04, noteOf(Instrument::Bell, 91, 0.1, 0.5F, 1711));  // G6
    addNote(m, 0.12, noteOf(Instrument::Bell, 84, 0.1, 0.5F, 1712));  // C6
    return finishClip(std::move(m), {.seconds = 0.5, .peakDb = -6.0, .fadeSeconds = 0.2});
}

// A star lands: a bright bell with glockenspiel on top and a trembling shimmer.
PcmClip clipStar(int /*index*/) {
    Mono m;
    addNote(m, 0.0, noteOf(Instrument::Bell, 88, 0.3, 0.8F, 1800));    // E6
    addNote(m, 0.0, noteOf(Instrument::Glock, 100, 0.2, 0.4F, 1801));  // E7
    addTone(m, {.fromHz = 2637,
                .toHz = 2637,
                .attack = 0.05,
                .decay = 0.25,
                .seconds = 0.8,
                .gain = 0.08F,
                .vibratoHz = 7,
                .vibratoDepth = 0.01});
    addNoise(m, {.mode = FilterMode::Highpass,
                 .fromHz = 7000,
                 .toHz = 7000,
                 .q = 0.7,
                 .attack = 0.01,
                 .decay = 0.2,
                 .seconds = 0.6,
                 .gain = 0.1F,
                 .seed = 1802});
    return finishClip(std::move(m), {.seconds = 1.0, .peakDb = -4.0, .fadeSeconds = 0.35});
}

// Coins: two quick bright notes a fourth apart.
PcmClip clipCoin(int /*index*/) {
    Mono m;
    addNote(m, 0.0, noteOf(Instrument::Glock, 95, 0.07, 0.6F, 1900));  // B6
    addTone(m, {.wave = Waveform::Triangle,
                .fromHz = 1975.5,
                .toHz = 1975.5,
                .attack = 0.001,
                .decay = 0.05,
                .seconds = 0.08,
                .gain = 0.15F});
    addNote(m, 0.08, noteOf(Instrument::Glock, 100, 0.2, 0.8F, 1901));  // E7
    addTone(m, {.at = 0.08,
                .wave = Waveform::Triangle,
                .fromHz = 2637,
                .toHz = 2637,
                .attack = 0.001,
                .decay = 0.2,
                .seconds = 0.45,
                .gain = 0.12F});
    return finishClip(std::move(m), {.seconds = 0.6, .peakDb = -5.0, .fadeSeconds = 0.25});
}

// A level opens on the map: a soft chord swells under a rising sparkle.
PcmClip clipLevelOpen(int /*index*/) {
    Mono m;
    addNote(m, 0.0, noteOf(Instrument::Pad, 72, 0.6, 0.5F, 2000));       // C5
    addNote(m, 0.0, noteOf(Instrument::Pad, 79, 0.6, 0.4F, 2001));       // G5
    constexpr std::array<double, 6> kRise = {84, 88, 91, 96, 100, 103};  // C6 .. G7
    for (std::size_t i = 0; i < kRise.size(); ++i) {
        addNote(m, 0.1 + 0.06 * i, noteOf(Instrument::Glock, kRise[i], 0.1, 0.5F, 2010 + i));
    }
    addNoise(m, {.mode = FilterMode::Highpass,
                 .fromHz = 3000,
                 .toHz = 9000,
                 .sweepSeconds = 0.6,
                 .q = 0.7,
                 .attack = 0.2,
                 .decay = 0.3,
                 .seconds = 1.0,
                 .gain = 0.12F,
                 .seed = 2020});
    return finishClip(std::move(m), {.seconds = 1.4, .peakDb = -4.0, .fadeSeconds = 0.45});
}

}  // namespace bonbon::sound
