/*
 * Turns the terminal's name, its colour promise and its terminfo facts into the set of features
 * the editor may use. The process entry point reads the environment and the terminfo entry, then
 * hands them to a decision that touches neither, so it can be run on made-up values. Colours come
 * from a ladder where the first match wins; the other features are each decided separately, mostly
 * by name prefix.
 */
#include "platform/terminal/capabilities.hpp"

#include <cstdlib>
#include <initializer_list>

#include "platform/terminal/terminfo_query.hpp"

namespace platform::terminal {

namespace {

bool starts_with_any(std::string_view term, std::initializer_list<std::string_view> prefixes) {
    for (const std::string_view prefix : prefixes) {
        if (term.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

}  // namespace

Capabilities decide_capabilities(std::string_view term, std::string_view colorterm, const TerminfoFacts& facts) {
    Capabilities caps;
    const bool linux_console = term == "linux" || term.starts_with("linux-");
    // "st" is compared whole, as a prefix it would also take in unrelated names starting with
    // those letters.
    const bool xterm_like = starts_with_any(term, {"xterm", "rxvt", "screen", "tmux", "alacritty", "kitty", "foot",
                                                   "wezterm", "vte", "gnome", "konsole", "st-", "putty", "mintty",
                                                   "iterm", "contour", "ghostty"}) ||
                            term == "st";
    if (colorterm == "truecolor" || colorterm == "24bit") {
        caps.colours = ColourDepth::truecolor;
    } else if (facts.colours >= 256 || term.find("256col") != std::string_view::npos) {
        caps.colours = ColourDepth::palette256;
    } else if (facts.found && facts.colours < 8 && !linux_console) {
        caps.colours = ColourDepth::none;  // its entry says it has no colours
    } else if (facts.colours == 8 || (linux_console && facts.colours < 16)) {
        caps.colours = ColourDepth::eight;
    } else {
        caps.colours = ColourDepth::sixteen;
    }
    caps.mouse = !linux_console && (facts.kmous || xterm_like);
    caps.cursor_shapes = !linux_console && term != "dumb";
    caps.modify_other_keys = xterm_like;
    caps.meta_sends_escape = xterm_like;
    caps.kitty_keys = starts_with_any(term, {"xterm-kitty", "kitty", "xterm-ghostty", "ghostty"});
    return caps;
}

Capabilities detect_capabilities() {
    const char* term = std::getenv("TERM");
    const char* colorterm = std::getenv("COLORTERM");
    // A string_view must not be built from a null pointer, so an unset variable becomes empty
    // text.
    const std::string_view term_name = term != nullptr ? term : "";
    return decide_capabilities(term_name, colorterm != nullptr ? colorterm : "",
                               term_name.empty() ? TerminfoFacts{} : terminfo_facts(term));
}

}  // namespace platform::terminal
