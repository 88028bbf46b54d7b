/*
 * Turns each game operation into JSON lines appended to a file on disk. An operation first tells
 * the listener its name and arguments, then passes its reports one by one to a single writer,
 * which stamps the time and appends the line. The file is opened by the first report and stays
 * open until a write fails or the tracker goes away. The init call should come first, because it
 * binds the record whose coins fill the balance; until then the balance is written as null. A
 * failed open or write is not reported to the caller.
 */
#include "game/user_trace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

#include "base/log.h"
#include "game/game_context.h"
#include "game/record.h"

namespace bonbon {

namespace {

using nlohmann::json;

constexpr const char* kCoinType = "1";

// `text` as valid UTF-8: each invalid byte becomes the replacement character.
std::string validText(std::string_view text) {
    // Dumping with the replace handler swaps the bad bytes, and parsing the result takes the
    // quotes and escapes off again. Without this a listener that dumps the arguments with the
    // library's default strict handler would get an exception on invalid UTF-8.
    std::string quoted =
        json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
    return json::parse(quoted).get<std::string>();
}

// The level identifier: the number in four digits ("0007").
std::string levelId(int level) {
    // Four digits is a minimum width: 7 gives "0007", while 12345 stays "12345".
    return fmt::format("{0:04d}", level);
}

// Now in UTC, to the second.
std::string utcNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return std::string(text, n);
}

// The price of booster `id` in `prices`, or null (with an error line) for an unknown one.
template <typename Prices>
json priceOf(const Prices& prices, int id, std::string_view kind) {
    // The sign is tested before the cast, since a negative id would turn into a huge index.
    if (id < 0 || static_cast<std::size_t>(id) >= prices.size()) {
        log::error("usage tracking: no price for {0} {1}", kind, id);
        // A null price still lets the caller write its report, with null in place of the amount.
        return nullptr;
    }
    return prices[static_cast<std::size_t>(id)];
}

}  // namespace

// Only the path is worked out here; neither the folder nor the file is touched until the first
// report.
UserTrace::UserTrace(std::filesystem::path profileDir)
    : file_(std::move(profileDir) / kUsageFileName) {}

UserTrace::~UserTrace() {
    // The descriptor is still -1 when nothing was reported or the last open or write failed.
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void UserTrace::heard(std::string_view call, const json& args) {
    if (listener) {
        listener(call, args);
    }
}

json UserTrace::left() const {
    return record_ != nullptr ? json(record_->getMoney()) : json(nullptr);
}

void UserTrace::write(json report) {
    report["time"] = utcNow();
    // The library keeps object keys sorted, so the members of a line come out alphabetically,
    // whatever order the callers list them in.
    std::string line = report.dump(-1, ' ', false, json::error_handler_t::replace);
    line.push_back('\n');
    // Reads errno, so it has to run right after the call that failed. The flag is not cleared by a
    // later success, which keeps the log at one line per tracker.
    auto fail = [this](std::string_view what) {
        if (!failed_) {
            failed_ = true;
            log::error("usage tracking: cannot {0} {1}: {2}; play goes on without it", what,
                       file_.string(), std::strerror(errno));
        }
    };
    if (fd_ < 0) {
        std::error_code ignored;  // a folder that cannot be made fails the open below
        std::filesystem::create_directories(file_.parent_path(), ignored);
        // Append mode puts each write at the current end of the file, even if another run has made
        // it longer meanwhile.
        fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            fail("open");
            return;
        }
    }
    // One write per line, so lines of two runs appending at once never interleave; a short
    // write (a full disk) is finished or given up.
    const char* at = line.data();
    std::size_t rest = line.size();
    while (rest > 0) {
        ssize_t n = ::write(fd_, at, rest);
        // A signal interrupted the call before any byte was written, so the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // Logged before the close, which could overwrite errno.
            fail("write");
            ::close(fd_);
            // Makes the next report open the file afresh instead of using a closed descriptor.
            fd_ = -1;
            return;
        }
        // After a short write only the remainder is sent: with 50 of 120 bytes written, the next
        // round starts at byte 50 with 70 left.
        at += n;
        rest -= static_cast<std::size_t>(n);
    }
}

void UserTrace::init(const std::string& channel, IRecord& record) {
    record_ = &record;
    // Repaired once, so the listener and the file get the same text.
    std::string c = validText(channel);
    heard("init", json::array({c}));
    write({{"report", "start"}, {"appKey", kAppKey}, {"channel", c}, {"debug", true}});
    write({{"report", "login"}});
    write({{"report", "coins"}, {"coins", record.getMoney()}, {"coinType", kCoinType}});
}

void UserTrace::enterLevel(int level) {
    heard("enterLevel", json::array({level}));
    write({{"report", "levelBegin"}, {"level", levelId(level)}});
}

void UserTrace::completeLevel(int level) {
    heard("completeLevel", json::array({level}));
    write({{"report", "levelComplete"}, {"level", levelId(level)}});
}

void UserTrace::failLevel(int level, std::string_view reason) {
    std::string r = validText(reason);
    heard("failLevel", json::array({level, r}));
    write({{"report", "levelFail"}, {"level", levelId(level)}, {"reason", r}});
}

void UserTrace::itemUsed(std::string_view kind, std::string_view type, int id, int level) {
    std::string item = fmt::format("{0}_{1}", kind, id);
    write({{"report", "itemUse"}, {"item", item}, {"type", type}, {"count", 1}, {"reason", "no"}});
    // Any kind other than "spec" is priced from the props table.
    json price = kind == "spec" ? priceOf(GameContext::priceSpecs, id, kind)
                                : priceOf(GameContext::priceProps, id, kind);
    coinsLost(item, std::move(price), level);
}

void UserTrace::coinsLost(const std::string& item, json price, int level) {
    write({{"report", "coinLost"},
           {"item", item},
           {"coinType", kCoinType},
           {"coins", std::move(price)},
           {"left", left()},
           {"level", levelId(level)}});
}

void UserTrace::useSpec(int specId, int level) {
    heard("useSpec", json::array({specId, level}));
    itemUsed("spec", "SPEC", specId, level);
}

void UserTrace::useProp(int propId, int level) {
    heard("useProp", json::array({propId, level}));
    itemUsed("prop", "PROP", propId, level);
}

void UserTrace::watchAd(std::string_view channel, int coin) {
    std::string c = validText(channel);
    heard("watchAd", json::array({c, coin}));
    write({{"report", "event"}, {"name", "watch ad"}, {"label", c}});
    write({{"report", "coinGain"},
           {"item", c},
           {"coinType", kCoinType},
           {"coins", coin},
           {"left", left()}});
}

void UserTrace::exit() {
    heard("exit", json::array());
    write({{"report", "end"}});
}

void UserTrace::continueMove(int level) {
    heard("continueMove", json::array({level}));
    // A continue has no item-use report, only the loss of coins.
    coinsLost("continue", GameContext::priceContinue, level);
}

void UserTrace::rating(int step) {
    heard("rating", json::array({step}));
    write({{"report", "event"}, {"name", "rating"}, {"label", fmt::format("{0}", step)}});
}

}  // namespace bonbon
