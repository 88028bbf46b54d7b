/*
 * Builds the level catalogue in memory and answers lookups in it. One pass over the level numbers
 * gives each either a listed manual file or the next usable cc1 number, from which the file name
 * and hard flag follow. Level numbers and cc1 numbers are thus separate sequences: the skip and
 * hard tables go by cc1 number, the manual table by level number. Lookups go by position, so they
 * find nothing until the pass has run.
 */
#include "leveldata/level_config.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace bonbon {
namespace {

// A run of cc1 numbers, both ends included.
struct Cc1Range {
    int first;
    int last;
};

// The five levels written in the manual dialect, in level order, with their files.
struct ManualLevel {
    int id;
    const char* filename;
};
// Keyed by level number, so 123 here is unrelated to the cc1 number 123 in `kCc1Hard`.
constexpr std::array<ManualLevel, 5> kManualLevels{{
    {1, "g_1"},
    {2, "g_2"},
    {8, "g_3"},
    {14, "g_4"},
    {123, "g_5"},
}};

// cc1 numbers that no level uses (122 numbers), in increasing order.
constexpr Cc1Range kCc1Skipped[] = {
    {20, 20},     {27, 27},     {32, 32},     {43, 43},     {59, 59},     {64, 64},
    {80, 80},     {84, 84},     {94, 94},     {108, 108},   {121, 121},   {134, 134},
    {139, 139},   {145, 145},   {151, 151},   {159, 159},   {166, 166},   {177, 177},
    {182, 182},   {189, 189},   {198, 198},   {204, 204},   {211, 211},   {223, 223},
    {237, 237},   {252, 252},   {267, 267},   {283, 283},   {297, 297},   {313, 313},
    {328, 328},   {343, 343},   {358, 358},   {373, 373},   {403, 403},   {419, 419},
    {433, 433},   {462, 462},   {606, 607},   {610, 612},   {615, 616},   {618, 618},
    {620, 622},   {624, 624},   {626, 627},   {629, 629},   {631, 632},   {634, 637},
    {652, 652},   {658, 658},   {663, 663},   {678, 678},   {683, 683},   {689, 689},
    {694, 694},   {698, 698},   {701, 701},   {704, 704},   {718, 718},   {725, 725},
    {749, 749},   {758, 758},   {787, 787},   {789, 789},   {819, 819},   {840, 840},
    {846, 861},   {865, 865},   {876, 876},   {880, 881},   {887, 887},   {889, 889},
    {892, 892},   {894, 894},   {896, 896},   {898, 899},   {904, 904},   {912, 913},
    {918, 918},   {922, 922},   {926, 926},   {956, 956},   {973, 973},   {1004, 1004},
    {1017, 1017}, {1030, 1030}, {1038, 1039}, {1051, 1051}, {1068, 1068}, {1070, 1071},
    {1076, 1076},
};

// cc1 numbers whose level is hard (208 numbers), in increasing order.
constexpr int kCc1Hard[] = {
    23,   29,   37,   50,   52,   65,   70,   76,   86,   91,   92,   96,   100,  102,  107,  109,
    117,  123,  125,  130,  133,  140,  147,  149,  152,  156,  158,  161,  168,  169,  171,  181,
    191,  197,  199,  201,  205,  208,  215,  221,  226,  238,  241,  245,  254,  257,  265,  266,
    269,  273,  276,  277,  288,  290,  296,  305,  306,  307,  311,  323,  325,  332,  336,  340,
    347,  348,  350,  357,  365,  366,  374,  376,  377,  380,  382,  384,  385,  391,  394,  399,
    404,  409,  410,  414,  421,  422,  425,  428,  429,  434,  437,  438,  443,  445,  447,  451,
    452,  460,  461,  469,  470,  471,  476,  481,  482,  488,  491,  492,  499,  500,  505,  515,
    516,  517,  519,  530,  534,  539,  547,  549,  560,  565,  566,  567,  573,  574,  576,  577,
    596,  603,  617,  646,  647,  649,  651,  656,  667,  679,  681,  688,  691,  703,  706,  714,
    724,  733,  734,  738,  740,  741,  742,  744,  755,  756,  761,  762,  763,  773,  775,  778,
    782,  786,  800,  803,  806,  809,  823,  827,  828,  830,  833,  844,  867,  872,  875,  877,
    905,  917,  933,  935,  939,  948,  951,  954,  957,  964,  967,  969,  992,  993,  1001, 1008,
    1014, 1015, 1029, 1032, 1041, 1053, 1061, 1069, 1081, 1084, 1086, 1090, 1101, 1103, 1107, 1124,
};

// Episode sizes of the cc1 numbering: the first two episodes are short.
constexpr int kShortEpisodes = 2;
constexpr int kShortEpisodeSize = 10;
constexpr int kEpisodeSize = 15;

// Null means that level `id` takes a cc1 number instead.
const char* manualFile(int id) {
    for (const auto& m : kManualLevels) {
        if (m.id == id) {
            return m.filename;
        }
    }
    return nullptr;
}

}  // namespace

LevelConfigItem::LevelConfigItem(int id, int src, std::string filename, bool hard)
    : id(id), src(src), filename(std::move(filename)), hard(hard) {}

// Expects `n` of at least 1. Skipped numbers still use up a place in their episode, so 2_9_19 is
// followed by 3_1_21 in the catalogue.
std::string cc1FileName(int n) {
    const int index = n - 1;  // 0-based position in the cc1 sequence
    constexpr int shortPart = kShortEpisodes * kShortEpisodeSize;
    int episode = 0;
    int place = 0;
    if (index < shortPart) {
        episode = index / kShortEpisodeSize;
        place = index % kShortEpisodeSize;
    } else {
        // For n = 36 the index is 35, and (35 - 20) / 15 = 1 leads to the name 4_1_36.
        episode = kShortEpisodes + (index - shortPart) / kEpisodeSize;
        place = (index - shortPart) % kEpisodeSize;
    }
    return fmt::format("{}_{}_{}", episode + 1, place + 1, n);
}

bool cc1Skipped(int n) {
    // Finds the first run ending at or after `n`, the only one that can hold it while the runs
    // stay sorted and disjoint. Both 608 and 611 find 610 to 612, but only 611 lies inside.
    auto it = std::lower_bound(std::begin(kCc1Skipped), std::end(kCc1Skipped), n,
                               [](const Cc1Range& r, int v) { return r.last < v; });
    // Above 1076 no run is found, so the end test must come before the dereference.
    return it != std::end(kCc1Skipped) && it->first <= n;
}

bool cc1Hard(int n) {
    // Correct only while `kCc1Hard` stays sorted.
    return std::binary_search(std::begin(kCc1Hard), std::end(kCc1Hard), n);
}

// Every level that is not a manual one takes the next cc1 number that is not skipped.
void LevelConfig::init() {
    // Clearing first makes a repeated call rebuild the list instead of appending to it.
    levels.clear();
    levels.reserve(static_cast<std::size_t>(levelMax));
    // The last cc1 number handed out. Manual levels leave it alone: level 7 gets 5, level 8 is
    // manual, level 9 gets 6.
    int n = 0;
    for (int id = 1; id <= levelMax; ++id) {
        if (const char* file = manualFile(id)) {
            levels.emplace_back(id, LevelConfigItem::kSrcManual, file, false);
            continue;
        }
        // Steps at least once, so no number is used twice, and crosses a whole run if needed:
        // level 24 comes to 20, which is skipped, and takes 21.
        do {
            ++n;
        } while (cc1Skipped(n));
        levels.emplace_back(id, LevelConfigItem::kSrcCc1, cc1FileName(n), cc1Hard(n));
    }
}

const LevelConfigItem* LevelConfig::item(int id) const {
    // The size test covers a catalogue not yet built; testing `id` against 1 first keeps the cast
    // from wrapping.
    if (id < 1 || id > levelMax || static_cast<std::size_t>(id) > levels.size()) {
        return nullptr;
    }
    // Position serves as the key because `init` appends exactly one entry per level, in order.
    // Rebuilding `levels` invalidates the pointer.
    return &levels[static_cast<std::size_t>(id - 1)];
}

std::string resourcePath(const LevelConfigItem& item) {
    // Any `src` other than manual gets the cc1 folder.
    return (item.src != LevelConfigItem::kSrcManual ? "cc1/" : "manual/") + item.filename;
}

}  // namespace bonbon
