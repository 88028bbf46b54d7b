// Level descriptions drawn as text, for tests of every layer.
//
// One line per row, top row first; cells separated by blanks; blank lines ignored. A cell:
//   .            a hole
//   -            a cell without pieces
//   r g b y o p  an ordinary piece of colour 1..6;  ?  an ordinary piece of random colour (0)
//   Name         a piece of that type, by its constant's name (Ice, Lock, Drop, MultiBlock...),
//                colour 0
//   r:Name       the same with a colour (r:Row, b:Pepper);  Name*3  with 3 hits left
//   a+b          layers, lowest first: Ice+r (ice under a red piece), g+Lock (a locked green)
//   a trailing ^ makes the cell a spawner, a trailing ! an exit:  r^   Drop!   -^
//
//   auto meta = boardFromText(R"(
//       r^ g^ b^
//       .  Ice+r y
//       g  b  r! )");
//
// Portals, gates and level rules are set on the result directly. Malformed text throws
// std::invalid_argument naming the cell at fault (a test bug, reported by the test runner).
#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/element_type.h"
#include "engine/level_meta.h"

namespace bonbon::test {

// Colour letters in colour order: 'r' is colour 1, 'p' colour 6.
inline constexpr std::string_view kColourLetters = "rgbyop";

inline int colourOfLetter(char c) {
    if (c == '?') {
        return 0;
    }
    auto at = kColourLetters.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at) + 1;
}

namespace detail {

inline ElementMeta layerFromText(std::string_view layer, std::string_view cell) {
    auto fail = [&](std::string_view why) {
        throw std::invalid_argument("board text: cell \"" + std::string(cell) +
                                    "\": " + std::string(why));
    };
    ElementMeta em;
    if (layer.size() == 1) {
        em.color = colourOfLetter(layer[0]);
        if (em.color < 0) {
            fail("unknown colour letter");
        }
        return em;
    }
    if (layer.size() > 2 && layer[1] == ':') {
        em.color = colourOfLetter(layer[0]);
        if (em.color < 0) {
            fail("unknown colour letter");
        }
        layer.remove_prefix(2);
    }
    if (auto star = layer.find('*'); star != std::string_view::npos) {
        try {
            em.slashCount = std::stoi(std::string(layer.substr(star + 1)));
        } catch (const std::exception&) {
            fail("bad hit count after '*'");
        }
        layer = layer.substr(0, star);
    }
    auto type = elementTypeFromName(layer);
    if (!type) {
        fail("unknown piece type \"" + std::string(layer) + "\"");
    }
    em.type = *type;
    return em;
}

}  // namespace detail

// The description drawn by `text`: width and height from the drawing, 6 colours.
inline LevelMeta boardFromText(std::string_view text) {
    std::vector<std::vector<std::string>> rows;  // top row first
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string w; words >> w;) {
            row.push_back(w);
        }
        if (!row.empty()) {
            rows.push_back(std::move(row));
        }
    }
    if (rows.empty()) {
        throw std::invalid_argument("board text: no rows");
    }
    LevelMeta meta;
    meta.width = static_cast<int>(rows[0].size());
    meta.height = static_cast<int>(rows.size());
    meta.createGrids();
    for (int line = 0; line < meta.height; ++line) {
        const auto& words = rows[static_cast<std::size_t>(line)];
        if (static_cast<int>(words.size()) != meta.width) {
            throw std::invalid_argument("board text: row " + std::to_string(line + 1) +
                                        " from the top has " + std::to_string(words.size()) +
                                        " cells, the first has " + std::to_string(meta.width));
        }
        const int row = meta.height - 1 - line;
        for (int col = 0; col < meta.width; ++col) {
            std::string_view cell = words[static_cast<std::size_t>(col)];
            if (cell == ".") {
                continue;
            }
            GridMeta gm;
            gm.col = col;
            gm.row = row;
            while (!cell.empty() && (cell.back() == '^' || cell.back() == '!')) {
                (cell.back() == '^' ? gm.isCannon : gm.isExit) = true;
                cell.remove_suffix(1);
            }
            if (cell != "-") {
                for (std::size_t start = 0; start <= cell.size();) {
                    auto plus = cell.find('+', start);
                    auto end = plus == std::string_view::npos ? cell.size() : plus;
                    gm.elements.push_back(
                        detail::layerFromText(cell.substr(start, end - start), cell));
                    start = end + 1;
                }
            }
            meta.slot(col, row) = std::move(gm);
        }
    }
    return meta;
}

// A `width` x `height` board of ordinary pieces of random colour, spawners on the top row.
inline LevelMeta randomFullBoard(int width, int height) {
    std::string text;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            text += row == 0 ? "?^ " : "? ";
        }
        text += "\n";
    }
    return boardFromText(text);
}

}  // namespace bonbon::test
