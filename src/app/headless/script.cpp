/*
 * Turns the script's character stream into tokens, one per call of next(). A word starting with
 * '<' is looked up among the names already read, then parsed as an idle pass, a key or a mouse
 * action; any other word is decoded whole into typed_ and handed out one character at a time. The
 * first word that cannot be read is kept in bad_token_ and ends the reading for good.
 */
#include "app/headless/script.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/cp437.hpp"
#include "platform/pc_keys.hpp"
#include "platform/presentation/mouse_units.hpp"

namespace headless {
namespace {

// The whole text must be a decimal number from 0 up to the largest int: "12x", "-1", an empty
// field and an overflowing value all give nothing.
std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

// Letters combine, so "LR" holds both buttons and a repeated letter changes nothing. An empty
// field gives nothing, as no button would be pressed.
std::optional<std::uint16_t> buttons_named(std::string_view text) {
    std::uint16_t buttons = 0;
    for (char c : text) {
        switch (c) {
        case 'L': buttons |= platform::presentation::left_button; break;
        case 'R': buttons |= platform::presentation::right_button; break;
        case 'M': buttons |= platform::presentation::middle_button; break;
        default: return std::nullopt;
        }
    }
    return buttons == 0 ? std::nullopt : std::optional(buttons);
}

// Empty parts are kept: "L,,5" gives three, and number() then refuses the middle one. For the last
// part, end is npos and substr cuts the oversized length to what is left.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find(separator, begin);
        parts.push_back(text.substr(begin, end - begin));
        if (end == std::string_view::npos) {
            return parts;
        }
        begin = end + 1;
    }
}

// <Click:B,col,row>, <Hold:B,col,row,N>, <ClickAt:B,x,y>
std::optional<ScriptToken> mouse_token(std::string_view name) {
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view verb = name.substr(0, colon);
    const auto fields = split(name.substr(colon + 1), ',');
    const std::size_t wanted = verb == "Hold" ? 4 : 3;
    // The exact count keeps the indexing below within bounds, fields[3] being read for Hold alone.
    if ((verb != "Click" && verb != "Hold" && verb != "ClickAt") || fields.size() != wanted) {
        return std::nullopt;
    }
    const auto buttons = buttons_named(fields[0]);
    const auto a = number(fields[1]);
    const auto b = number(fields[2]);
    if (!buttons || !a || !b) {
        return std::nullopt;
    }
    ScriptToken token{ScriptToken::Kind::mouse};
    token.buttons = *buttons;
    if (verb == "ClickAt") {
        token.x = *a;
        token.y = *b;
    } else {
        // The cell's centre, which the driver keeps within its ranges: row
        // 29 reads y 232, and a cell beyond the page the nearest edge. Past
        // column 40 or row 30 every centre is outside those ranges already,
        // so the multiplication is bounded there.
        namespace presentation = platform::presentation;
        token.x = presentation::cell_centre_x(std::min<int>(*a, presentation::page_columns));
        token.y = presentation::cell_centre_y(std::min<int>(*b, presentation::page_rows));
    }
    if (verb == "Hold") {
        const auto passes = number(fields[3]);
        // Zero passes are refused because ScriptFrontEnd releases the buttons only when a positive
        // count falls to zero. Click and ClickAt keep the token's default of one pass.
        if (!passes || *passes == 0) {
            return std::nullopt;
        }
        token.passes = *passes;
    }
    return token;
}

std::optional<ScriptToken> named_token(std::string_view name) {
    if (name == "Idle") {
        return ScriptToken{ScriptToken::Kind::idle};
    }
    // Exactly four hex digits after the prefix, so the value fits 16 bits: "0x1c0d" gives the code
    // 0x1C0D. With a wrong digit, as in "0x12G4", the name is refused at once and not tried as a
    // key or mouse name.
    if (name.size() == 6 && (name.substr(0, 2) == "0x" || name.substr(0, 2) == "0X")) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(name.data() + 2, name.data() + 6, value, 16);
        if (error == std::errc{} && end == name.data() + 6) {
            return ScriptToken{ScriptToken::Kind::key, static_cast<std::uint16_t>(value)};
        }
        return std::nullopt;
    }
    if (const auto code = platform::keys::key_named(name)) {
        return ScriptToken{ScriptToken::Kind::key, *code};
    }
    return mouse_token(name);
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// On failure the characters before the bad one are already in tokens; the caller has to drop them.
bool add_typed(std::string_view word, std::vector<ScriptToken>& tokens) {
    // The loop has no step of its own: next_utf8 moves i past each character it decodes.
    for (std::size_t i = 0; i < word.size();) {
        const auto cp = platform::cp437::next_utf8(word, i);
        if (!cp) {
            return false;
        }
        const auto byte = platform::cp437::from_unicode(*cp);
        if (!byte || *byte == 0) {
            return false;
        }
        // Characters get the scan code of the US keyboard; one without a key
        // (a character of the upper half) comes as if typed on the keypad.
        tokens.push_back({ScriptToken::Kind::key, platform::keys::key_for_character(*byte)});
    }
    return true;
}

}  // namespace

// Looks at a character with sgetc and consumes it only once its role is known. So "ab#c" gives the
// word "ab", and the '#' still waiting starts a comment on the next call. Blanks and '#' also end
// a word inside <...>.
bool ScriptReader::read_word() {
    using Traits = std::streambuf::traits_type;
    word_.clear();
    for (int c = text_.sgetc(); c != Traits::eof(); c = text_.sgetc()) {
        const char ch = Traits::to_char_type(c);
        if (ch == '#' || is_blank(ch)) {
            if (!word_.empty()) {
                return true;  // the word ends here; a comment's '#' is read next
            }
            text_.sbumpc();
            if (ch == '#') {
                // Stops at the newline without consuming it; the outer loop then skips it as a
                // blank.
                for (c = text_.sgetc(); c != Traits::eof() && Traits::to_char_type(c) != '\n'; c = text_.snextc()) {
                }
            }
            continue;
        }
        word_ += ch;
        text_.sbumpc();
    }
    return !word_.empty();
}

std::optional<ScriptToken> ScriptReader::next() {
    // The rest of a typed word goes out before any more text is read.
    if (next_typed_ < typed_.size()) {
        return typed_[next_typed_++];
    }
    if (bad_token_ || !read_word()) {
        return std::nullopt;
    }
    const std::string_view word = word_;
    if (word.front() == '<') {
        if (const auto known = named_.find(word_); known != named_.end()) {
            return known->second;
        }
        // A '<' word needs at least one character between the brackets, and it never falls back to
        // typed characters: "<" or "<>" is a bad token.
        if (word.size() >= 3 && word.back() == '>') {
            if (const auto token = named_token(word.substr(1, word.size() - 2))) {
                constexpr std::size_t most_names_kept = 256;
                // Once the table is full, further names still work but are parsed each time they
                // occur.
                if (named_.size() < most_names_kept) {
                    named_.emplace(word_, *token);
                }
                return token;
            }
        }
    } else {
        typed_.clear();
        next_typed_ = 0;
        // The whole word is decoded before its first token goes out, so a bad character at its end
        // stops the word's earlier ones too. A word is never empty, so success leaves at least one
        // token.
        if (add_typed(word, typed_)) {
            return typed_[next_typed_++];
        }
        // Without this, the tokens decoded before the bad character would be handed out by the
        // next call.
        typed_.clear();
    }
    bad_token_ = word_;
    return std::nullopt;
}

}  // namespace headless
