/*
 * Carries out the output options in a fixed order: track, block report, guide. The steps go
 * through write_file, and the first failure ends the sequence, so a file written before it stays
 * in place.
 */
#include "app/headless/run_outputs.hpp"

#include <string>
#include <string_view>

#include "app/headless/block_report.hpp"
#include "app/headless/guide_report.hpp"
#include "app/headless/output_file.hpp"
#include "app/message_line.hpp"

namespace headless {
namespace {

// An empty string from write_output means success; any other text is the reason, which is printed
// here, so callers see only the bool.
bool write_file(const std::string& path, OutputKind kind, std::string_view bytes) {
    if (const std::string error = write_output(path, kind, bytes); !error.empty()) {
        app::print_message(program_name, "cannot write " + path + ": " + error);
        return false;
    }
    return true;
}

}  // namespace

bool write_run_outputs(const Options& options, const core::Editor& editor, additions::Session& session) {
    if (options.track_out &&
        !write_file(*options.track_out, OutputKind::track,
                    std::string_view(reinterpret_cast<const char*>(editor.track.bytes.data()),
                                     editor.track.bytes.size()))) {
        return false;
    }
    if (options.blocks_out) {
        // Built only when asked for, and kept in a named string because write_file takes just a
        // view of it.
        const std::string report = block_report(session.blocks(), editor);
        if (!write_file(*options.blocks_out, OutputKind::block_report, report)) {
            return false;
        }
    }
    if (options.guide_out) {
        const std::string report = guide_report(session.guide());
        if (!write_file(*options.guide_out, OutputKind::guide, report)) {
            return false;
        }
    }
    return true;
}

}  // namespace headless
