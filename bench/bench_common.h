// Shared by the window benchmarks: the sprite picture both programs draw, per-frame CPU time,
// and the summary line.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <vector>

namespace bench {

inline constexpr int kSpritePixels = 96;
inline constexpr int kSprites = 150;
inline constexpr int kColumns = 10;
inline constexpr int kWindowWidth = 540;
inline constexpr int kWindowHeight = 960;
// A sprite's size on screen: 0.95 units at 60 pixels a unit.
inline constexpr float kSpriteOnScreen = 57.0f;

// A shaded disc, straight alpha, R G B A bytes.
inline std::vector<std::uint8_t> discPixels() {
    std::vector<std::uint8_t> px(kSpritePixels * kSpritePixels * 4, 0);
    float c = kSpritePixels / 2.0f, r = c - 4;
    for (int y = 0; y < kSpritePixels; ++y) {
        for (int x = 0; x < kSpritePixels; ++x) {
            float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            float a = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            std::uint8_t* p = &px[(y * kSpritePixels + x) * 4];
            p[0] = static_cast<std::uint8_t>(200 + 55 * (1 - d / r > 0 ? 1 - d / r : 0));
            p[1] = static_cast<std::uint8_t>(60 + x);
            p[2] = static_cast<std::uint8_t>(90 + y);
            p[3] = static_cast<std::uint8_t>(a * 255);
        }
    }
    return px;
}

inline double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct Stats {
    double median = 0;
    double p99 = 0;
};

// Median and 99th percentile (nearest rank) of `us`.
inline Stats stats(std::vector<double> us) {
    if (us.empty()) {
        return {};
    }
    std::sort(us.begin(), us.end());
    auto rank = [&](double q) {
        std::size_t i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(us.size())));
        return us[std::min(us.size() - 1, i == 0 ? 0 : i - 1)];
    };
    return {rank(0.5), rank(0.99)};
}

}  // namespace bench
