#include "app/headless/script_run.hpp"

#include "shell/main_loop.hpp"

namespace headless {

void run_script(core::Editor& e, platform::pc::Pc& pc, ScriptFrontEnd& script,
                std::span<const char* const> arguments, const std::function<void()>& after_each) {
    shell::start_up(e, arguments);
    if (after_each) {
        after_each();
    }
    while (!e.ended && !pc.switched_off()) {
        const bool reads_keyboard = e.keyboard.repeat_count <= 1;
        // The script is used up: the run ends where the editor would wait.
        if (reads_keyboard && !pc.key_waiting() && script.used_up() && !script.holding()) {
            break;
        }
        script.pass_starts();
        shell::run_pass(e);
        if (reads_keyboard) {
            script.pass_read_keyboard();
        }
        if (after_each) {
            after_each();
        }
    }
}

}  // namespace headless
