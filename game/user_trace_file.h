// Usage tracking kept on the player's machine: every report is one JSON line appended to
// "usage.jsonl" in the profile folder; nothing goes over the network. Each operation writes the
// reports below, in this order ("left" is the record's coins at the time, null before `init`):
//
//   init          {"report":"start","appKey":K,"channel":C,"debug":true}, {"report":"login"},
//                 {"report":"coins","coins":N,"coinType":"1"}
//   enterLevel    {"report":"levelBegin","level":"0007"}
//   completeLevel {"report":"levelComplete","level":"0007"}
//   failLevel     {"report":"levelFail","level":"0007","reason":R}
//   useSpec       {"report":"itemUse","item":"spec_1","type":"SPEC","count":1,"reason":"no"},
//                 {"report":"coinLost","item":"spec_1","coinType":"1","coins":P,"left":N,
//                  "level":"0007"}
//   useProp       the same with "prop_" and "PROP"
//   watchAd       {"report":"event","name":"watch ad","label":CHANNEL},
//                 {"report":"coinGain","item":CHANNEL,"coinType":"1","coins":N,"left":N}
//   exit          {"report":"end"}
//   continueMove  {"report":"coinLost","item":"continue","coinType":"1","coins":P,"left":N,
//                  "level":"0007"}
//   rating        {"report":"event","name":"rating","label":"0"|"1"|"2"}
//
// Every line also carries "time" (UTC, "2026-12-26T01:02:03Z"). Texts that are not valid UTF-8
// are written with the replacement character, so every line is valid JSON. The file is opened
// for appending and each line goes out in one write; a failure to open or write is logged once
// as an error and play goes on (later reports are tried again and dropped quietly if they fail).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game/user_trace.h"

namespace bonbon {

// The tracking file's name inside the profile folder.
inline constexpr const char* kUsageFileName = "usage.jsonl";

class UserTrace : public IUserTrace {
  public:
    // The analytics application key written with the start report.
    static constexpr std::string_view kAppKey = "B0B0B7A1C0DE4E5F8A6D2C1E9F3A7B55";

    // Appends to `profileDir`/usage.jsonl (the folder is made when missing).
    explicit UserTrace(std::filesystem::path profileDir);
    ~UserTrace() override;
    UserTrace(const UserTrace&) = delete;
    UserTrace& operator=(const UserTrace&) = delete;

    void init(const std::string& channel, IRecord& record) override;
    void enterLevel(int level) override;
    void completeLevel(int level) override;
    void failLevel(int level, std::string_view reason) override;
    void useSpec(int specId, int level) override;
    void useProp(int propId, int level) override;
    void watchAd(std::string_view channel, int coin) override;
    void exit() override;
    void continueMove(int level) override;
    void rating(int step) override;

    const std::filesystem::path& file() const { return file_; }

  private:
    // Tells the listener of operation `call`.
    void heard(std::string_view call, const nlohmann::json& args);
    // Appends `report` as one line.
    void write(nlohmann::json report);
    // An item-use report and its coins-lost report ("spec" or "prop", "SPEC" or "PROP").
    void itemUsed(std::string_view kind, std::string_view type, int id, int level);
    // A coins-lost report in `level` (`price` may be null for an unknown booster).
    void coinsLost(const std::string& item, nlohmann::json price, int level);
    nlohmann::json left() const;

    std::filesystem::path file_;
    IRecord* record_ = nullptr;
    int fd_ = -1;
    bool failed_ = false;  // the one error line has been written
};

}  // namespace bonbon
