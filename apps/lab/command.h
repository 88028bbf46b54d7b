// bonbon-lab subcommands. Each lives in its own cmd_<name>.cpp and registers itself:
//
//   static const LabRegistrar reg{{"dump", "dump FILE [--dialect manual|cc1] [--hard]", runDump}};
//
// Output: JSON lines on stdout, diagnostics on stderr. Exit codes: 0 success, 1 a check found
// problems, 2 bad input (the last line on stderr names the file or argument and the fault).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bonbon::lab {

constexpr int kOk = 0;
constexpr int kProblems = 1;
constexpr int kBadInput = 2;

// The arguments after the subcommand's name, with the global options removed.
using Args = std::vector<std::string>;

struct LabCommand {
    std::string_view name;
    std::string_view usage;
    int (*run)(const Args& args);
};

struct LabRegistrar {
    explicit LabRegistrar(LabCommand command);
};

const std::vector<LabCommand>& commands();

// Global options, parsed by main before the subcommand runs.
struct GlobalOptions {
    bool quiet = false;
    std::string dataDir;  // --data DIR; empty: the usual search
};
const GlobalOptions& globalOptions();

// Prints "bonbon-lab: <what>" on stderr and returns kBadInput.
int badInput(std::string_view what);

}  // namespace bonbon::lab
