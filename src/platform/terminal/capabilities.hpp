#pragma once
// What the terminal on the other side can do, as far as the editor cares:
// how many colours, whether it reports the mouse, whether it takes cursor
// shapes.

#include <string_view>

#include "platform/terminal/attribute_style.hpp"

namespace platform::terminal {

struct Capabilities {
    ColourDepth colours = ColourDepth::sixteen;
    bool mouse = false;
    bool cursor_shapes = false;
    // xterm's modifyOtherKeys, level 1: Ctrl-Enter then arrives apart from Enter.
    bool modify_other_keys = false;
    // kitty's keyboard protocol, flag 1 (disambiguate): kitty tells
    // Ctrl-Enter from Enter only so.
    bool kitty_keys = false;
    // xterm's own modes for Alt as an Esc prefix (1036, 1039); others ignore them.
    bool meta_sends_escape = false;
    bool operator==(const Capabilities&) const = default;
};

// What terminfo says of a terminal, or nothing when it has no entry.
struct TerminfoFacts {
    bool found = false;
    int colours = -1;     // "colors"
    bool kmous = false;   // "kmous": it sends mouse reports
};

// The decision from TERM, COLORTERM and the terminfo entry: true colour only
// where COLORTERM promises it, 256 colours where terminfo or the name says so,
// else 16 (8 with bold on the Linux console), none where the entry has no
// colours and 16 where there is no entry at all; the mouse where terminfo has
// kmous or the name is of the xterm-compatible family.
Capabilities decide_capabilities(std::string_view term, std::string_view colorterm, const TerminfoFacts& facts);

// The same for the terminal of this process (TERM, COLORTERM, terminfo).
Capabilities detect_capabilities();

}  // namespace platform::terminal
