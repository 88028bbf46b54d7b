// The bare SDL2 program the window's frame cost is measured against: 150 sprites drawn with the
// software renderer into a 540 × 960 window, each with SDL_RenderCopyF, 10 of them moving.
// Prints one JSON line with the per-frame CPU time. Arguments: [--frames N] [--raw] (adds every
// frame's time as "samples") [--sprites N] (another count of sprites, laid out in the same
// grid, rows past the window's foot starting again at its top) [--rects FILE] (one sprite per
// line "x y w h" of the file, at that place and size, the first 10 moving) [--counts FILE]
// (frame i draws as many sprites of the grid as the i-th whole number of the file says, so a
// benchmark compares each of its frames with a bare frame of as many sprites); others ignored.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_common.h"

int main(int argc, char** argv) {
    int frames = 600;
    bool raw = false;
    int sprites = bench::kSprites;
    std::vector<SDL_FRect> rects;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rects") == 0 && i + 1 < argc) {
            std::ifstream in(argv[i + 1]);
            SDL_FRect r{};
            while (in >> r.x >> r.y >> r.w >> r.h) {
                rects.push_back(r);
            }
        }
        if (std::strcmp(argv[i], "--counts") == 0 && i + 1 < argc) {
            std::ifstream in(argv[i + 1]);
            for (int n = 0; in >> n;) {
                counts.push_back(std::max(1, n));
            }
            if (counts.empty()) {
                std::fprintf(stderr, "bare_sdl: --counts %s: no sprite counts in it\n",
                             argv[i + 1]);
                return 2;
            }
        }
        if (std::strcmp(argv[i], "--sprites") == 0 && i + 1 < argc) {
            sprites = std::max(1, std::atoi(argv[i + 1]));
        }
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--raw") == 0) {
            raw = true;
        }
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          bench::kWindowWidth, bench::kWindowHeight, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (window == nullptr || renderer == nullptr) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    // The same picture, format, blending and filtering as the game's sprites.
    auto rgba = bench::discPixels();
    std::vector<std::uint32_t> argb(rgba.size() / 4);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const std::uint8_t* p = &rgba[i * 4];
        argb[i] = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) |
                  (std::uint32_t{p[1]} << 8) | p[2];
    }
    SDL_Texture* tex =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                          bench::kSpritePixels, bench::kSpritePixels);
    SDL_UpdateTexture(tex, nullptr, argb.data(), bench::kSpritePixels * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);

    // The first frames warm the caches, as the window's benchmark does before measuring.
    constexpr int kWarmFrames = 30;
    // Rows of the grid that fit in the window.
    constexpr int kRows = (bench::kWindowHeight - 60) / 57;
    if (!counts.empty()) {
        sprites = *std::max_element(counts.begin(), counts.end());
    }
    if (rects.empty()) {
        for (int i = 0; i < sprites; ++i) {
            rects.push_back({5 + static_cast<float>(i % bench::kColumns) * 53,
                             60 + static_cast<float>(i / bench::kColumns % kRows) * 57,
                             bench::kSpriteOnScreen, bench::kSpriteOnScreen});
        }
    }
    std::vector<double> us;
    for (int f = -kWarmFrames; f < frames; ++f) {
        double t0 = bench::cpuSeconds();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 30, 30, 50, 255);
        SDL_RenderClear(renderer);
        const std::size_t drawn =
            counts.empty()
                ? rects.size()
                : std::min(rects.size(),
                           static_cast<std::size_t>(
                               counts[static_cast<std::size_t>(f + kWarmFrames) % counts.size()]));
        for (std::size_t i = 0; i < drawn; ++i) {
            SDL_FRect dst = rects[i];
            if (i < 10) {
                dst.x +=
                    static_cast<float>(((f + kWarmFrames) * 3 + static_cast<int>(i) * 7) % 100);
            }
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            SDL_RenderCopyF(renderer, tex, nullptr, &dst);
        }
        SDL_RenderPresent(renderer);
        if (f >= 0) {
            us.push_back((bench::cpuSeconds() - t0) * 1e6);
        }
    }
    auto s = bench::stats(us);
    std::printf("{\"program\":\"bare_sdl\",\"frames\":%d,\"median_us\":%.1f,\"p99_us\":%.1f",
                frames, s.median, s.p99);
    if (raw) {
        std::printf(",\"samples\":[");
        for (std::size_t i = 0; i < us.size(); ++i) {
            std::printf("%s%.1f", i ? "," : "", us[i]);
        }
        std::printf("]");
    }
    std::printf("}\n");
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
