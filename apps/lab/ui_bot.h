// The bot playing through the real screens: it looks at the game as a player would (which
// screen and dialog are up, the board when the level waits for a move) and answers with the
// scenario command a player's finger would give: the level's node on the map, Play, a swap the
// agent chose, Next after a win, a continue when it may buy one, Retry after a loss (then
// Return), the close button of any other offer; each followed by `idle`.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/game_session.h"
#include "tools/bot/agent.h"

namespace bonbon::lab {

struct UiBotLevel {
    int level = 0;
    int attempts = 0;
    bool won = false;
    int score = 0;
    int stars = 0;
    int moves = 0;
};

class UiBot {
  public:
    // Plays levels `first` to `last` in order, each at most `attempts` times; with
    // `continues`, buys a continue whenever the coins allow.
    UiBot(GameSession& session, int first, int last, bot::AgentKind agent, std::uint32_t seed,
          int attempts, bool continues = false);
    ~UiBot();

    // The next command, none once every level has been played (or the next is not open).
    std::optional<std::string> next();
    const std::vector<UiBotLevel>& results() const { return results_; }
    // Every command given so far, one a line (a script that replays the run).
    const std::vector<std::string>& script() const { return script_; }

  private:
    std::optional<std::string> decide();
    std::optional<std::string> onLevel();
    void levelEnded(bool won);

    GameSession* session_;
    bool continues_;
    int last_;
    int attempts_;
    bot::AgentKind kind_;
    std::uint32_t seed_;
    std::unique_ptr<bot::Agent> agent_;
    std::unique_ptr<bot::LevelFork> fork_;
    int forkAttempt_ = -1;
    int current_;
    std::vector<UiBotLevel> results_;
    std::vector<std::string> script_;
    bool idleNext_ = false;
    bool finished_ = false;
};

}  // namespace bonbon::lab
