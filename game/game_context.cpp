/*
 * Answers the language test from the platform and puts the context's settings back to their
 * defaults, dropping the platform as well.
 */
#include "game/game_context.h"

namespace bonbon {

bool GameContext::isChinese() {
    return platform && platform->language == SystemLanguage::Chinese;
}

void GameContext::resetDefaults() {
    using namespace game_defaults;
    AdBannerHeight = 0;
    tipNewVersion = false;
    priceSpecs = kPriceSpecs;
    priceProps = kPriceProps;
    specOpenLevel = kSpecOpenLevel;
    propOpenLevel = kPropOpenLevel;
    priceContinue = kPriceContinue;
    initMoney = kInitMoney;
    adAward = kAdAward;
    rateAward = kRateAward;
    extraTime = kExtraTime;
    extraMove = kExtraMove;
    // From here `isChinese` returns false until a platform is set again.
    platform.reset();
}

}  // namespace bonbon
