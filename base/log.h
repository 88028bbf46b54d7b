// The game's log: single-line messages at two levels, information and error. A control byte
// in a message is written out, never passed on: a sink always receives one line.
// Templates use numbered placeholders and are formatted with fmt:
//   log::info("change state to {0}", name);
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bonbon::log {

enum class Level { Info, Error };

// Where finished lines go. The default sink writes "info: …" / "error: …" to stderr.
using Sink = std::function<void(Level, std::string_view)>;

// Replaces the sink; returns the previous one. An empty sink restores the default.
Sink setSink(Sink sink);

// Drops information lines (errors still pass).
void setQuiet(bool quiet);

// Hands one finished line to the sink, with its control bytes (line breaks, tabs, NUL…)
// written out as "\n", "\t", "\x00", so that every line stays one line whatever it quotes.
void write(Level level, std::string_view line);

template <typename... Args>
void info(fmt::format_string<Args...> templ, Args&&... args) {
    write(Level::Info, fmt::format(templ, std::forward<Args>(args)...));
}

template <typename... Args>
void error(fmt::format_string<Args...> templ, Args&&... args) {
    write(Level::Error, fmt::format(templ, std::forward<Args>(args)...));
}

// Captures every line written while it lives (tests); restores the previous sink after.
class Capture {
  public:
    struct Line {
        Level level;
        std::string text;
    };

    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // True when some captured line equals `text`.
    bool has(std::string_view text) const;
    // True when some captured error line equals `text`.
    bool hasError(std::string_view text) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<Line> lines_;
    Sink previous_;
};

}  // namespace bonbon::log
