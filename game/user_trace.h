// Usage tracking: what the player does (levels begun, won and lost with the reason, boosters
// used, coins spent and earned, adverts watched, the rating steps), reported once per
// operation. Level identifiers are the level number in four digits ("0007"); the coin type is
// always "1"; the balance left is the record's coins at the time of the report.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace bonbon {

class IRecord;

class IUserTrace {
  public:
    virtual ~IUserTrace() = default;

    // 0. Start-up, with the edition's id as the channel; `record` is read for the balance and
    // must outlive the tracker.
    virtual void init(const std::string& channel, IRecord& record) = 0;
    // 1. A level starts.
    virtual void enterLevel(int level) = 0;
    // 2. A level is won.
    virtual void completeLevel(int level) = 0;
    // 3. A level is left unfinished: "failed", "noswap", "quit" or "restart".
    virtual void failLevel(int level, std::string_view reason) = 0;
    // 4. A booster (spec) was charged at the level's start.
    virtual void useSpec(int specId, int level) = 0;
    // 5. A prop was used.
    virtual void useProp(int propId, int level) = 0;
    // 6. A watched advert paid coins (`channel` is the advert channel's name).
    virtual void watchAd(std::string_view channel, int coin) = 0;
    // 7. The player confirmed quitting.
    virtual void exit() = 0;
    // 8. A continue was bought.
    virtual void continueMove(int level) = 0;
    // 9. A step of the rating offer: 0 declined, 1 first store visit, 2 second (reward paid).
    virtual void rating(int step) = 0;

    // Hears every operation by its name ("enterLevel") with its arguments in order, for the
    // scenario's event lines.
    std::function<void(std::string_view call, const nlohmann::json& args)> listener;
};

}  // namespace bonbon
