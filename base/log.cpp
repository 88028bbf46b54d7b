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

void setQuiet(bool quiet) { quietFlag() = quiet; }

void write(Level level, std::string_view line) {
    if (level == Level::Info && quietFlag()) {
        return;
    }
    currentSink()(level, line);
}

Capture::Capture() {
    previous_ = setSink([this](Level level, std::string_view line) {
        lines_.push_back({level, std::string(line)});
    });
}

Capture::~Capture() { setSink(std::move(previous_)); }

bool Capture::has(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; });
}

bool Capture::hasError(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.level == Level::Error && l.text == text; });
}

}  // namespace bonbon::log
