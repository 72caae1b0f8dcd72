#include "app/interactive_program.hpp"

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.hpp"
#include "app/editor_session.hpp"
#include "app/help_or_version.hpp"
#include "core/editor.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/pc/pc.hpp"

namespace app {
namespace {

int run(const std::vector<std::string>& arguments, const InteractiveProgram& program) {
    std::string error;
    const std::unique_ptr<Monitor> monitor = program.open_monitor(error);
    if (!monitor) {
        std::fprintf(stderr, "%s: %s\n", program.name, error.c_str());
        return 1;
    }
    platform::pc::Pc& machine = monitor->machine();
    platform::dos::HostDos dos;
    dos.set_front_end(&monitor->front_end());
    std::optional<std::string_view> rescued;
    {
        core::Editor editor{platform::Services{machine, dos}};
        rescued = run_session(editor, arguments);
    }
    dos.set_front_end(nullptr);
    monitor->close();
    if (rescued) {
        std::fprintf(stderr, "%s: the track was not saved; it is kept in %.*s\n", program.name,
                     static_cast<int>(rescued->size()), rescued->data());
    }
    return 0;
}

}  // namespace

int run_interactive(int argc, char** argv, const InteractiveProgram& program) {
    if (const auto status = answer_help_or_version(argc, argv, program.name, program.usage, Manual::keys)) {
        return *status;
    }
    std::vector<std::string> arguments;
    if (const auto status = take_command_line(argc, argv, program.name, arguments)) {
        return *status;
    }
    try {
        return run(arguments, program);
    } catch (const std::exception& failure) {
        // The monitor has given the terminal back by now.
        std::fprintf(stderr, "%s: %s\n", program.name, failure.what());
        return 1;
    }
}

}  // namespace app
