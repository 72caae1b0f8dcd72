#pragma once
// The end-of-run dump: what the screen shows and the editor's state.

#include <string>

#include "platform/pc/pc.hpp"
#include "shell/editor.hpp"

namespace headless {

std::string dump(const shell::Editor& e, const platform::pc::Pc& pc);

}  // namespace headless
