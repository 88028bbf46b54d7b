#include "art/board_sample.h"

#include <cairo.h>
#include <fmt/format.h>

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "art/atlas_builder.h"
#include "art/draw_kit.h"
#include "art/sprite_catalogue.h"

namespace bonbon::art {

namespace {

constexpr int kCols = 9, kRows = 9;
constexpr double kFrame = 12;  // pixels at density 1, as "board/edge/*"
constexpr double kMarginCells = 1.2;

// Top row first. A token is a colour letter (r heart, o oval, y star, g cushion, b drop,
// p diamond) with an optional kind: - row, | column, W wrapped, X primed wrapped, F fish,
// K key, G gift, L lucky, P pepper, C chameleon, T time piece; or a whole-cell code: ** colour
// bomb, cc coconut, d0/d1/d2 ingredient, CH chocolate, ST stone, LI licorice, MB multi-layer
// block, FO fountain, FL flower, MU mulock, CK cake (top left of its 2 × 2), ck (rest of the
// cake), .. hole. A leading i or I puts one or two layers of ice under it; a trailing @ a lock.
constexpr std::array<std::string_view, kRows> kBoard = {
    ".. r o y g b p r ..",    "g r- b o| y p rW g b",   "b y ** r g CK ck o y",
    "ir ib g rP b ck ck p r", "o p@ y b FL r g bX g",   "Ig g rC o p y MB y o",
    "y b r yT ST LI o rF p",  "p g o gK b@ d0 pG yL r", ".. b CH CH FO cc r d1 ..",
};

struct Cell {
    std::string token;
    int ice = 0;
    bool lock = false;
    bool exists() const { return token != ".."; }
};

std::vector<std::vector<Cell>> parseBoard() {
    std::vector<std::vector<Cell>> rows;
    for (auto line : kBoard) {
        std::vector<Cell> row;
        size_t at = 0;
        while (at < line.size()) {
            size_t end = line.find(' ', at);
            std::string tok(
                line.substr(at, end == std::string_view::npos ? line.size() - at : end - at));
            at = end == std::string_view::npos ? line.size() : end + 1;
            Cell c;
            if (tok.size() > 1 && (tok[0] == 'i' || tok[0] == 'I')) {
                c.ice = tok[0] == 'i' ? 1 : 2;
                tok.erase(0, 1);
            }
            if (!tok.empty() && tok.back() == '@') {
                c.lock = true;
                tok.pop_back();
            }
            c.token = tok;
            row.push_back(c);
        }
        rows.push_back(row);
    }
    return rows;
}

int colourOf(char letter) {
    constexpr std::string_view kLetters = "roygbp";
    auto at = kLetters.find(letter);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// The sprites of one cell's piece, bottom first (overlays after the piece).
std::vector<std::string> pieceSprites(const std::string& t) {
    static const std::array<std::pair<std::string_view, std::string_view>, 11> whole = {{
        {"**", "piece/delux"},
        {"cc", "piece/coconut"},
        {"CH", "blocker/choco"},
        {"ST", "blocker/stone"},
        {"LI", "blocker/licorice"},
        {"MB", "blocker/multi"},
        {"FO", "blocker/choco_fountain"},
        {"FL", "blocker/flower/3"},
        {"MU", "blocker/mulock/2"},
        {"d0", "piece/drop/0"},
        {"d1", "piece/drop/1"},
    }};
    for (auto [code, name] : whole) {
        if (t == code) {
            std::vector<std::string> out{std::string(name)};
            if (t == "MB") {
                out.push_back("blocker/multi_leaf/3");
            }
            return out;
        }
    }
    int c = colourOf(t[0]);
    if (c == 0) {
        return {};
    }
    char kind = t.size() > 1 ? t[1] : ' ';
    switch (kind) {
        case '-':
            return {fmt::format("piece/row/{0}", c)};
        case '|':
            return {fmt::format("piece/col/{0}", c)};
        case 'W':
            return {fmt::format("piece/wrap/{0}", c)};
        case 'X':
            return {"fx/wrap_glow", fmt::format("piece/wrap2/{0}", c)};
        case 'F':
            return {fmt::format("piece/fish/{0}", c)};
        case 'K':
            return {fmt::format("piece/key/{0}", c)};
        case 'G':
            return {fmt::format("piece/gift/{0}", c)};
        case 'L':
            return {fmt::format("piece/gift/{0}", c), "piece/lucky_star"};
        case 'P':
            return {fmt::format("piece/pepper/{0}", c), "piece/pepper_warning"};
        case 'C':
            return {fmt::format("piece/base/{0}", c),
                    fmt::format("piece/wheel/{0}", c % kColourCount + 1)};
        case 'T':
            return {fmt::format("piece/base/{0}", c), "piece/plus5"};
        default:
            return {fmt::format("piece/base/{0}", c)};
    }
}

}  // namespace

Result<bool> renderBoardSample(const std::filesystem::path& path, double density) {
    auto board = parseBoard();
    const double cell = kCellPixels;
    const double margin = kMarginCells * cell;
    const int width = pixelsAt(static_cast<int>(kCols * cell + 2 * margin), density);
    const int height = pixelsAt(static_cast<int>(kRows * cell + 2 * margin + cell * 1.6), density);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, density, density);
    // The level's screen background, stretched over the sample as the level screen does.
    drawNamed(cr, "ui/background", 0, 0, width / density, height / density);
    auto exists = [&](int col, int row) {
        return col >= 0 && row >= 0 && col < kCols && row < kRows && board[row][col].exists();
    };
    auto cellX = [&](int col) { return margin + col * cell; };
    auto cellY = [&](int row) { return margin + cell * 0.6 + row * cell; };
    // 1. Tiles, checkered.
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            if (exists(col, row)) {
                drawNamed(cr, (row + col) % 2 ? "board/tile_alt" : "board/tile", cellX(col),
                          cellY(row), cell, cell);
            }
        }
    }
    // 2. The frame along the outline: a strip on each open side, a corner where two meet.
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            if (!exists(col, row)) {
                continue;
            }
            double x = cellX(col), y = cellY(row);
            bool up = !exists(col, row - 1), down = !exists(col, row + 1);
            bool left = !exists(col - 1, row), right = !exists(col + 1, row);
            if (up)
                drawNamed(cr, "board/edge/top", x, y - kFrame, cell, kFrame);
            if (down)
                drawNamed(cr, "board/edge/bottom", x, y + cell, cell, kFrame);
            if (left)
                drawNamed(cr, "board/edge/left", x - kFrame, y, kFrame, cell);
            if (right)
                drawNamed(cr, "board/edge/right", x + cell, y, kFrame, cell);
            if (up && left)
                drawNamed(cr, "board/corner/outer/tl", x - kFrame, y - kFrame, kFrame, kFrame);
            if (up && right)
                drawNamed(cr, "board/corner/outer/tr", x + cell, y - kFrame, kFrame, kFrame);
            if (down && right)
                drawNamed(cr, "board/corner/outer/br", x + cell, y + cell, kFrame, kFrame);
            if (down && left)
                drawNamed(cr, "board/corner/outer/bl", x - kFrame, y + cell, kFrame, kFrame);
            // Concave corners: both sides closed but the diagonal open.
            if (!up && !left && !exists(col - 1, row - 1))
                drawNamed(cr, "board/corner/inner/tl", x - kFrame, y - kFrame, kFrame, kFrame);
            if (!up && !right && !exists(col + 1, row - 1))
                drawNamed(cr, "board/corner/inner/tr", x + cell, y - kFrame, kFrame, kFrame);
        }
    }
    // 3. Ice, pieces and blockers, the cake, locks.
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            const Cell& c = board[row][col];
            if (!c.exists()) {
                continue;
            }
            double x = cellX(col), y = cellY(row);
            if (c.ice > 0) {
                drawNamed(cr, fmt::format("blocker/ice/{0}", c.ice), x, y, cell, cell);
            }
            if (c.token == "CK") {
                drawNamed(cr, "blocker/cake", x, y, 2 * cell, 2 * cell);
                // Slices around the centre; part 2 has lost one slice already.
                constexpr double kSlice[8][2] = {{-0.61, 0.25},  {-0.26, 0.64}, {0.25, 0.62},
                                                 {0.61, 0.27},   {0.61, -0.25}, {0.26, -0.63},
                                                 {-0.25, -0.63}, {-0.6, -0.25}};
                for (int k = 0; k < 8; ++k) {
                    if (k == 3) {
                        continue;
                    }
                    double sx = x + cell + kSlice[k][0] * cell / 0.975 - cell * 0.5;
                    double sy = y + cell - kSlice[k][1] * cell / 0.975 - cell * 0.5;
                    drawNamed(cr, fmt::format("blocker/cake_slice/{0}", k), sx, sy, cell, cell);
                }
            }
            for (const auto& name : pieceSprites(c.token)) {
                drawNamed(cr, name, x, y, cell, cell);
            }
            if (c.token.size() > 1 && c.token[1] == 'P') {
                drawNamed(cr, "font/pepper/2", x + cell * 0.5 - 8, y + cell * 0.6 - 11, 16, 22);
            }
            if (c.lock) {
                drawNamed(cr, "blocker/lock", x, y, cell, cell);
            }
        }
    }
    // 4. Spawner clouds over the top row, a basket under an exit, a portal pair, markers.
    for (int col = 1; col < kCols - 1; ++col) {
        drawNamed(cr, col == 4 ? "board/cloud/2" : "board/cloud/0", cellX(col),
                  cellY(0) - cell * 0.9, cell, cell);
    }
    drawNamed(cr, "piece/drop/0", cellX(4) + cell * 0.24, cellY(0) - cell * 0.62, cell * 0.3,
              cell * 0.3);
    drawNamed(cr, "blocker/licorice", cellX(4) + cell * 0.46, cellY(0) - cell * 0.62, cell * 0.3,
              cell * 0.3);
    drawNamed(cr, "board/basket", cellX(7), cellY(kRows - 1) + cell * 0.7, cell, cell);
    drawNamed(cr, "board/portal/0", cellX(0), cellY(3) + cell * 0.62, cell, cell);
    drawNamed(cr, "board/portal/0", cellX(8), cellY(5) - cell * 0.55, cell, cell);
    drawNamed(cr, "board/hint_glow", cellX(2), cellY(4), cell, cell);
    drawNamed(cr, "board/hint_glow", cellX(3), cellY(4), cell, cell);
    drawNamed(cr, "board/select", cellX(5), cellY(5), cell, cell);
    // 5. Effects: a streak, a burst, a score pop-up and a banner above the board.
    drawNamed(cr, "fx/streak", cellX(5), cellY(1) + cell * 0.25, 3 * cell, cell / 2);
    drawNamed(cr, "fx/burst/5", cellX(1) - cell * 0.5, cellY(6) - cell * 0.5, 2 * cell, 2 * cell);
    std::string score = "360";
    for (size_t i = 0; i < score.size(); ++i) {
        drawNamed(cr, fmt::format("font/score/5/{0}", score[i]), cellX(1) + 4 + i * 22.0,
                  cellY(6) + 8, 26, 36);
    }
    drawNamed(cr, "banner/combo/2", margin + (kCols * cell - 360) / 2, cellY(kRows) + cell * 0.3,
              360, 96);
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        return Error{fmt::format("{0}: cannot write the board sample: {1}", path.string(),
                                 cairo_status_to_string(status))};
    }
    return true;
}

}  // namespace bonbon::art
