/*
 * Turns move text into `PlayMove` values, from single numbers up to whole lists. Each level
 * rejects what it cannot read completely, and only the list parser turns that into an error
 * message.
 */
#include "level/play_move.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>

namespace bonbon {
namespace {

std::optional<int> cellNumber(std::string_view t) {
    int v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // `from_chars` stops at the first character it cannot use, so the end check is what rejects
    // "3x" or the "2,3" left over from "1,2,3". A leading plus or space fails as well.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || v < -kMaxMoveCell ||
        v > kMaxMoveCell) {
        return std::nullopt;
    }
    return v;
}

}  // namespace

std::optional<Vector2Int> parseMoveCell(std::string_view s) {
    const auto comma = s.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const auto c = cellNumber(s.substr(0, comma));
    const auto r = cellNumber(s.substr(comma + 1));
    if (!c || !r) {
        return std::nullopt;
    }
    return Vector2Int{*c, *r};
}

std::optional<PlayMove> parseMove(std::string_view s) {
    PlayMove m;
    m.text = std::string(s);
    std::string_view rest = s;
    if (const auto at = s.find('@'); at != std::string_view::npos) {
        const std::string_view prop = s.substr(0, at);
        rest = s.substr(at + 1);
        if (prop == "hammer" || prop == "cross") {
            m.kind = prop == "hammer" ? PlayMove::Kind::Hammer : PlayMove::Kind::Cross;
            const auto cell = parseMoveCell(rest);
            if (!cell) {
                return std::nullopt;
            }
            // Only `from` is used by these two props; `to` keeps its default.
            m.from = *cell;
            return m;
        }
        if (prop != "free") {
            return std::nullopt;
        }
        m.kind = PlayMove::Kind::Free;
    }
    const auto gt = rest.find('>');
    if (gt == std::string_view::npos) {
        return std::nullopt;
    }
    const auto a = parseMoveCell(rest.substr(0, gt));
    const auto b = parseMoveCell(rest.substr(gt + 1));
    // The column and row distances must add up to 1: 2,3>3,3 passes, while 2,3>3,4 gives 2 and
    // 2,3>2,3 gives 0.
    if (!a || !b || std::abs(a->x - b->x) + std::abs(a->y - b->y) != 1) {
        return std::nullopt;
    }
    m.from = *a;
    m.to = *b;
    return m;
}

Result<std::vector<PlayMove>> parseMoves(std::string_view list) {
    std::vector<PlayMove> moves;
    std::size_t start = 0;
    // `start` may equal the size after a trailing `;`, which yields one last empty item; the next
    // step goes past the size and ends the loop.
    while (start <= list.size() && !list.empty()) {
        const auto end = std::min(list.find(';', start), list.size());
        const std::string_view item = list.substr(start, end - start);
        if (!item.empty()) {
            auto m = parseMove(item);
            if (!m) {
                return Error{fmt::format(
                    "move {0} '{1}' is not c,r>c,r (neighbours), hammer@c,r, cross@c,r or "
                    "free@c,r>c,r (columns and rows from -{2} to {2})",
                    moves.size() + 1, item, kMaxMoveCell)};
            }
            moves.push_back(*m);
        }
        start = end + 1;
    }
    return moves;
}

}  // namespace bonbon
