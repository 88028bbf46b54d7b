// The level screen in the window: a restart in the middle of a sweep or of a colour bomb's
// emission leaves nothing of the run before on screen, and every pooled visual is either
// shown or back in the pool, once.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "base/log.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "game/level_launch.h"
#include "shell/level_screen_window.h"
#include "shell/scripted_play.h"
#include "tests/view/view_harness.h"
#include "view/sound_manager.h"

namespace bonbon {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string levelFile(const char* name) {
    return std::string(BONBON_TEST_DIR) + "/levels/" + name;
}

struct Screen {
    Screen() : sound(nullptr, cosmetic) { scene.fitScreen(540, 960); }
    void start(const LaunchedLevel& level) { ASSERT_TRUE(screen.start(level)); }
    // One frame of the window: the level's frame with `input`, then the scene's animation.
    void frame(const Input& input) {
        screen.frame(kFrame, input);
        scene.update(kFrame);
    }

    Scene scene;
    SpriteAtlas atlas;
    StdPlatformRandom cosmetic{21};
    SoundManager sound;
    WindowLevelScreen screen{scene, atlas, sound, 4, cosmetic};
};

// Every visual in the board's layers belongs to the level as it now is: a tile or marker of
// its board, or the visual of one of its pieces.
std::string strayVisuals(WindowLevelScreen& s) {
    std::set<const Visual*> pieces;
    for (Grid* g : s.logic.ctx.gridSequence) {
        for (Element* e : g->elements) {
            if (const Visual* v = s.view.visualOf(e->visual)) {
                pieces.insert(v);
            }
        }
    }
    std::string why;
    for (Visual* layer : {s.view.moveLayer, s.view.moveLayerMasked, s.view.moveLayerGate}) {
        for (std::size_t i = 0; i < layer->childCount(); ++i) {
            if (!pieces.contains(&layer->child(i))) {
                why += layer->child(i).name() + " ";
            }
        }
    }
    for (std::size_t i = 0; i < s.view.scoreLayer->childCount(); ++i) {
        why += "effect " + s.view.scoreLayer->child(i).name() + " ";
    }
    return why;
}

TEST(LevelScreen, ARestartMidEffectLeavesNothingOfTheRunBefore) {
    struct Case {
        const char* file;
        const char* move;
        std::function<bool(const WindowLevelScreen&)> midEffect;
    };
    const Case cases[] = {
        {"sweep.json", "3,3>4,3",
         [](const WindowLevelScreen& s) { return s.logic.ctx.triggingSpec > 0; }},
        {"colour_bomb.json", "4,3>3,3",
         [](const WindowLevelScreen& s) {
             return s.view.scoreLayer->childCount() > 3 &&
                    s.logic.ctx.state == LevelStateID::Slashing;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto level = LevelLaunch::file(levelFile(c.file));
        ASSERT_TRUE(level) << level.error();
        Screen s;
        s.start(level.value());
        auto moves = parseMoves(c.move);
        ASSERT_TRUE(moves);
        ScriptedPlay play(s.screen, moves.value(), [](const std::string&) {});
        int frames = 0;
        while (!c.midEffect(s.screen) && frames < 600) {
            s.frame(play.beforeFrame(kFrame));
            play.afterFrame();
            ++frames;
        }
        ASSERT_TRUE(c.midEffect(s.screen)) << "the effect never ran";
        const std::size_t effects = s.screen.view.scoreLayer->childCount();
        EXPECT_GT(effects, 0u);

        log::Capture capture;
        s.start(level.value());
        EXPECT_EQ(strayVisuals(s.screen), "");
        EXPECT_EQ(test::poolMismatch(s.scene), "");
        // Every handle the engine holds is a piece's or a spawner's of the new board.
        int held = 0;
        for (Grid* g : s.screen.logic.ctx.gridSequence) {
            held += g->cannon ? 1 : 0;
            for (Element* e : g->elements) {
                held += e->visual ? 1 : 0;
                EXPECT_NE(s.screen.view.visualOf(e->visual), nullptr);
            }
        }
        EXPECT_EQ(s.screen.view.liveHandles(), held);
        // The new run plays on to a calm board with nothing left behind.
        Input still;
        for (int i = 0; i < 600 && s.screen.logic.ctx.state != LevelStateID::Idle; ++i) {
            s.frame(still);
        }
        for (int i = 0; i < 180; ++i) {
            s.frame(still);
        }
        EXPECT_EQ(s.screen.logic.ctx.state, LevelStateID::Idle);
        EXPECT_EQ(strayVisuals(s.screen), "");
        EXPECT_EQ(test::poolMismatch(s.scene), "");
        for (const auto& line : capture.lines()) {
            EXPECT_NE(line.level, log::Level::Error) << line.text;
        }
    }
}

// The music pauses alone when the level ends (the end's sounds still play) and a new start
// plays a level track again.
TEST(LevelScreen, TheLevelsEndPausesTheMusicAlone) {
    auto level = LevelLaunch::file(levelFile("sweep.json"));
    ASSERT_TRUE(level) << level.error();
    level.value().pristine.moveLimit = 1;
    Screen s;
    std::vector<std::string> music;
    s.sound.listener = [&](std::string_view kind, std::string_view name) {
        if (kind == "music") {
            music.emplace_back(name);
        }
    };
    s.start(level.value());
    ASSERT_EQ(music.size(), 1u);
    EXPECT_FALSE(s.sound.bgmPaused());
    auto moves = parseMoves("3,3>4,3");
    ASSERT_TRUE(moves);
    ScriptedPlay play(s.screen, moves.value(), [](const std::string&) {});
    for (int f = 0; f < 60 * 60 && !s.screen.over(); ++f) {
        s.frame(play.beforeFrame(kFrame));
        play.afterFrame();
    }
    ASSERT_TRUE(s.screen.over());
    EXPECT_TRUE(s.sound.bgmPaused());
    EXPECT_TRUE(s.sound.soundOn());
    s.start(level.value());
    EXPECT_FALSE(s.sound.bgmPaused());
    EXPECT_EQ(music.size(), 2u);
}

// A mouse drag as the window delivers it (down, movement over a few frames, up, each an event
// of the platform's input) swaps the two pieces.
TEST(LevelScreen, AMouseDragSwapsThePieces) {
    auto level = LevelLaunch::file(levelFile("sweep.json"));
    ASSERT_TRUE(level) << level.error();
    Screen s;
    s.start(level.value());
    Input mouse;
    auto step = [&](const std::function<void()>& events) {
        mouse.beginFrame();
        events();
        mouse.endFrame(kFrame);
        s.frame(mouse);
    };
    for (int i = 0; i < 600 && s.screen.logic.ctx.state != LevelStateID::Idle; ++i) {
        step([] {});
    }
    ASSERT_EQ(s.screen.logic.ctx.state, LevelStateID::Idle);
    const LevelContext& c = s.screen.logic.ctx;
    auto centre = [&](int col, int row) {
        const Vec3 board = s.screen.view.gridLayer->position();
        return s.scene.camera.sceneToScreen(
            {board.x + (col + 0.5f) * c.CellWidth, board.y + (row + 0.5f) * c.CellWidth});
    };
    const Vec2 a = centre(3, 3), b = centre(4, 3);
    step([&] { mouse.press(0, a); });
    for (int i = 1; i <= 6; ++i) {
        step([&] { mouse.move(0, a + (b - a) * (static_cast<float>(i) / 6)); });
    }
    step([&] { mouse.release(0, b); });
    for (int i = 0; i < 600 && c.state != LevelStateID::Idle; ++i) {
        step([] {});
    }
    EXPECT_EQ(c.moveCount, 1);
    EXPECT_GT(c.score, 0);
}

}  // namespace
}  // namespace bonbon
