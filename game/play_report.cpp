/*
 * Turns the state of a level into the JSON of a scripted play: the board, a line for each move and
 * the closing result. The functions only read the context, and the ordered JSON type keeps keys as
 * inserted, so the order of the assignments is the order in the output.
 */
#include "game/play_report.h"

#include <string>

#include "engine/element.h"
#include "engine/grid.h"
#include "level/level_logic.h"
#include "level/state_hash.h"

namespace bonbon {

nlohmann::ordered_json boardJson(const LevelContext& ctx) {
    auto cells = nlohmann::ordered_json::array();
    for (const Grid* g : ctx.gridSequence) {
        auto stack = nlohmann::ordered_json::array();
        for (const Element* e : g->elements) {
            // A braced list of three values becomes a JSON array; only a list of pairs led by
            // strings would become an object.
            stack.push_back({e->type, e->color, e->slashCount});
        }
        cells.push_back({g->col, g->row, stack});
    }
    return cells;
}

nlohmann::ordered_json moveLine(const LevelContext& ctx, int move, std::string_view input,
                                bool accepted) {
    nlohmann::ordered_json line;
    line["move"] = move;
    line["input"] = std::string(input);
    line["accepted"] = accepted;
    line["score"] = ctx.score;
    line["moveCount"] = ctx.moveCount;
    line["state"] = std::string(levelStateName(ctx.state));
    return line;
}

nlohmann::ordered_json resultLine(const LevelContext& ctx, int stars) {
    nlohmann::ordered_json last;
    // The end code is read only once the state is no longer Idle.
    last["result"] =
        std::string(ctx.state == LevelStateID::Idle ? "None" : overCodeName(ctx.overCode));
    last["score"] = ctx.score;
    last["stars"] = stars;
    last["moveCount"] = ctx.moveCount;
    last["targetsTotal"] = ctx.targetsTotal;
    last["targetsNow"] = ctx.targetsNow;
    last["hash"] = stateHash(ctx);
    return last;
}

}  // namespace bonbon
