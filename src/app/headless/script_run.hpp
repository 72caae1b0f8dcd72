#pragma once
// A scripted run of the editor: the start-up with its command line, then the
// script handed over as a person types it, until the editor ends or the
// script is used up where the editor would wait for input. trkedit-headless
// and the fuzzers run the editor this one way, with the additions beside it
// (undo and redo, the guide's facts) as the interactive programs have them.

#include <functional>
#include <span>

#include "additions/session.hpp"
#include "app/headless/script_front_end.hpp"
#include "platform/pc/pc.hpp"

namespace headless {

// `session` runs the editor of `pc`, with `script` (or a front-end that
// hands its pumps on to it) attached. `after_each`, when given, runs after
// the start-up and after every pass.
void run_script(additions::Session& session, platform::pc::Pc& pc, ScriptFrontEnd& script,
                std::span<const char* const> arguments, const std::function<void()>& after_each = {});

}  // namespace headless
