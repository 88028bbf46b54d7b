#include "tools/levelgen/builder.h"
#include "engine/level_meta.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "tools/levelgen/heuristic.h"

namespace bonbon::levelgen {
namespace {

using nlohmann::ordered_json;

// Cell codes of the cc1 tile map.
namespace Code {
constexpr int Piece = 2;  // an ordinary piece (with a colour code: preset colour)
constexpr int Ice1 = 3;
constexpr int Ice2 = 4;
constexpr int Spawner = 5;
constexpr int Block = 7;
constexpr int Lock = 8;
constexpr int Exit = 10;
constexpr int Licorice = 17;
constexpr int Pepper = 18;
constexpr int MultiBlock1 = 19;  // 19..23: one to five layers
constexpr int Fountain = 24;
constexpr int Marmalade = 25;
constexpr int EmitBase = 26;
constexpr int EmitDrop = 27;
constexpr int EmitLicorice = 28;
constexpr int EmitPepper = 29;
constexpr int EmitKey = 30;
constexpr int Gift = 32;
constexpr int Chameleon = 33;
constexpr int Cake = 35;
constexpr int Mulock1 = 38;  // 38..42: one to five layers
constexpr int Coconut = 43;
constexpr int Row = 45;
constexpr int Col = 46;
constexpr int Wrap = 47;
constexpr int Fish = 49;
constexpr int Key = 51;
constexpr int Lucky = 52;
constexpr int Choco = 53;
constexpr int Flower = 54;
}  // namespace Code

// Order items in the file's numbering: 1..6 colours (mapped by the reader), then the special
// pieces and pairs.
constexpr std::array<int, 7> kFileItemColour{0, 5, 1, 6, 3, 4, 2};
constexpr int kItemWrap = 7;
constexpr int kItemLine = 8;
constexpr int kItemFirstPair = 10;  // a line with a line; then a line with a wrapped piece

// How much of each feature a level holds, and its spawn settings. "step" is the band's
// difficulty step (easy 0 to tough 3, one more in late episodes).
constexpr double kLateEpisode = 0.5;       // episode difficulty from which steps rise
constexpr double kGoalIceShare = 0.5;      // ice levels: share of cells under ice ...
constexpr double kGoalIcePerStep = 0.1;    // ... growing by this per step
constexpr double kDecorIceShare = 0.12;    // other levels: a small patch
constexpr double kDoubleIceBase = 0.15;    // ice levels: chance of two-layer ice ...
constexpr double kDoubleIcePerStep = 0.1;  // ... growing by this per step
constexpr int kMinGoalIce = 6;
constexpr int kMinDecorIce = 3;
// A person collects two to four pieces of a colour per move: order lines a person can reach
// in the moves a level has.
constexpr int kBaseColourOrder = 30;    // pieces per colour order line ...
constexpr int kColourOrderPerStep = 8;  // ... more per step ...
constexpr int kColourOrderSpread = 15;  // ... and up to this many more at random
constexpr int kBaseIngredients = 2;
// An exit sits at the bottom of a column part at least this many cells tall, so that no
// ingredient leaves the board where it enters it (a one-cell part is spawner and exit at once)
// or after a fall of a cell or two.
constexpr int kMinIngredientFall = 4;
constexpr int kIngredientDensityMin = 3;  // moves between ingredient spawns
constexpr int kIngredientDensitySpread = 4;
constexpr int kLicoriceSpawnMin = 4;  // moves between licorice spawns
// Peppers threaten without walling a level off: at most two on the board, a new one no
// sooner than every ten moves, and a fuse a person can reach across the board in.
constexpr int kPepperSpawnMoves = 10;    // moves between pepper spawns (hard levels)
constexpr int kPepperTurnsEasy = 16;     // pepper countdown on easy levels ...
constexpr int kPepperTurnsPerStep = 2;   // ... shorter by this per step ...
constexpr int kPepperTurnsMin = 10;      // ... never below this
constexpr int kPepperStepsPerExtra = 3;  // one more pepper per this many steps
constexpr int kGiftSpawnMoves = 5;
constexpr int kChameleonSpawnMoves = 4;
constexpr int kKeySpawnMoves = 4;
constexpr int kKeysOnBoard = 2;
constexpr int kMaxMultiLayers = 5;
constexpr int kMaxMulockLayers = 3;
constexpr int kGateLoopMin = 3;  // columns of a conveyor loop
constexpr int kGateLoopMax = 5;
constexpr int kGateAttempts = 8;

// Pieces of its feature on the level that shows it off.
constexpr int kShowcaseCount = 4;

// Difficulty step of a band: easy 0, medium 1, hard 2, tough 3.
int bandStep(const std::string& band) {
    if (band == "medium") {
        return 1;
    }
    if (band == "hard") {
        return 2;
    }
    if (band == "tough") {
        return 3;
    }
    return 0;
}

struct Cell {
    bool exists = false;
    bool spawner = false;
    bool exit = false;
    bool portalEnd = false;
    bool gate = false;
    std::vector<int> outputs;  // "026".. codes after "005"; empty: any request
    int bottom = 0;
    int middle = Code::Piece;
    int top = 0;
};

class Layout {
  public:
    Layout(const DesignTable& table, const LevelPlan& plan)
        : table_(table),
          plan_(plan),
          rng_(plan.seed ^ 0x9e3779b9u),
          w_(plan.shape.width),
          h_(plan.shape.height),
          cells_(static_cast<std::size_t>(w_ * h_)) {
        step_ = bandStep(plan.band) +
                (table.episode(plan.where.episode)->difficulty > kLateEpisode ? 1 : 0);
        if (auto it = table.tuned.find(plan.where.level); it != table.tuned.end()) {
            goalScale_ = it->second.goalScale;
        }
    }

    BuiltLevel build();

  private:
    Cell& at(int c, int r) { return cells_[static_cast<std::size_t>(c * h_ + r)]; }
    const Cell& at(int c, int r) const { return cells_[static_cast<std::size_t>(c * h_ + r)]; }
    bool has(int c, int r) const { return plan_.shape.has(c, r); }
    bool free(int c, int r) {
        if (!has(c, r)) {
            return false;
        }
        const Cell& x = at(c, r);
        return !x.spawner && !x.exit && !x.portalEnd && !x.gate && x.middle == Code::Piece &&
               x.top == 0;
    }

    void roles();
    void portals();
    void gates();
    // Picks up to `count` free cells (and often their mirror images on symmetric boards)
    // from rows lo..hi; returns them.
    std::vector<std::pair<int, int>> pick(int count, int lo, int hi);
    int placeMiddle(int code, int count, int lo, int hi);
    int placeTop(int code, int count, int lo, int hi);
    bool placeCake();
    void ice();
    bool fedFromAbove(int c, int r) const;
    void orders();
    void ingredients();
    bool feedsExit(int c, int r) const;
    void spawnerOutputs();
    void place(const std::string& feature);
    std::string cellString(const Cell& x) const;
    std::string render();
    void note(const std::string& f) {
        if (std::find(placed_.begin(), placed_.end(), f) == placed_.end()) {
            placed_.push_back(f);
        }
    }

    const DesignTable& table_;
    const LevelPlan& plan_;
    GenRandom rng_;
    int w_, h_;
    int step_ = 0;
    double goalScale_ = 1.0;  // the table's scale of this level's goal
    // `n` scaled by the level's goal scale, at least `least`.
    int scaled(int n, int least) const {
        return std::max(least, static_cast<int>(std::lround(n * goalScale_)));
    }
    std::vector<Cell> cells_;
    std::vector<std::array<int, 4>> portals_;  // tile-map x1, y1, x2, y2
    std::vector<std::array<int, 5>> gates_;    // tile-map x1, y1, x2, y2, direction
    ordered_json keys_ = ordered_json::object();
    std::vector<std::pair<int, int>> orderLines_;  // file item, quantity
    std::vector<int> ingredients_;                 // count per kind
    std::vector<std::string> placed_;
    LevelStats stats_;
};

int tileY(int h, int r) {
    return h - 1 - r;
}

// Spawners on top of every column part, exits at the bottom of each part.
void Layout::roles() {
    for (int c = 0; c < w_; ++c) {
        for (int r = 0; r < h_; ++r) {
            if (!has(c, r)) {
                continue;
            }
            Cell& x = at(c, r);
            x.exists = true;
            x.spawner = !has(c, r + 1);
            ++stats_.cells;
        }
    }
}

// A split board's halves are joined by portals: the bottom cell of each upper column leads
// to the top cell of the lower board, straight down or mirrored.
void Layout::portals() {
    const BoardShape& s = plan_.shape;
    if (s.gapLow < 0) {
        return;
    }
    const bool mirrored = rng_.chance(0.5);
    for (int c = 0; c < w_; ++c) {
        const int to = mirrored ? w_ - 1 - c : c;
        if (!has(c, s.gapHigh + 1) || !has(to, s.gapLow - 1)) {
            continue;
        }
        at(c, s.gapHigh + 1).portalEnd = true;
        Cell& exit = at(to, s.gapLow - 1);
        exit.portalEnd = true;
        exit.spawner = false;
        portals_.push_back({c, tileY(h_, s.gapHigh + 1), to, tileY(h_, s.gapLow - 1)});
    }
    if (!portals_.empty()) {
        note("portals");
    }
}

// A conveyor loop of two rows: the lower row runs right, the upper left.
void Layout::gates() {
    const int len = std::min(w_ - 2, rng_.between(kGateLoopMin, kGateLoopMax));
    for (int attempt = 0; attempt < kGateAttempts; ++attempt) {
        const int a = rng_.between(1, std::max(1, w_ - 1 - len));
        const int b = a + len - 1;
        const int r0 = rng_.between(1, std::max(1, h_ / 2 - 1));
        bool ok = b < w_ - 1;
        for (int c = a; c <= b && ok; ++c) {
            ok = free(c, r0) && free(c, r0 + 1);
        }
        if (!ok) {
            continue;
        }
        auto add = [&](int c, int r, int tc, int tr, int d) {
            at(c, r).gate = true;
            gates_.push_back({c, tileY(h_, r), tc, tileY(h_, tr), d});
        };
        constexpr int kUp = 0, kRight = 1, kDown = 2, kLeft = 3;
        for (int c = a; c < b; ++c) {
            add(c, r0, c + 1, r0, kRight);
        }
        add(b, r0, b, r0 + 1, kUp);
        for (int c = b; c > a; --c) {
            add(c, r0 + 1, c - 1, r0 + 1, kLeft);
        }
        add(a, r0 + 1, a, r0, kDown);
        note("gates");
        return;
    }
}

std::vector<std::pair<int, int>> Layout::pick(int count, int lo, int hi) {
    std::vector<std::pair<int, int>> candidates;
    for (int c = 0; c < w_; ++c) {
        for (int r = std::max(0, lo); r <= std::min(h_ - 1, hi); ++r) {
            if (free(c, r)) {
                candidates.emplace_back(c, r);
            }
        }
    }
    rng_.shuffle(candidates);
    const bool mirror = plan_.shape.symmetric && (!plan_.showcase.empty() || rng_.chance(0.75));
    std::vector<std::pair<int, int>> out;
    auto taken = [&](int c, int r) {
        return std::find(out.begin(), out.end(), std::make_pair(c, r)) != out.end();
    };
    for (const auto& [c, r] : candidates) {
        if (static_cast<int>(out.size()) >= count) {
            break;
        }
        if (taken(c, r)) {
            continue;
        }
        out.emplace_back(c, r);
        const int m = w_ - 1 - c;
        if (mirror && m != c && free(m, r) && !taken(m, r) &&
            static_cast<int>(out.size()) < count) {
            out.emplace_back(m, r);
        }
    }
    return out;
}

int Layout::placeMiddle(int code, int count, int lo, int hi) {
    const auto cells = pick(count, lo, hi);
    for (const auto& [c, r] : cells) {
        at(c, r).middle = code;
    }
    return static_cast<int>(cells.size());
}

int Layout::placeTop(int code, int count, int lo, int hi) {
    const auto cells = pick(count, lo, hi);
    for (const auto& [c, r] : cells) {
        at(c, r).top = code;
    }
    return static_cast<int>(cells.size());
}

// One whole 2 x 2 cake on four free cells, nearest the middle of the board.
bool Layout::placeCake() {
    int best = -1, bc = 0, br = 0;
    for (int c = 0; c + 1 < w_; ++c) {
        for (int r = 1; r < h_; ++r) {
            if (!(free(c, r) && free(c + 1, r) && free(c, r - 1) && free(c + 1, r - 1))) {
                continue;
            }
            const int d = std::abs(2 * c + 1 - (w_ - 1)) + std::abs(2 * r - 1 - (h_ - 1));
            if (best < 0 || d < best) {
                best = d;
                bc = c;
                br = r;
            }
        }
    }
    if (best < 0) {
        return false;
    }
    for (const auto& [c, r] : {std::pair{bc, br}, {bc + 1, br}, {bc, br - 1}, {bc + 1, br - 1}}) {
        at(c, r).middle = Code::Cake;
    }
    return true;
}

// Whether new pieces fall straight into (c, r): every cell above it, up to a spawner or the
// top row, holds a free ordinary piece. Goal ice goes only where matches keep coming.
bool Layout::fedFromAbove(int c, int r) const {
    for (int above = r + 1; above < h_; ++above) {
        const Cell& x = at(c, above);
        if (!x.exists || x.middle != Code::Piece || x.top != 0) {
            return false;
        }
        if (x.spawner) {
            return true;
        }
    }
    return true;  // the cell itself is on top of its column: a spawner
}

// Ice under ordinary pieces. Ice levels take a pattern over much of the board; other levels
// a small patch; the ice of an ice level lies where new pieces fall straight in.
void Layout::ice() {
    const bool goal = plan_.gameMode == GameMode::LightUp;
    const double share =
        goal ? (kGoalIceShare + kGoalIcePerStep * step_) * goalScale_ : kDecorIceShare;
    const double doubleShare = goal ? kDoubleIceBase + kDoubleIcePerStep * step_ : 0.0;
    const int pattern = rng_.below(4);
    std::vector<std::pair<int, int>> cells;
    for (int c = 0; c < w_; ++c) {
        for (int r = 0; r < h_; ++r) {
            const Cell& x = at(c, r);
            if (!x.exists || x.middle != Code::Piece || (goal && !fedFromAbove(c, r))) {
                continue;
            }
            const bool inPattern = pattern == 0   ? r < h_ * share * 1.6
                                   : pattern == 1 ? (c + r) % 2 == 0
                                   : pattern == 2 ? std::abs(2 * c - (w_ - 1)) <= w_ * share * 1.6
                                                  : c == 0 || c == w_ - 1 || r == 0 || r < 2;
            if (inPattern) {
                cells.emplace_back(c, r);
            }
        }
    }
    rng_.shuffle(cells);
    const int want =
        std::max(goal ? kMinGoalIce : kMinDecorIce, static_cast<int>(stats_.cells * share));
    int placed = 0;
    for (const auto& [c, r] : cells) {
        if (placed >= want) {
            break;
        }
        Cell& x = at(c, r);
        x.bottom = rng_.chance(doubleShare) ? Code::Ice2 : Code::Ice1;
        stats_.iceHits += x.bottom == Code::Ice2 ? 2 : 1;
        ++placed;
    }
    if (placed > 0) {
        note("ice");
    }
}

void Layout::orders() {
    std::vector<int> colourItems;
    for (int item = 1; item <= 6; ++item) {
        if (kFileItemColour[static_cast<std::size_t>(item)] <= plan_.colours) {
            colourItems.push_back(item);
        }
    }
    rng_.shuffle(colourItems);
    const bool special = plan_.uses("ordersSpecial");
    const int lines = special ? 1 : std::min(3, 1 + rng_.below(2 + (step_ > 1 ? 1 : 0)));
    for (int i = 0; i < lines; ++i) {
        const int q = scaled(
            kBaseColourOrder + kColourOrderPerStep * step_ + rng_.below(kColourOrderSpread), 1);
        orderLines_.emplace_back(colourItems[static_cast<std::size_t>(i)], q);
        stats_.orderPieces += q;
    }
    note("ordersColour");
    if (!special) {
        return;
    }
    // Specials a person makes without planning far ahead: line and wrapped pieces, and the
    // pairs of a line with a line or a wrapped piece; a colour bomb or a pair with one would
    // wall the level off.
    constexpr std::array<int, 4> kPersonItems{kItemWrap, kItemLine, kItemFirstPair,
                                              kItemFirstPair + 1};
    const int item = plan_.showcase == "ordersSpecial"
                         ? kItemLine
                         : kPersonItems[static_cast<std::size_t>(rng_.below(4))];
    int quantity = 1;
    if (item == kItemWrap || item == kItemLine) {
        quantity = scaled(2 + rng_.below(2 + step_ / 2), 1);
        stats_.orderSpecials += quantity;
    } else {
        quantity = 1;
        stats_.orderPairs += quantity;
    }
    orderLines_.emplace_back(item, quantity);
    // The first special order comes with line pieces ready to be swapped together.
    if (plan_.showcase == "ordersSpecial") {
        const int r = h_ / 2;
        const int c = w_ / 2 - 1;
        if (free(c, r) && free(c + 1, r)) {
            at(c, r).middle = Code::Row;
            at(c + 1, r).middle = Code::Col;
        }
    }
    note("ordersSpecial");
}

void Layout::ingredients() {
    const int kinds = step_ >= 2 && rng_.chance(0.5) ? 2 : 1;
    const int total = scaled(kBaseIngredients + step_ + rng_.below(2), 1);
    ingredients_.assign(static_cast<std::size_t>(kinds), 0);
    for (int i = 0; i < total; ++i) {
        ++ingredients_[static_cast<std::size_t>(i % kinds)];
    }
    stats_.ingredients = total;
    stats_.ingredientsOnScreen = total >= 4 && rng_.chance(0.5) ? 2 : 1;
    // The bottom cell of each column part, with the part's height.
    auto partHeight = [this](int c, int r) {
        int n = 0;
        while (has(c, r + n)) {
            ++n;
        }
        return n;
    };
    int tallest = 0;
    for (int c = 0; c < w_; ++c) {
        for (int r = 0; r < h_; ++r) {
            if (has(c, r) && !has(c, r - 1) && !at(c, r).portalEnd) {
                tallest = std::max(tallest, partHeight(c, r));
            }
        }
    }
    const int minFall = std::min(kMinIngredientFall, tallest);
    for (int c = 0; c < w_; ++c) {
        for (int r = 0; r < h_; ++r) {
            Cell& x = at(c, r);
            x.exit = x.exists && !has(c, r - 1) && !x.portalEnd && !x.spawner &&
                     partHeight(c, r) >= minFall;
        }
    }
    keys_["ingredientSpawnDensity"] = kIngredientDensityMin + rng_.below(kIngredientDensitySpread);
    keys_["numIngredientsOnScreen"] = stats_.ingredientsOnScreen;
    note("ingredients");
}

// Whether an ingredient entering at spawner (c, r) reaches an exit: down its column part,
// through a portal at the part's bottom, until a part ends.
bool Layout::feedsExit(int c, int r) const {
    for (std::size_t hop = 0; hop <= portals_.size(); ++hop) {
        while (has(c, r - 1)) {
            --r;
        }
        if (cells_[static_cast<std::size_t>(c * h_ + r)].exit) {
            return true;
        }
        const auto portal = std::find_if(portals_.begin(), portals_.end(), [&](const auto& p) {
            return p[0] == c && h_ - 1 - p[1] == r;
        });
        if (portal == portals_.end()) {
            return false;
        }
        c = (*portal)[2];
        r = h_ - 1 - (*portal)[3];
    }
    return false;
}

// Spawners of ingredient levels name what they emit: ingredients with ordinary pieces, or on
// some boards only ordinary pieces in every other column. A spawner whose pieces cannot
// reach an exit never emits ingredients (one would be stuck there for good). Open spawners
// serve every request; they stay open when all of them lead to an exit and the board's
// style says so, or when the level spawns gifts or chameleons (which no listed spawner
// emits); a level whose spawners must be listed spawns no gifts or chameleons.
void Layout::spawnerOutputs() {
    if (plan_.gameMode != GameMode::DropDown) {
        return;
    }
    bool allFeed = true;
    for (int c = 0; c < w_; ++c) {
        for (int r = 0; r < h_; ++r) {
            if (at(c, r).spawner && !feedsExit(c, r)) {
                allFeed = false;
            }
        }
    }
    const bool spawnsOthers =
        keys_.contains("mysteryCandySpawn") || keys_.contains("chameleonCandySpawn");
    if (allFeed && spawnsOthers) {
        return;
    }
    keys_.erase("mysteryCandySpawn");
    keys_.erase("chameleonCandySpawn");
    const int style = rng_.below(3);
    if (style == 0 && allFeed) {
        return;
    }
    std::vector<int> listed{Code::EmitBase, Code::EmitDrop};
    if (keys_.contains("licoriceMax")) {
        listed.push_back(Code::EmitLicorice);
    }
    if (keys_.contains("pepperCandyMax")) {
        listed.push_back(Code::EmitPepper);
    }
    if (keys_.contains("mulockCandyMax")) {
        listed.push_back(Code::EmitKey);
    }
    std::vector<int> withoutDrops = listed;
    withoutDrops.erase(withoutDrops.begin() + 1);
    bool any = false;
    for (int c = 0; c < w_; ++c) {
        for (int r = 0; r < h_; ++r) {
            Cell& x = at(c, r);
            if (!x.spawner) {
                continue;
            }
            const bool feeds = feedsExit(c, r);
            const bool plainColumn = style == 2 && c % 2 == 1;
            x.outputs = !feeds        ? withoutDrops
                        : plainColumn ? std::vector<int>{Code::EmitBase}
                                      : listed;
            any = any || (feeds && !plainColumn);
        }
    }
    if (!any) {
        for (int c = 0; c < w_; ++c) {
            for (int r = 0; r < h_; ++r) {
                if (at(c, r).spawner && feedsExit(c, r)) {
                    at(c, r).outputs = listed;
                }
            }
        }
    }
}

void Layout::place(const std::string& f) {
    const int lo = 0;
    const int hi = h_ - 2;
    // The level that shows a feature off holds plenty of it, laid out symmetrically.
    const int few = plan_.showcase == f ? kShowcaseCount : 2 + step_;
    if (f == "chocolate") {
        if (placeMiddle(Code::Choco, few + 1, 0, h_ / 2) > 0) {
            note(f);
        }
    } else if (f == "licorice") {
        const int n = placeMiddle(Code::Licorice, few, lo, hi);
        if (n > 0) {
            keys_["licoriceMax"] = n;
            keys_["licoriceSpawn"] = kLicoriceSpawnMin + rng_.below(3);
            note(f);
        }
    } else if (f == "locks") {
        if (placeTop(Code::Lock, few * 2, lo, hi) > 0) {
            note(f);
        }
    } else if (f == "marmalade") {
        if (placeTop(Code::Marmalade, few * 2, lo, hi) > 0) {
            note(f);
        }
    } else if (f == "stone") {
        if (placeMiddle(Code::Block, few + 1, 0, h_ / 2) > 0) {
            note(f);
        }
    } else if (f == "multiLayer") {
        const int layers = std::min(kMaxMultiLayers - 1, 1 + step_ + rng_.below(2));
        if (placeMiddle(Code::MultiBlock1 + layers, few, 0, h_ - 3) > 0) {
            note(f);
        }
    } else if (f == "pepper") {
        const int n = placeMiddle(Code::Pepper, 1 + step_ / kPepperStepsPerExtra, h_ / 2, hi);
        if (n > 0) {
            keys_["pepperCandyMax"] = n;
            keys_["pepperCandySpawn"] = step_ >= 2 ? kPepperSpawnMoves : 0;
            // A smaller goal comes with peppers as much slower to burst.
            const int turns =
                std::max(kPepperTurnsMin, kPepperTurnsEasy - kPepperTurnsPerStep * step_);
            keys_["pepperCandyExplosionTurns"] =
                std::max(kPepperTurnsMin, static_cast<int>(std::lround(turns / goalScale_)));
            note(f);
        }
    } else if (f == "gifts") {
        const int n = placeMiddle(Code::Gift, 2 + step_ / 2, lo, hi);
        if (n > 0) {
            keys_["mysteryCandySpawn"] = kGiftSpawnMoves;
            keys_["mysteryCandyMax"] = n;
            note(f);
        }
    } else if (f == "chameleons") {
        const int n = placeMiddle(Code::Chameleon, 2 + step_ / 2, lo, hi);
        if (n > 0) {
            keys_["chameleonCandySpawn"] = kChameleonSpawnMoves;
            keys_["chameleonCandyMax"] = n;
            note(f);
        }
    } else if (f == "fountains") {
        if (placeMiddle(Code::Fountain, 1 + step_ / 2, 0, h_ / 2) > 0) {
            note(f);
        }
    } else if (f == "keys") {
        const int layers = std::min(kMaxMulockLayers, 1 + step_ / 2);
        const int n = placeTop(Code::Mulock1 + layers - 1, 2 + step_ / 2, lo, hi);
        if (n > 0) {
            placeMiddle(Code::Key, kKeysOnBoard, h_ / 2, hi);
            keys_["mulockCandySpawn"] = kKeySpawnMoves;
            keys_["mulockCandyMax"] = kKeysOnBoard;
            note(f);
        }
    } else if (f == "coconuts") {
        if (placeMiddle(Code::Coconut, 1 + step_ / 2, h_ / 2, hi) > 0) {
            note(f);
        }
    } else if (f == "fish") {
        if (placeMiddle(Code::Fish, 2 + step_ / 2, lo, hi) > 0) {
            note(f);
        }
    } else if (f == "cakes") {
        if (placeCake()) {
            note(f);
        }
    } else if (f == "flowers") {
        if (placeMiddle(Code::Flower, few, 0, h_ - 3) > 0) {
            note(f);
        }
    } else if (f == "lucky") {
        if (placeMiddle(Code::Lucky, 2 + step_ / 2, lo, hi) > 0) {
            note(f);
        }
    }
}

std::string Layout::cellString(const Cell& x) const {
    if (!x.exists) {
        return "000";
    }
    std::string s;
    auto add = [&](int code) { s += fmt::format("{:03d}", code); };
    if (x.spawner) {
        add(Code::Spawner);
        for (int o : x.outputs) {
            add(o);
        }
    }
    if (x.bottom != 0) {
        add(x.bottom);
    }
    add(x.middle);
    if (x.top != 0) {
        add(x.top);
    }
    if (x.exit) {
        add(Code::Exit);
    }
    return s;
}

std::string Layout::render() {
    ordered_json doc;
    doc["isHard"] = plan_.where.hard;
    for (auto it = keys_.begin(); it != keys_.end(); ++it) {
        if (it.key() != "ingredientSpawnDensity" && it.key() != "numIngredientsOnScreen") {
            doc[it.key()] = it.value();
        }
    }
    doc["scoreTargets"] = stats_.scoreTargets;
    if (plan_.fixedSeed) {
        doc["randomConfig"] = {{"mode", "Seed Pool"}, {"seedPool", {plan_.seed % 1000000007u}}};
    }
    if (plan_.gameMode != GameMode::Classic) {
        doc["moveLimit"] = stats_.moveLimit;
    }
    doc["gameModeName"] =
        std::array<const char*, 5>{"Classic moves", "Light up", "Drop down", "Classic",
                                   "Order"}[static_cast<std::size_t>(plan_.gameMode)];
    if (plan_.gameMode == GameMode::Classic) {
        doc["timeLimit"] = stats_.timeLimit;
        // The clock must run out at any pace: the time pieces give back a bounded share.
        if (table_.heuristic.timeBonusShare > 0) {
            doc["timeBonusMax"] =
                static_cast<int>(std::lround(stats_.timeLimit * table_.heuristic.timeBonusShare));
        }
    }
    if (plan_.gameMode == GameMode::DropDown) {
        doc["ingredientSpawnDensity"] = keys_["ingredientSpawnDensity"];
        doc["numIngredientsOnScreen"] = keys_["numIngredientsOnScreen"];
        doc["ingredients"] = ingredients_;
    }
    if (plan_.gameMode == GameMode::Order) {
        ordered_json items = ordered_json::array();
        for (const auto& [item, q] : orderLines_) {
            items.push_back({{"item", item}, {"quantity", q}});
        }
        doc["_itemsToOrder"] = items;
    }
    doc["numberOfColours"] = plan_.colours;
    if (!portals_.empty()) {
        ordered_json list = ordered_json::array();
        for (const auto& p : portals_) {
            list.push_back({{p[0], p[1]}, {p[2], p[3]}});
        }
        doc["portals"] = list;
    }
    if (!gates_.empty()) {
        ordered_json list = ordered_json::array();
        for (const auto& g : gates_) {
            list.push_back({{g[0], g[1]}, {g[2], g[3]}, {g[4]}});
        }
        doc["gates"] = list;
    }
    // One key per line, the tile map one board row per line.
    std::string out = "{\n";
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        out += fmt::format("  \"{}\": {},\n", it.key(), it.value().dump());
    }
    out += "  \"tileMap\": [\n";
    for (int r = h_ - 1; r >= 0; --r) {
        ordered_json row = ordered_json::array();
        for (int c = 0; c < w_; ++c) {
            row.push_back(cellString(at(c, r)));
        }
        out += "    " + row.dump() + (r > 0 ? ",\n" : "\n");
    }
    out += "  ]\n}\n";
    return out;
}

BuiltLevel Layout::build() {
    roles();
    if (plan_.uses("portals")) {
        portals();
    }
    if (plan_.uses("gates")) {
        gates();
    }
    if (plan_.gameMode == GameMode::DropDown) {
        ingredients();
    }
    // Cakes first: they need a 2 x 2 block of free cells.
    if (plan_.uses("cakes")) {
        place("cakes");
    }
    for (const auto& f : plan_.features) {
        if (f != "cakes" && f != "ice" && f != "portals" && f != "gates" && f != "ingredients") {
            place(f);
        }
    }
    if (plan_.gameMode == GameMode::Order) {
        orders();
    }
    if (plan_.uses("ice")) {
        ice();
    }
    spawnerOutputs();
    for (const auto& x : cells_) {
        stats_.spawners += x.spawner ? 1 : 0;
        stats_.blockers += x.exists && (x.middle != Code::Piece || x.top != 0) ? 1 : 0;
    }
    stats_.spawnerRows = plan_.shape.spawnerRows();
    applyHeuristic(table_, plan_, stats_);
    if (auto it = table_.tuned.find(plan_.where.level); it != table_.tuned.end()) {
        const LevelTuning& t = it->second;
        stats_.moveLimit =
            plan_.gameMode == GameMode::Classic ? 0 : t.moveLimit.value_or(stats_.moveLimit);
        stats_.timeLimit = t.timeLimit.value_or(stats_.timeLimit);
        stats_.scoreTargets = t.scoreTargets.value_or(stats_.scoreTargets);
        stats_.tuned = true;
    }
    BuiltLevel out;
    out.plan = plan_;
    out.text = render();
    out.fingerprint = fingerprintOf(out.text);
    if (const CalibratedLevel* c = table_.results.find(plan_.where.level);
        c != nullptr && c->fingerprint == out.fingerprint) {
        const LevelTuning* hand = nullptr;
        if (auto it = table_.tuned.find(plan_.where.level); it != table_.tuned.end()) {
            hand = &it->second;
        }
        if (plan_.gameMode == GameMode::Classic) {
            if (hand == nullptr || !hand->timeLimit) {
                stats_.timeLimit = c->timeLimit;
            }
        } else if (hand == nullptr || !hand->moveLimit) {
            stats_.moveLimit = c->moveLimit;
        }
        if (hand == nullptr || !hand->scoreTargets) {
            stats_.scoreTargets = c->scoreTargets;
        }
        stats_.calibrated = true;
        out.text = render();
    }
    out.stats = stats_;
    std::sort(placed_.begin(), placed_.end(), [](const auto& a, const auto& b) {
        return std::find(kFeatureNames.begin(), kFeatureNames.end(), a) <
               std::find(kFeatureNames.begin(), kFeatureNames.end(), b);
    });
    out.placed = placed_;
    return out;
}

}  // namespace

BuiltLevel buildLevel(const DesignTable& table, const LevelPlan& plan) {
    Layout layout(table, plan);
    return layout.build();
}

}  // namespace bonbon::levelgen
