/*
 * Turns the state of a game session into one scenario command at a time. next() alternates
 * decisions with `idle`; decide() looks at the topmost dialog first, then at the screen, and
 * leaves the choice of a swap to onLevel() when neither a dialog nor the map is up. An entry is
 * added to results_ when Play is tapped on the enter dialog, and the later steps (result, retry
 * count, fork number) work on the last entry, so that tap has to come first.
 */
#include "apps/lab/ui_bot.h"

#include <fmt/format.h>

#include "game/game_context.h"
#include "level/level_logic.h"
#include "tools/bot/board_view.h"
#include "tools/bot/level_fork.h"
#include "ui/ui_kit.h"

namespace bonbon::lab {

UiBot::UiBot(GameSession& session, int first, int last, bot::AgentKind agent, std::uint32_t seed,
             int attempts, bool continues)
    : session_(&session),
      continues_(continues),
      last_(last),
      attempts_(attempts),
      kind_(agent),
      seed_(seed),
      agent_(bot::makeAgent(agent, seed, bot::kDefaultBudget)),
      current_(first) {}

// Defined here, where level_fork.h is included: destroying the unique_ptr to LevelFork needs the
// complete type.
UiBot::~UiBot() = default;

std::optional<std::string> UiBot::next() {
    // Every command is followed by an `idle`, so the next one sees the game at rest.
    std::optional<std::string> line;
    // Tested before finished_, so the closing Return tap still gets its `idle` before the run
    // ends.
    if (idleNext_) {
        line = "idle";
        idleNext_ = false;
    } else if (finished_) {
        return std::nullopt;
    } else {
        line = decide();
        idleNext_ = line.has_value();
    }
    if (line) {
        script_.push_back(*line);
    }
    return line;
}

// Needs an entry in results_, and reads the level screen while the result dialog is still up,
// before the tap that leaves it is given.
void UiBot::levelEnded(bool won) {
    UiBotLevel& r = results_.back();
    const LevelContext& c = session_->game()->levelScreen().logic.ctx;
    r.won = won;
    r.score = c.score;
    r.stars = session_->game()->levelScreen().logic.getStar();
    r.moves = c.moveCount;
}

std::optional<std::string> UiBot::decide() {
    Game* game = session_->game();
    if (game == nullptr || !game->loadingDone()) {
        return "idle";
    }
    const std::vector<std::string> dialogs = game->ui().dm.openDialogNames();
    const std::string top = dialogs.empty() ? "" : dialogs.back();
    // Taken before current_ is raised below: with last_ = 5 it is false while level 5 is being
    // settled, which ends the run.
    const bool more = current_ < last_;
    if (top == "UIEnterLevel") {
        // The dialog may be showing another level; it is closed, and the map branch then taps the
        // wanted one.
        if (game->ui().enter.level != current_) {
            return "tap UIEnterLevel.close";
        }
        results_.push_back({current_, 0});
        ++results_.back().attempts;
        return "tap UIEnterLevel.btnPlay";
    }
    if (top == "UISuccess") {
        levelEnded(true);
        ++current_;
        if (!more) {
            finished_ = true;
            return "tap UISuccess.btnReturn";
        }
        return "tap UISuccess.btnNext";
    }
    if (top == "UIFailed") {
        levelEnded(false);
        // With attempts_ = 2, the first loss finds 1 attempt, raises it to 2 and retries; the
        // second loss goes back to the map.
        if (results_.back().attempts < attempts_) {
            ++results_.back().attempts;
            return "tap UIFailed.btnRetry";
        }
        ++current_;
        if (!more || current_ > game->record().getOpenMax()) {
            // The next level is not open: the run ends here.
            finished_ = true;
        }
        return "tap UIFailed.btnReturn";
    }
    // When the coins do not reach the price this falls through to the close button below.
    if (top == "UIContinue" && continues_ &&
        game->record().getMoney() >= GameContext::priceContinue) {
        return "tap UIContinue.btnContin";
    }
    if (!top.empty()) {
        // Any other offer or notice (a continue, an advert, the rating): declined.
        return fmt::format("tap {0}.close", top);
    }
    if (game->screen() == Game::Screen::Map) {
        return fmt::format("tap Map.level[{0}]", current_);
    }
    return onLevel();
}

// On the level screen with nothing over it: a move once the level waits for one.
std::optional<std::string> UiBot::onLevel() {
    Game* game = session_->game();
    LevelLogic& logic = game->levelScreen().logic;
    if (logic.ctx.state != LevelStateID::Idle) {
        return "wait 0.1";
    }
    // Numbers the attempt across the run: the second try of the third level gives 302. A changed
    // number means the fork belongs to an earlier attempt and must be replaced.
    const int attempt = static_cast<int>(results_.size()) * 100 + results_.back().attempts;
    if (!fork_ || forkAttempt_ != attempt) {
        fork_ = std::make_unique<bot::LevelFork>(
            *logic.ctx.meta, bot::RunSeeds{seed_}, game->meta().levelIndex,
            std::array<bool, SpecKindCount>{}, PresenterTiming::Instant);
        fork_->adopt(logic);
        forkAttempt_ = attempt;
    }
    const std::vector<PlayMove> legal = bot::legalSwaps(logic);
    if (legal.empty()) {
        return "wait 0.1";
    }
    const PlayMove& m = agent_->choose(logic.ctx, legal, *fork_);
    // The fork adopts the level only once per attempt, so it is told of each swap chosen after
    // that.
    fork_->record(m);
    return fmt::format("swap {0},{1}>{2},{3}", m.from.x, m.from.y, m.to.x, m.to.y);
}

}  // namespace bonbon::lab
