/*
 * Drives the session pass by pass, telling the script front-end where each pass starts and which
 * passes count against a held button.
 */
#include "app/headless/script_run.hpp"

#include "core/editor.hpp"

namespace headless {

void run_script(additions::Session& session, platform::pc::Pc& pc, ScriptFrontEnd& script,
                std::span<const char* const> arguments, const std::function<void()>& after_each) {
    const core::Editor& e = session.editor();
    session.start_up(arguments);
    if (after_each) {
        after_each();
    }
    while (!e.ended && !pc.switched_off()) {
        // Taken before the pass, which may change the count, so both tests below speak of the same
        // pass.
        const bool reads_keyboard = e.keyboard.repeat_count <= 1;
        // The script is used up: the run ends where the editor would wait.
        if (reads_keyboard && !pc.key_waiting() && script.used_up() && !script.holding()) {
            break;
        }
        script.pass_starts();
        session.run_pass();
        // Passes under a larger repeat count do not shorten a hold.
        if (reads_keyboard) {
            script.pass_read_keyboard();
        }
        if (after_each) {
            after_each();
        }
    }
}

}  // namespace headless
