// The music: four tracks, each a seamless loop of at least 30 s with melody, harmony and
// rhythm; and the pattern format they are written in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "sound/clip_catalogue.h"
#include "sound/clip_stats.h"
#include "sound/music_catalogue.h"
#include "sound/sequencer.h"

namespace bonbon::sound {
namespace {

const std::vector<std::pair<MusicTrack, PcmClip>>& rendered() {
    static const auto tracks = [] {
        std::vector<std::pair<MusicTrack, PcmClip>> list;
        for (MusicTrack t : allTracks()) {
            list.emplace_back(t, renderMusic(t));
        }
        return list;
    }();
    return tracks;
}

// A two-bar tune whose last notes ring on past its end.
constexpr TuneText kTiny{
    .name = "tiny",
    .bpm = 120,
    .chords = "C G7",
    .melody = "C5 - E5 - G5 - - - | D5 - - - B4 - - -",
    .bass = "R . 5 .",
    .kick = "x...",
    .lead = Instrument::Bell,
};

TEST(SoundMusic, TrackNames) {
    EXPECT_EQ(trackName(MusicTrack::Map), "bgmMap");
    EXPECT_EQ(trackName(MusicTrack::Level2), "bgmLevel[2]");
    EXPECT_EQ(trackFileName(MusicTrack::Map), "bgmMap.wav");
    EXPECT_EQ(trackFileName(MusicTrack::Level0), "bgmLevel_0.wav");
    EXPECT_EQ(allTracks().size(), 1U + kLevelTracks);
}

TEST(SoundMusic, EveryTuneHasMelodyHarmonyAndRhythm) {
    for (MusicTrack t : allTracks()) {
        SCOPED_TRACE(trackName(t));
        auto song = parseTune(tuneOf(t));
        ASSERT_TRUE(song.ok()) << song.error();
        EXPECT_GE(song.value().lengthSeconds, 30.0);
        std::map<Part, int> notes;
        std::set<int> barsWithMelody;
        double barSeconds = song.value().lengthSeconds / song.value().bars;
        for (const NoteEvent& e : song.value().events) {
            ++notes[e.part];
            if (e.part == Part::Lead) {
                barsWithMelody.insert(static_cast<int>(e.startSeconds / barSeconds));
                // Lead notes stay in a singing range, C4 to C7.
                EXPECT_GE(e.note.hz, 261.0);
                EXPECT_LE(e.note.hz, 2094.0);
            }
        }
        EXPECT_GE(barsWithMelody.size(), static_cast<std::size_t>(song.value().bars) * 3 / 4);
        EXPECT_GT(notes[Part::Pad], 0);
        EXPECT_GT(notes[Part::Bass], 0);
        EXPECT_GT(notes[Part::Arp], 0);
        EXPECT_GT(notes[Part::Kick] + notes[Part::Snare] + notes[Part::Hat] + notes[Part::Shaker],
                  song.value().bars);
    }
}

TEST(SoundMusic, TracksAreLongCleanStereo) {
    for (const auto& [t, clip] : rendered()) {
        SCOPED_TRACE(trackName(t));
        EXPECT_EQ(clip.channels, 2);
        EXPECT_EQ(clip.sampleRate, 44100);
        ClipStats st = measure(clip);
        EXPECT_GE(st.seconds, 30.0);
        EXPECT_LE(st.peakDbfs, -1.0);
        EXPECT_GT(st.rmsDbfs, -30.0) << "too quiet";
        EXPECT_LT(st.dcOffset, 0.001);
    }
}

// The music lies 6 to 8 dB under the effects, so that every move is heard over it: each
// track's loudness over its loop against the median of the effects' loudest moments.
TEST(SoundMusic, MusicSitsUnderTheEffects) {
    std::vector<double> moments;
    for (ClipId id : allClips()) {
        moments.push_back(loudnessOf(renderClip(id)).loudestMomentDb);
    }
    std::nth_element(moments.begin(), moments.begin() + moments.size() / 2, moments.end());
    double effects = moments[moments.size() / 2];
    for (const auto& [t, clip] : rendered()) {
        double under = effects - loudnessOf(clip).wholeDb;
        SCOPED_TRACE(trackName(t));
        EXPECT_GE(under, 6.0);
        EXPECT_LE(under, 8.0);
    }
}

// At the seam the signal goes on as it does anywhere else: the step from the last sample
// to the first is no bigger than the steps around it, and the slope carries on.
void expectSmoothSeam(const PcmClip& clip) {
    ClipStats st = measure(clip);
    EXPECT_LE(st.seamRatio, 1.0);
    std::size_t n = clip.frames();
    int ch = clip.channels;
    for (int c = 0; c < ch; ++c) {
        auto at = [&](std::size_t f) { return static_cast<double>(clip.samples[f * ch + c]); };
        double bend = 0.0;  // the largest second difference near the seam
        for (std::size_t f = 1; f + 1 < kSeamWindow; ++f) {
            bend = std::max(bend, std::abs(at(f + 1) - 2 * at(f) + at(f - 1)));
            bend = std::max(bend, std::abs(at(n - f) - 2 * at(n - f - 1) + at(n - f - 2)));
        }
        double predicted = 2 * at(n - 1) - at(n - 2);
        EXPECT_LE(std::abs(at(0) - predicted), bend + 2.0) << "channel " << c;
    }
}

TEST(SoundMusic, EveryTrackLoopsWithoutAJump) {
    for (const auto& [t, clip] : rendered()) {
        SCOPED_TRACE(trackName(t));
        expectSmoothSeam(clip);
    }
}

TEST(SoundMusic, WhatRingsPastTheEndIsHeardAtTheStart) {
    auto song = parseTune(kTiny);
    ASSERT_TRUE(song.ok()) << song.error();
    Stereo loop = renderSong(song.value(), -3.0);
    ASSERT_EQ(loop.size(), samplesOf(4.0));
    // The first note starts a few milliseconds in; before it, only the tail of the last
    // bar (release and reverb) can sound.
    float before = std::max(std::abs(loop.left[10]), std::abs(loop.right[10]));
    EXPECT_GT(before, 1e-4F);
    PcmClip clip = toPcm(loop);
    expectSmoothSeam(clip);
}

TEST(SoundMusic, RenderingIsDeterministic) {
    auto song = parseTune(kTiny);
    ASSERT_TRUE(song.ok());
    EXPECT_EQ(toPcm(renderSong(song.value(), -3.0)), toPcm(renderSong(song.value(), -3.0)));
    EXPECT_EQ(renderMusic(MusicTrack::Level0), rendered()[1].second);
}

TEST(SoundMusic, TuneFaultsAreNamed) {
    struct Case {
        TuneText tune;
        const char* message;
    };
    auto with = [](auto change) {
        TuneText t = kTiny;
        change(t);
        return t;
    };
    const Case cases[] = {
        {with([](TuneText& t) { t.chords = ""; }), "tiny: no chords"},
        {with([](TuneText& t) { t.chords = "C H"; }), "tiny chords: 'H' is not a chord"},
        {with([](TuneText& t) { t.chords = "C Gdim"; }), "tiny chords: 'Gdim' is not a chord"},
        {with([](TuneText& t) { t.melody = "C5 - - - - - - -"; }),
         "tiny melody: 1 bars, the chords have 2"},
        {with([](TuneText& t) { t.melody = "C5 - - - - - - | C5 - - - - - - -"; }),
         "tiny melody bar 1: 7 steps, not 8"},
        {with([](TuneText& t) { t.melody = "C5 - - - - - - - | C9 - - - - - - -"; }),
         "tiny melody bar 2: 'C9' is not a note, '-' or '.'"},
        {with([](TuneText& t) { t.bass = "R 4 . ."; }),
         "tiny bass: '4' is not a chord degree, '-' or '.'"},
        {with([](TuneText& t) { t.kick = "x.y."; }), "tiny kick: 'y' is not x, o or ."},
        {with([](TuneText& t) { t.kick = "x...|"; }), "tiny kick: an empty bar pattern"},
        {with([](TuneText& t) { t.bpm = 0; }), "tiny: tempo, beats and steps must be positive"},
    };
    for (const Case& c : cases) {
        auto r = parseTune(c.tune);
        ASSERT_FALSE(r.ok()) << c.message;
        EXPECT_EQ(r.error(), c.message);
    }
}

TEST(SoundMusic, NotesHoldAndRestAsWritten) {
    auto song = parseTune(kTiny);
    ASSERT_TRUE(song.ok());
    std::vector<NoteEvent> lead;
    for (const NoteEvent& e : song.value().events) {
        if (e.part == Part::Lead) {
            lead.push_back(e);
        }
    }
    ASSERT_EQ(lead.size(), 5U);
    constexpr double kStep = 0.25;  // an eighth at 120 bpm
    EXPECT_NEAR(lead[0].startSeconds, 0.0, 0.005);
    EXPECT_NEAR(lead[0].note.hz, 523.25, 0.01);                 // C5
    EXPECT_NEAR(lead[0].note.gateSeconds, 1.92 * kStep, 1e-9);  // held one more step
    EXPECT_NEAR(lead[2].startSeconds, 4 * kStep, 0.005);        // G5
    EXPECT_NEAR(lead[2].note.gateSeconds, 3.92 * kStep, 1e-9);
    EXPECT_NEAR(lead[4].note.hz, 493.88, 0.01);  // B4
}

}  // namespace
}  // namespace bonbon::sound
