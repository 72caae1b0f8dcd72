#pragma once
// What the editor's programs answer before anything starts: --help and
// --version as the first argument, the only additions to the command line.

#include <cstdio>
#include <cstring>
#include <optional>

#ifndef TRKEDIT_VERSION
#define TRKEDIT_VERSION "0.1.0"
#endif

namespace app {

// The exit status when the command line asked for the help or the version.
inline std::optional<int> answer_help_or_version(int argc, char** argv, const char* program, const char* usage) {
    if (argc >= 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s %s\n", program, TRKEDIT_VERSION);
        return 0;
    }
    return std::nullopt;
}

}  // namespace app
