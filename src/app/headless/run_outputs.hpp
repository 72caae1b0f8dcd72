#pragma once
// What a scripted run leaves beside its dump, as its options ask: the track
// (--track-out), the block and the clipboard (--blocks-out) and the guide
// (--guide-out), each written only once the dump is out.

#include "additions/session.hpp"
#include "app/headless/options.hpp"
#include "core/editor.hpp"

namespace headless {

// False, after a line on standard error, when one could not be written;
// those after it are then not written.
bool write_run_outputs(const Options& options, const core::Editor& editor, additions::Session& session);

}  // namespace headless
