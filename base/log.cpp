#include "base/log.h"

#include <algorithm>
#include <cstdio>

namespace bonbon::log {
namespace {

void writeStderr(Level level, std::string_view line) {
    std::string out = level == Level::Info ? "info: " : "error: ";
    out.append(line);
    out.push_back('\n');
    std::fwrite(out.data(), 1, out.size(), stderr);
}

Sink& currentSink() {
    static Sink sink = writeStderr;
    return sink;
}

// Whether `c` would break a log line or hide in it: the C0 control bytes and DEL.
bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

// `line` with every control byte written out ("\n", "\t", "\x00"…), so that a quoted text
// (an answer from a server, SQLite's own message) can never split or garble a log line.
std::string escapeControls(std::string_view line) {
    std::string out;
    out.reserve(line.size() + 8);
    for (unsigned char c : line) {
        if (!isControl(c)) {
            out.push_back(static_cast<char>(c));
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += fmt::format("\\x{:02x}", c);
        }
    }
    return out;
}

bool& quietFlag() {
    static bool quiet = false;
    return quiet;
}

}  // namespace

Sink setSink(Sink sink) {
    Sink previous = std::move(currentSink());
    currentSink() = sink ? std::move(sink) : Sink(writeStderr);
    return previous;
}

void setQuiet(bool quiet) {
    quietFlag() = quiet;
}

void write(Level level, std::string_view line) {
    if (level == Level::Info && quietFlag()) {
        return;
    }
    if (std::none_of(line.begin(), line.end(),
                     [](char c) { return isControl(static_cast<unsigned char>(c)); })) {
        currentSink()(level, line);
    } else {
        currentSink()(level, escapeControls(line));
    }
}

Capture::Capture() {
    previous_ = setSink([this](Level level, std::string_view line) {
        lines_.push_back({level, std::string(line)});
    });
}

Capture::~Capture() {
    setSink(std::move(previous_));
}

bool Capture::has(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; });
}

bool Capture::hasError(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.level == Level::Error && l.text == text; });
}

}  // namespace bonbon::log
