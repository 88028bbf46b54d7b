// The local date and time: what the rivals measure the days between starts with. The clock
// answers the machine's time unless a date was set (the scenario driver's `--date`, the
// tests), in which case it answers that moment until it is set again. Moments are written as
// ISO 8601 with seven digits of fractional seconds and the local offset
// ("2026-12-25T09:30:00.0000000+01:00"), and read back in exactly that form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bonbon {

// A local moment: 100 ns ticks since 1970-01-01T00:00:00 UTC and the local offset from UTC.
struct LocalTime {
    std::int64_t ticks = 0;
    int offsetMinutes = 0;

    friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86'400;

// "yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm", the wall-clock time at the moment's own offset.
std::string formatLocalTime(const LocalTime& t);
// The moment written by formatLocalTime; none for anything else (another format, a date that
// does not exist, an offset beyond ±14:00).
std::optional<LocalTime> parseLocalTime(std::string_view text);
// Days (with fraction) from `from` to `to`; negative when `to` is earlier.
double daysBetween(const LocalTime& from, const LocalTime& to);

class LocalClock {
  public:
    // The set moment, else the machine's time at its local offset.
    LocalTime now() const;
    // From now on the clock answers `t`.
    void set(const LocalTime& t) { fixed_ = t; }
    // Sets the clock to midday of `date` ("YYYY-MM-DD") at UTC; false (and unchanged) for
    // anything else.
    bool setDate(std::string_view date);
    // Moves a set clock on by `seconds` (no effect on the machine's time).
    void advance(double seconds);
    bool isSet() const { return fixed_.has_value(); }

  private:
    std::optional<LocalTime> fixed_;
};

}  // namespace bonbon
