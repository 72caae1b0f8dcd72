/*
 * Models what SGR sequences do to a terminal's rendition, and writes the bytes that lead from one
 * rendition to another. sgr_state_of cuts text into sequences, splits each into numbers and
 * applies them in order to one state. sgr_change goes the other way: it builds a sequence of
 * differences and one that starts from a reset, then picks between them. Colours are kept as
 * parameter text, so they can be compared and sent again without being decoded.
 */
#include "platform/terminal/sgr_state.hpp"

#include <charconv>
#include <vector>

namespace platform::terminal {
namespace {

std::vector<int> parameters(std::string_view body) {
    std::vector<int> out;
    std::size_t at = 0;
    // The bound includes body.size(), so an empty body yields one 0 and ESC [ m reads as a reset.
    // For the same reason "1;" yields 1 and 0.
    while (at <= body.size()) {
        const std::size_t end = std::min(body.find(';', at), body.size());
        int value = 0;  // an empty parameter is 0
        std::from_chars(body.data() + at, body.data() + end, value);
        out.push_back(value);
        at = end + 1;
    }
    return out;
}

// An extended colour's parameters from `i` (38 or 48 there); `i` is left on its last one.
std::string extended_colour(const std::vector<int>& p, std::size_t& i) {
    std::string out = std::to_string(p[i]);
    // Form 2 has four numbers after the 38 or 48 (the 2, then red, green and blue); otherwise two
    // are taken, as in "38;5;19". A list that ends early gives what it has.
    const std::size_t count = i + 1 < p.size() && p[i + 1] == 2 ? 4 : 2;
    for (std::size_t k = 1; k <= count && i + 1 < p.size(); ++k) {
        out += ";" + std::to_string(p[++i]);
    }
    return out;
}

// Parameters act from left to right, so "1;0;4" leaves underline alone. Codes not listed here
// change nothing.
void apply(SgrState& state, const std::vector<int>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        const int code = p[i];
        if (code == 0) {
            state = {};
        } else if (code == 1) {
            state.bold = true;
        } else if (code == 4) {
            state.underline = true;
        } else if (code == 5) {
            state.blink = true;
        } else if (code == 7) {
            state.reverse = true;
        } else if (code == 22) {
            state.bold = false;
        } else if (code == 24) {
            state.underline = false;
        } else if (code == 25) {
            state.blink = false;
        } else if (code == 27) {
            state.reverse = false;
        } else if (code == 39) {
            state.foreground.clear();
        } else if (code == 49) {
            state.background.clear();
        } else if (code == 38) {
            // Moves `i` past the colour's own numbers; otherwise the 5 in "38;5;19" would be read
            // as blink.
            state.foreground = extended_colour(p, i);
        } else if (code == 48) {
            state.background = extended_colour(p, i);
        } else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) {
            state.foreground = std::to_string(code);
        } else if ((code >= 40 && code <= 47) || (code >= 100 && code <= 107)) {
            state.background = std::to_string(code);
        }
    }
}

void add(std::string& params, std::string_view p) {
    if (!params.empty()) {
        params += ';';
    }
    params += p;
}

std::string sequence(const std::string& params) { return "\x1b[" + params + "m"; }

// The reset and everything `to` sets.
std::string from_reset(const SgrState& to) {
    // Starting with 0 makes the result independent of the state before it, so it also works where
    // off codes are unknown.
    std::string params = "0";
    if (to.bold) {
        add(params, "1");
    }
    if (to.underline) {
        add(params, "4");
    }
    if (to.blink) {
        add(params, "5");
    }
    if (to.reverse) {
        add(params, "7");
    }
    if (!to.foreground.empty()) {
        add(params, to.foreground);
    }
    if (!to.background.empty()) {
        add(params, to.background);
    }
    return sequence(params);
}

}  // namespace

SgrState sgr_state_of(std::string_view sgr) {
    SgrState state;
    std::size_t at = 0;
    // The state carries over from one sequence to the next, so a reverse video sequence appended
    // to a colour sequence adds to it. A sequence without its closing 'm' ends the reading.
    while ((at = sgr.find("\x1b[", at)) != std::string_view::npos) {
        const std::size_t end = sgr.find('m', at);
        if (end == std::string_view::npos) {
            break;
        }
        apply(state, parameters(sgr.substr(at + 2, end - at - 2)));
        at = end + 1;
    }
    return state;
}

std::string sgr_change(const SgrState& from, const SgrState& to, bool off_codes) {
    if (from == to) {
        return {};
    }
    std::string params;
    // Set once a flag goes off or a colour returns to the terminal's own, the two changes that
    // need an off code.
    bool switches_off = false;
    const auto flag = [&](bool was, bool is, std::string_view on, std::string_view off) {
        if (was != is) {
            add(params, is ? on : off);
            switches_off = switches_off || !is;
        }
    };
    flag(from.bold, to.bold, "1", "22");
    flag(from.underline, to.underline, "4", "24");
    flag(from.blink, to.blink, "5", "25");
    flag(from.reverse, to.reverse, "7", "27");
    const auto colour = [&](const std::string& was, const std::string& is, std::string_view own) {
        if (was != is) {
            add(params, is.empty() ? own : std::string_view(is));
            switches_off = switches_off || is.empty();
        }
    };
    colour(from.foreground, to.foreground, "39");
    colour(from.background, to.background, "49");
    std::string reset = from_reset(to);
    if (switches_off && !off_codes) {
        return reset;
    }
    std::string change = sequence(params);
    // Turning reverse on sends ESC [ 7 m, shorter than any reset that also sets it. Turning off
    // bold as the last attribute would take ESC [ 22 m, so the shorter ESC [ 0 m wins. Equal
    // lengths go to the reset.
    return change.size() < reset.size() ? change : reset;
}

}  // namespace platform::terminal
