// bonbon-lab: the developer tools. See command.h for the conventions.
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

#include "apps/lab/command.h"
#include "base/log.h"
#include "bonbon_version.h"

namespace bonbon::lab {
namespace {

std::vector<LabCommand>& registry() {
    // Built on first use, so a LabRegistrar constructed during static initialisation finds a ready
    // list whatever order the object files start in.
    static std::vector<LabCommand> list;
    return list;
}

GlobalOptions& mutableOptions() {
    static GlobalOptions options;
    return options;
}

void usage(std::FILE* out) {
    std::fputs(
        "usage: bonbon-lab [--quiet] [--data DIR] COMMAND [ARGS...]\n"
        "       bonbon-lab --help | --version\n"
        "options:\n"
        "  --quiet     drop the information lines of the log\n"
        "  --data DIR  the data folder (levels, text tables, settings)\n"
        "  --help      this list\n"
        "  --version   the version and the commit this program was built from\n"
        "commands:\n",
        out);
    // Sorts a copy, so the order seen through commands() stays that of registration.
    auto list = registry();
    std::sort(list.begin(), list.end(),
              [](const LabCommand& a, const LabCommand& b) { return a.name < b.name; });
    for (const auto& c : list) {
        fmt::print(out, "  {}\n", c.usage);
    }
}

}  // namespace

LabRegistrar::LabRegistrar(LabCommand command) {
    registry().push_back(command);
}

const std::vector<LabCommand>& commands() {
    return registry();
}

const GlobalOptions& globalOptions() {
    return mutableOptions();
}

int badInput(std::string_view what) {
    fmt::print(stderr, "bonbon-lab: {}\n", what);
    return kBadInput;
}

}  // namespace bonbon::lab

int main(int argc, char** argv) {
    using namespace bonbon::lab;
    Args rest;
    std::string name;
    // Options are taken out wherever they stand: `NAME 5 --quiet` leaves the name `NAME` and the
    // rest `5`. A command therefore never receives an argument spelled like one of these options.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--quiet") {
            mutableOptions().quiet = true;
        } else if (a == "--data") {
            if (i + 1 >= argc) {
                return badInput("--data needs a folder");
            }
            // The extra step consumes the folder, which would otherwise be taken for the command
            // name. The next word is used whatever it looks like.
            mutableOptions().dataDir = argv[++i];
        } else if (a == "-h" || a == "--help") {
            usage(stdout);
            return kOk;
        } else if (a == "--version") {
            fmt::print("bonbon-lab {0} (commit {1})\n", BONBON_VERSION, BONBON_COMMIT);
            return kOk;
        } else if (name.empty()) {
            name = a;
        } else {
            rest.push_back(a);
        }
    }
    if (name.empty()) {
        usage(stderr);
        return badInput("no command given");
    }
    // The whole command line is read before a command runs, because launchLevel() takes the data
    // folder from globalOptions() when it is called.
    bonbon::log::setQuiet(globalOptions().quiet);
    for (const auto& c : commands()) {
        if (c.name == name) {
            // The first registered command with exactly this name runs, and its result is the exit
            // code.
            return c.run(rest);
        }
    }
    usage(stderr);
    return badInput(fmt::format("unknown command '{}'", name));
}
