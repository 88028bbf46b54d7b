#include "tools/bot/agent_mcts.h"

#include <algorithm>
#include <cmath>

namespace bonbon::bot {

namespace {

// Values closer than this count as one (no range to scale by yet).
constexpr double kValueEpsilon = 1e-9;

bool sameSwap(Vector2Int from, Vector2Int to, const PlayMove& m) {
    return m.from == from && m.to == to;
}

// The next star threshold above `score`, or twice the last one when all are reached.
int nextStar(const LevelMeta& meta, int score) {
    for (const int t : meta.scoreTargets) {
        if (t > score) {
            return t;
        }
    }
    return meta.scoreTargets.empty() ? score + 1 : 2 * std::max(meta.scoreTargets.back(), score);
}

}  // namespace

int MctsAgent::newNode() {
    nodes_.emplace_back();
    return static_cast<int>(nodes_.size()) - 1;
}

// A won position is worth `kWinValue` and more the more moves it saved; a lost one nothing;
// otherwise the goal progress since the real position (score progress on score levels) and
// a little for the specials left on the board.
double MctsAgent::value(const LevelContext& ctx) const {
    const Standing s = standing(ctx, *exits_);
    if (s.won) {
        const double saved =
            ref_.moveLimit > 0 ? static_cast<double>(movesLeft(ctx)) / ref_.moveLimit : 0.0;
        return kWinValue + (1.0 - kWinValue) * std::clamp(saved, 0.0, 1.0);
    }
    if (!s.alive) {
        return 0.0;
    }
    double progress = 0.0;
    if (ref_.goalLeft > 0) {
        progress = static_cast<double>(ref_.goalLeft + s.goal) / ref_.goalLeft;
    } else if (ref_.scoreGoal > ref_.score) {
        progress = static_cast<double>(s.score - ref_.score) / (ref_.scoreGoal - ref_.score);
    }
    const double specials = std::min(1.0, static_cast<double>(s.specials) / kSpecialsFull);
    return kProgressShare * std::clamp(progress, 0.0, 1.0) + kSpecialShare * specials;
}

// The edges of `node` for the swaps this copy's board offers (new swaps are added untried),
// then: the most promising untried one within the node's width, else the best by UCT on
// values scaled to the range seen so far.
int MctsAgent::select(int node, LevelPlayer& copy) {
    std::vector<int> offered;
    if (node == 0 && rootScanned_) {
        // Every iteration starts from a copy of the same real position: its swaps are the
        // ones the first iteration found.
        offered = rootOffered_;
    } else {
        const SwapPromise promise(copy.ctx());
        forEachLegalSwap(copy.logic, [&](const PlayMove& m, const std::vector<Element*>& chain) {
            auto& edges = nodes_[static_cast<std::size_t>(node)].edges;
            auto at = std::find_if(edges.begin(), edges.end(),
                                   [&](const Edge& e) { return e.from == m.from && e.to == m.to; });
            if (at == edges.end()) {
                Edge e;
                e.from = m.from;
                e.to = m.to;
                e.promise = promise.of(chain);
                edges.push_back(e);
                at = edges.end() - 1;
            }
            offered.push_back(static_cast<int>(at - edges.begin()));
        });
        if (node == 0) {
            rootOffered_ = offered;
            rootScanned_ = true;
        }
    }
    if (offered.empty()) {
        return -1;
    }
    Node& n = nodes_[static_cast<std::size_t>(node)];
    // The most promising first; the scan order breaks ties, so the choice is repeatable.
    std::stable_sort(offered.begin(), offered.end(), [&](int a, int b) {
        return n.edges[static_cast<std::size_t>(a)].promise >
               n.edges[static_cast<std::size_t>(b)].promise;
    });
    const auto width = static_cast<std::size_t>(std::max<double>(
        params_.widenMin, params_.widenScale * std::sqrt(static_cast<double>(n.visits))));
    if (offered.size() > width) {
        offered.resize(width);
    }
    for (const int i : offered) {
        ++n.edges[static_cast<std::size_t>(i)].offered;
    }
    for (const int i : offered) {
        if (n.edges[static_cast<std::size_t>(i)].visits == 0) {
            return i;
        }
    }
    const double range = highest_ - lowest_;
    int best = -1;
    double bestScore = 0.0;
    for (const int i : offered) {
        const Edge& e = n.edges[static_cast<std::size_t>(i)];
        const double mean = e.total / e.visits;
        const double q = range > kValueEpsilon ? (mean - lowest_) / range : 0.5;
        const double u = q + params_.exploration *
                                 std::sqrt(std::log(static_cast<double>(e.offered)) / e.visits);
        if (best < 0 || u > bestScore) {
            best = i;
            bestScore = u;
        }
    }
    return best;
}

bool MctsAgent::rolloutMove(LevelPlayer& copy, PlayMove& out) {
    if (params_.rollout == RolloutPolicy::Random) {
        const auto moves = legalSwaps(copy.logic);
        if (moves.empty()) {
            return false;
        }
        out = moves[pick(moves.size())];
        return true;
    }
    const SwapPromise promise(copy.ctx());
    std::vector<std::pair<PlayMove, int>> moves;
    forEachLegalSwap(copy.logic, [&](const PlayMove& m, const std::vector<Element*>& chain) {
        moves.emplace_back(m, promise.of(chain));
    });
    if (moves.empty()) {
        return false;
    }
    std::size_t best = pick(moves.size());
    for (int k = 1; k < params_.rolloutSamples; ++k) {
        const std::size_t i = pick(moves.size());
        if (moves[i].second > moves[best].second) {
            best = i;
        }
    }
    out = moves[best].first;
    return true;
}

// Down the tree while every swap of the node has been tried (one new swap per iteration),
// then the rollout, up to the horizon or the level's end; the value goes to every edge on
// the path.
int MctsAgent::iterate(LevelPlayer& copy, int allowance) {
    int spent = 0;
    int node = 0;
    path_.clear();
    pathNodes_.clear();
    bool inTree = true;
    PlayMove m;
    for (int depth = 0; depth < params_.horizon && spent < allowance; ++depth) {
        if (copy.ctx().state != LevelStateID::Idle) {
            break;
        }
        if (inTree) {
            const int e = select(node, copy);
            if (e < 0) {
                break;
            }
            Edge& edge = nodes_[static_cast<std::size_t>(node)].edges[static_cast<std::size_t>(e)];
            m.from = edge.from;
            m.to = edge.to;
            path_.push_back(e);
            pathNodes_.push_back(node);
            const bool fresh = edge.visits == 0;
            if (edge.child < 0) {
                const int child = newNode();  // may move the edges: look the edge up again
                nodes_[static_cast<std::size_t>(node)].edges[static_cast<std::size_t>(e)].child =
                    child;
            }
            node = nodes_[static_cast<std::size_t>(node)].edges[static_cast<std::size_t>(e)].child;
            inTree = !fresh;
        } else if (!rolloutMove(copy, m)) {
            break;
        }
        copy.play(m);
        copy.settle();
        ++spent;
    }
    const double v = value(copy.ctx());
    lowest_ = std::min(lowest_, v);
    highest_ = std::max(highest_, v);
    ++nodes_[0].visits;
    for (std::size_t k = 0; k < path_.size(); ++k) {
        Node& n = nodes_[static_cast<std::size_t>(pathNodes_[k])];
        Edge& e = n.edges[static_cast<std::size_t>(path_[k])];
        ++e.visits;
        e.total += v;
        if (k > 0) {
            ++n.visits;
        }
    }
    return spent;
}

const PlayMove& MctsAgent::choose(const LevelContext& ctx, const std::vector<PlayMove>& legal,
                                  LevelFork& fork) {
    if (legal.size() == 1) {
        return legal.front();
    }
    const ExitMap exits(ctx);
    exits_ = &exits;
    const Standing root = standing(ctx, exits);
    ref_.goalLeft = -root.goal;
    ref_.score = ctx.score;
    ref_.scoreGoal = ctx.meta != nullptr ? nextStar(*ctx.meta, ctx.score) : 0;
    ref_.moveLimit = ctx.meta != nullptr ? ctx.meta->moveLimit : 0;
    nodes_.clear();
    newNode();
    rootScanned_ = false;
    lowest_ = highest_ = 0.0;
    int spent = 0;
    bool first = true;
    while (spent < budget_) {
        LevelPlayer* copy = fork.fork(nextForkSeeds(), true);
        if (copy == nullptr) {
            break;
        }
        if (first) {
            lowest_ = highest_ = value(copy->ctx());
            first = false;
        }
        const int used = iterate(*copy, budget_ - spent);
        if (used == 0) {
            break;
        }
        spent += used;
    }
    simulated_ += spent;
    exits_ = nullptr;

    // The swap tried most often, the better mean on equal counts; among the offered ones.
    const PlayMove* best = nullptr;
    const Edge* bestEdge = nullptr;
    for (const Edge& e : nodes_[0].edges) {
        if (e.visits == 0) {
            continue;
        }
        const auto at = std::find_if(legal.begin(), legal.end(),
                                     [&](const PlayMove& m) { return sameSwap(e.from, e.to, m); });
        if (at == legal.end()) {
            continue;
        }
        if (bestEdge == nullptr || e.visits > bestEdge->visits ||
            (e.visits == bestEdge->visits &&
             e.total / e.visits > bestEdge->total / bestEdge->visits)) {
            bestEdge = &e;
            best = &*at;
        }
    }
    return best != nullptr ? *best : legal[pick(legal.size())];
}

}  // namespace bonbon::bot
