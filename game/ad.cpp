/*
 * Gives each advert source its fixed name; a value outside the three enumerators falls through to
 * "AdsPlacement".
 */
#include "game/ad.h"

namespace bonbon {

std::string_view adChannelName(AdChannel channel) {
    switch (channel) {
        case AdChannel::AdsPlacement:
            return "AdsPlacement";
        case AdChannel::AdsInterstitial:
            return "AdsInterstitial";
        case AdChannel::AdsVideo:
            return "AdsVideo";
    }
    return "AdsPlacement";
}

}  // namespace bonbon
