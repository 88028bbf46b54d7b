// Game-wide prices, rewards and switches, and the edition in use. Process-wide values with
// fixed defaults; the game controller sets `AdBannerHeight` and `platform` at start-up.
#pragma once

#include <array>
#include <memory>

#include "game/platform_config.h"

namespace bonbon {

// The values every GameContext field starts with.
namespace game_defaults {
inline constexpr std::array<int, 3> kPriceSpecs{20, 30, 40};
inline constexpr std::array<int, 3> kPriceProps{10, 10, 40};
inline constexpr std::array<int, 3> kSpecOpenLevel{6, 11, 21};
inline constexpr std::array<int, 3> kPropOpenLevel{1, 11, 21};
inline constexpr int kPriceContinue = 30;
inline constexpr int kInitMoney = 200;
inline constexpr std::array<int, 3> kAdAward{40, 5, 40};
inline constexpr int kRateAward = 400;
inline constexpr int kExtraTime = 30;
inline constexpr int kExtraMove = 5;
}  // namespace game_defaults

struct GameContext {
    // Room kept free at the bottom of the screen for an advert banner (0.12 once started).
    inline static float AdBannerHeight = 0;
    // A newer version was announced and the notice has not been shown yet.
    inline static bool tipNewVersion = false;
    // Coin prices of the pre-level boosters (specs) 0, 1, 2 and the in-level ones (props).
    inline static std::array<int, 3> priceSpecs = game_defaults::kPriceSpecs;
    inline static std::array<int, 3> priceProps = game_defaults::kPriceProps;
    // Spec i can be bought, prop i used, from level specOpenLevel[i] / propOpenLevel[i] on.
    inline static std::array<int, 3> specOpenLevel = game_defaults::kSpecOpenLevel;
    inline static std::array<int, 3> propOpenLevel = game_defaults::kPropOpenLevel;
    // Coin price of a continue after a lost level.
    inline static int priceContinue = game_defaults::kPriceContinue;
    // Coins of a new player.
    inline static int initMoney = game_defaults::kInitMoney;
    // Coins for a completed advert, indexed by advert channel: placement (0), interstitial
    // (1), video (2).
    inline static std::array<int, 3> adAward = game_defaults::kAdAward;
    // Coins for rating the game.
    inline static int rateAward = game_defaults::kRateAward;
    // Seconds and moves a continue gives.
    inline static int extraTime = game_defaults::kExtraTime;
    inline static int extraMove = game_defaults::kExtraMove;
    // The edition in use; none until start-up.
    inline static std::shared_ptr<const PlatformConfig> platform;

    // Whether the edition's texts are Chinese.
    static bool isChinese();
    // Nothing to prepare: every value has its default from process start.
    static void init() {}
    // Puts every value back to its default and forgets the edition (tests).
    static void resetDefaults();
};

}  // namespace bonbon
