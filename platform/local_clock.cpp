/*
 * Converts between tick counts and the fixed 33-character text form, and answers the current
 * moment from the system clock or from a set one. A LocalTime holds UTC ticks with the offset
 * beside them, so formatting adds the offset before splitting into fields and parsing subtracts it
 * again. Both directions work in whole days plus a remainder within the day, and std::chrono does
 * the calendar arithmetic. The clock's only state is the optional fixed moment: while it is empty,
 * now() asks the system and advance() does nothing.
 */
#include "platform/local_clock.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ctime>

namespace bonbon {
namespace {

constexpr int kMaxOffsetMinutes = 14 * 60;
constexpr int kFractionDigits = 7;
constexpr std::int64_t kMiddayTicks = kTicksPerDay / 2;

// Days since 1970-01-01 of a civil date, or none when the date does not exist.
std::optional<std::int64_t> civilDays(int y, int m, int d) {
    std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{unsigned(m)},
                                    std::chrono::day{unsigned(d)}};
    if (!ymd.ok()) {
        return std::nullopt;
    }
    return std::chrono::sys_days{ymd}.time_since_epoch().count();
}

// Reads exactly `n` decimal digits at text[at].
bool digits(std::string_view text, std::size_t at, int n, int& out) {
    if (at + n > text.size()) {
        return false;
    }
    out = 0;
    for (int i = 0; i < n; ++i) {
        char c = text[at + i];
        if (c < '0' || c > '9') {
            return false;
        }
        out = out * 10 + (c - '0');
    }
    return true;
}

// Rounds down where plain division rounds towards zero. One tick before 1970 must fall in day -1,
// not day 0, or the time within the day in formatLocalTime would come out negative.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

std::string formatLocalTime(const LocalTime& t) {
    std::int64_t local = t.ticks + std::int64_t{t.offsetMinutes} * 60 * kTicksPerSecond;
    std::int64_t days = floorDiv(local, kTicksPerDay);
    std::int64_t inDay = local - days * kTicksPerDay;
    std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days}}};
    std::int64_t secs = inDay / kTicksPerSecond;
    // Splitting the absolute value and printing the sign separately turns -90 into "-01:30".
    int off = std::abs(t.offsetMinutes);
    return fmt::format("{0:04}-{1:02}-{2:02}T{3:02}:{4:02}:{5:02}.{6:07}{7}{8:02}:{9:02}",
                       int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()), secs / 3600,
                       secs / 60 % 60, secs % 60, inDay % kTicksPerSecond,
                       t.offsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
}

std::optional<LocalTime> parseLocalTime(std::string_view s) {
    // yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm
    constexpr std::size_t kLength = 33;
    // The length test has to come first: it keeps the indexing after it inside the text.
    if (s.size() != kLength || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' ||
        s[16] != ':' || s[19] != '.' || (s[27] != '+' && s[27] != '-') || s[30] != ':') {
        return std::nullopt;
    }
    int y, mo, d, h, mi, sec, frac, oh, om;
    if (!digits(s, 0, 4, y) || !digits(s, 5, 2, mo) || !digits(s, 8, 2, d) ||
        !digits(s, 11, 2, h) || !digits(s, 14, 2, mi) || !digits(s, 17, 2, sec) ||
        !digits(s, 20, kFractionDigits, frac) || !digits(s, 28, 2, oh) || !digits(s, 31, 2, om)) {
        return std::nullopt;
    }
    auto days = civilDays(y, mo, d);
    // The sign covers hours and minutes together, so "-01:30" gives -90.
    int offset = (oh * 60 + om) * (s[27] == '-' ? -1 : 1);
    // The offset's minutes need their own check, since "+00:75" would otherwise pass as 75
    // minutes.
    if (!days || h > 23 || mi > 59 || sec > 59 || om > 59 || std::abs(offset) > kMaxOffsetMinutes) {
        return std::nullopt;
    }
    // Seven fractional digits are already ticks: ".5000000" adds 5000000, half a second.
    std::int64_t local = *days * kTicksPerDay + ((h * 60 + mi) * 60 + sec) * kTicksPerSecond + frac;
    return LocalTime{local - std::int64_t{offset} * 60 * kTicksPerSecond, offset};
}

double daysBetween(const LocalTime& from, const LocalTime& to) {
    return static_cast<double>(to.ticks - from.ticks) / static_cast<double>(kTicksPerDay);
}

LocalTime LocalClock::now() const {
    if (fixed_) {
        return *fixed_;
    }
    auto since = std::chrono::system_clock::now().time_since_epoch();
    std::int64_t ticks =
        std::chrono::duration_cast<
            std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(since)
            .count();
    std::time_t secs = static_cast<std::time_t>(floorDiv(ticks, kTicksPerSecond));
    std::tm local{};
    // The zone rules are applied to this very second, so the offset includes any daylight saving
    // in force then.
    localtime_r(&secs, &local);
    return LocalTime{ticks, static_cast<int>(local.tm_gmtoff / 60)};
}

bool LocalClock::setDate(std::string_view date) {
    int y, m, d;
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !digits(date, 0, 4, y) ||
        !digits(date, 5, 2, m) || !digits(date, 8, 2, d)) {
        return false;
    }
    auto days = civilDays(y, m, d);
    if (!days) {
        return false;
    }
    fixed_ = LocalTime{*days * kTicksPerDay + kMiddayTicks, 0};
    return true;
}

void LocalClock::advance(double seconds) {
    if (fixed_) {
        // Rounds to the nearest tick, so a fraction of a second still moves the clock.
        fixed_->ticks += std::llround(seconds * kTicksPerSecond);
    }
}

}  // namespace bonbon
