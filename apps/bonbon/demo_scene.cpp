#include "apps/bonbon/demo_scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace bonbon::demo {
namespace {

constexpr float kCell = 0.97499996f;
constexpr int kColumns = 7;
constexpr int kRows = 5;
constexpr float kBoardBottom = -3.2f;
constexpr float kBreathSeconds = 0.6f;
constexpr float kBreathScale = 1.1f;

// The sample board, top row first: digits are ordinary pieces of that colour; r, c, w are
// line (row and column) and wrapped pieces; b the colour bomb; i a piece under ice; p a pepper
// bomb; g a gift; s stone.
constexpr std::array<std::string_view, kRows> kBoard = {
    "1232415", "4w15r62", "21b3i42", "5p612c3", "3145g6s",
};

// The colour of the piece drawn at (col, row) where the picture names no colour.
int colourAt(int col, int row) {
    return 1 + (col * 2 + row * 3) % 6;
}

// The sprites of one board cell, bottom of the stack first.
std::vector<std::string> cellSprites(char code, int col, int row) {
    int c = colourAt(col, row);
    switch (code) {
        case 'r':
            return {fmt::format("piece/row/{0}", c)};
        case 'c':
            return {fmt::format("piece/col/{0}", c)};
        case 'w':
            return {fmt::format("piece/wrap/{0}", c)};
        case 'b':
            return {"piece/delux"};
        case 'i':
            return {fmt::format("piece/base/{0}", c), "blocker/ice/1"};
        case 'p':
            return {fmt::format("piece/pepper/{0}", c)};
        case 'g':
            return {fmt::format("piece/gift/{0}", c)};
        case 's':
            return {"blocker/stone"};
        default:
            return {fmt::format("piece/base/{0}", code - '0')};
    }
}

}  // namespace

void buildDemoScene(Scene& scene, const SpriteAtlas& atlas, Localization& loc) {
    scene.clearColor = Color::rgba8(30, 30, 50);
    Visual& bg = scene.root.createChild("bg");
    bg.setSprite(atlas.find("ui/background"));
    bg.setLocalPosition({0, 0, 10});

    Visual& board = scene.root.createChild("board");
    board.setLocalPosition({-kCell * kColumns / 2, kBoardBottom, 0});
    for (int row = 0; row < kRows; ++row) {
        const std::string_view line = kBoard[static_cast<std::size_t>(kRows - 1 - row)];
        for (int col = 0; col < kColumns; ++col) {
            Vec3 centre{(col + 0.5f) * kCell, (row + 0.5f) * kCell, 0};
            Visual& tile = board.createChild(fmt::format("tile_{0}_{1}", col, row));
            tile.setSprite(atlas.find((col + row) % 2 == 0 ? "board/tile" : "board/tile_alt"));
            tile.setLocalPosition({centre.x, centre.y, 0.5f});
            tile.setScale({kCell, kCell});
            float z = -0.01f;
            for (const std::string& name :
                 cellSprites(line[static_cast<std::size_t>(col)], col, row)) {
                Visual& piece = board.createChild(fmt::format("cell_{0}_{1}_{2}", col, row, name));
                piece.setSprite(atlas.find(name));
                piece.setLocalPosition({centre.x, centre.y, z});
                piece.setTouchable(true);
                z -= 0.01f;
                if (row == kRows - 1) {
                    // The top row breathes, a little later from left to right.
                    scene.tweens.scale(piece, {kBreathScale, kBreathScale}, kBreathSeconds)
                        .delay(0.15f * static_cast<float>(col))
                        .ease(Ease::InOutSine)
                        .loops(-1);
                }
            }
        }
    }

    Visual& title = scene.root.createChild("title");
    title.setLocalPosition({0, 4.6f, -1});
    title.setText("Bonbon Trail", TextStyle{0.9f, Color::rgba8(120, 30, 90), TextAlign::Center});
    Visual& chinese = scene.root.createChild("chinese");
    chinese.setLocalPosition({0, 3.6f, -1});
    chinese.setText("糖果小径", TextStyle{0.7f, Color::rgba8(40, 40, 110), TextAlign::Center});
    Visual& quit = scene.root.createChild("quit");
    quit.setLocalPosition({0, -5.2f, -1});
    loc.setTerm(quit, "Sure to quit game");
    quit.text()->style = TextStyle{0.4f, Color::rgba8(60, 40, 110), TextAlign::Center};
    fitDemoScene(scene);
}

void fitDemoScene(Scene& scene) {
    Visual* bg = scene.root.findChild("bg");
    if (bg == nullptr || bg->sprite() == nullptr) {
        return;
    }
    // Cover the whole view, keeping the picture's proportions.
    Vec2 size = bg->sprite()->sizeInUnits();
    float k = std::max(scene.camera.visibleWidth() / size.x, scene.camera.visibleHeight() / size.y);
    bg->setScale({k, k});
    bg->setLocalPosition({scene.camera.position.x, scene.camera.position.y, 10});
}

}  // namespace bonbon::demo
