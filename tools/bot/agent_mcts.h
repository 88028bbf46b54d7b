// The search agent: an open-loop Monte Carlo tree search over swaps. The board after a move
// depends on the refills, so a node of the tree stands for a sequence of swaps, not for a
// board. Each iteration takes a fresh copy of the real level (reseeded: new refills), walks
// down the tree playing at every node a swap chosen by UCT among the swaps that this copy's
// board offers, adds one swap it has not tried there, plays on with a cheap rollout policy up
// to a horizon, and backs the position's value (winning, goal progress, moves saved) up the
// path. The budget counts every simulated move; the swap tried most often is played.
#pragma once

#include <vector>

#include "tools/bot/agent.h"

namespace bonbon::bot {

// How a rollout picks its swaps.
enum class RolloutPolicy {
    Random,  // any swap the board offers
    Light,   // the most promising of a few sampled swaps (chain size, goal cells, specials)
};

// The tuned settings of the search. Measured at budget 200 on 20 ice, ingredient and order
// levels x 10 runs (autoplay --seed 7; win rates, about +-0.04 of noise): exploration
// 0.15 / 0.25 / 0.4 / 0.6 / 1.0 gave 0.48 / 0.52 / 0.57 / 0.53 / 0.51; horizon 2 / 4 / 6
// gave 0.52 / 0.57 / 0.47, and 3 against 4 on two seed sets 0.54 against 0.56; random
// rollouts 0.51 against 0.57 for light ones, 6 samples instead of 3 0.55; no widening 0.46,
// narrower (2, 1.0) 0.52, wider (6, 2.0) 0.49. Greedy: 0.33 on the same runs.
struct MctsParams {
    // UCT's exploration weight, on values scaled to the range seen in this decision.
    double exploration = 0.4;
    // Moves an iteration plays from the real position (tree path and rollout together).
    int horizon = 4;
    RolloutPolicy rollout = RolloutPolicy::Light;
    // Swaps sampled per step of a light rollout.
    int rolloutSamples = 3;
    // Progressive widening: a node that has been through n iterations may have
    // max(widenMin, widenScale * sqrt(n)) children, the most promising swaps first.
    int widenMin = 4;
    double widenScale = 1.5;
};

// ---- the value of a position, in [0, 1] ----
// A win is worth at least this, the rest of the range growing with the moves saved.
constexpr double kWinValue = 0.6;
// Share of the goal progress made since the real position (not won).
constexpr double kProgressShare = 0.45;
// Share of the specials on the board (not won), full at `kSpecialsFull` weighted specials.
constexpr double kSpecialShare = 0.05;
constexpr int kSpecialsFull = 8;

class MctsAgent final : public Agent {
  public:
    MctsAgent(std::uint32_t seed, int budget, MctsParams params = {})
        : Agent(seed), budget_(budget), params_(params) {}
    const PlayMove& choose(const LevelContext& ctx, const std::vector<PlayMove>& legal,
                           LevelFork& fork) override;

  private:
    // One swap tried from a node, with what the iterations through it found.
    struct Edge {
        Vector2Int from;
        Vector2Int to;
        int promise = 0;   // the cheap judgement, orders the untried swaps
        int child = -1;    // node reached, -1 until tried
        int visits = 0;    // iterations through this swap
        int offered = 0;   // iterations that could have taken it at its node
        double total = 0;  // sum of their values
    };
    struct Node {
        std::vector<Edge> edges;
        int visits = 0;
    };
    // What the values of one decision are measured against: the real position.
    struct Reference {
        int goalLeft = 0;
        int score = 0;
        int scoreGoal = 0;  // the next star above the score (score levels)
        int moveLimit = 0;
    };

    // Plays one iteration on `copy`; returns the moves it simulated.
    int iterate(LevelPlayer& copy, int allowance);
    // The edge UCT or widening picks among the swaps `copy` offers at `node`; -1 for none.
    int select(int node, LevelPlayer& copy);
    // A rollout move for `copy`; false when the board offers none.
    bool rolloutMove(LevelPlayer& copy, PlayMove& out);
    double value(const LevelContext& ctx) const;
    int newNode();

    int budget_;
    MctsParams params_;
    std::vector<Node> nodes_;  // the tree of the current decision, node 0 its root
    std::vector<int> path_;    // edge indices along the current iteration, per depth
    std::vector<int> pathNodes_;
    // The root's swaps (edge indices, in scan order), scanned once per decision.
    std::vector<int> rootOffered_;
    bool rootScanned_ = false;
    Reference ref_;
    const ExitMap* exits_ = nullptr;
    double lowest_ = 0;  // range of the values backed up so far in this decision
    double highest_ = 0;
};

}  // namespace bonbon::bot
