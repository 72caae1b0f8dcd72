#pragma once
// The end-of-run dump: what the screen shows and the editor's state.

#include <string>

#include "core/editor.hpp"
#include "platform/pc/pc.hpp"

namespace headless {

std::string dump(const core::Editor& e, const platform::pc::Pc& pc);

}  // namespace headless
