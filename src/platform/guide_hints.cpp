/*
 * Turns the guide state into a list of hints, each condition tested on its own, so several can
 * stand together; the order of the tests is the order shown.
 */
#include "platform/guide_hints.hpp"

namespace platform {

std::vector<std::string> guide_hints(const GuideState& state) {
    std::vector<std::string> hints;
    if (state.pending_count != 0) {
        const std::string n = std::to_string(state.pending_count);
        hints.push_back("count " + n + ": the next key runs " + n + " times; type 0 first to type a digit");
    }
    // The test is whether a code is there, not its value: a code of 0 would be reported as well.
    if (state.game_exit_code) {
        hints.push_back("ERROR " + std::to_string(*state.game_exit_code) + ": the game ended with exit code " +
                        std::to_string(*state.game_exit_code) + "; the track is as it was");
    }
    if (state.cursor.kind == GuideCell::Kind::scenery_field) {
        // The typed character picks the scenery by its code alone: these
        // capitals give each its own.
        hints.emplace_back("Scenery: type A DESERT, B TROPICAL, C ALPINE, D CITY, E COUNTRY (capitals)");
    }
    // The two conditions go together: while the track list is up, a step of 0 brings no hint.
    if (state.no_step && !state.track_list) {
        hints.emplace_back("Step: none; press Right before typing");
    }
    return hints;
}

}  // namespace platform
