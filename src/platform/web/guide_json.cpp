/*
 * Builds the guide's JSON by hand, passing each text through json_string(), with the lines turned
 * from CP437 to UTF-8 on the way.
 */
#include "platform/web/guide_json.hpp"

#include <cstdio>

#include "platform/cp437.hpp"
#include "platform/guide_text.hpp"

namespace platform::web {

std::string json_string(const std::string& utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        // Compared as unsigned: where char is signed, UTF-8 bytes from 0x80 up are negative and
        // would be escaped as control codes.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            // Six characters and the closing NUL take 7 of the 8 bytes.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string guide_json(const GuideState& state, int columns) {
    std::string out = "{\"shown\":";
    out += state.shown ? "true" : "false";
    out += ",\"file\":" + json_string(state.file);
    out += ",\"fileExists\":";
    out += state.file_exists ? "true" : "false";
    out += ",\"unsaved\":";
    out += state.unsaved ? "true" : "false";
    out += ",\"lines\":[";
    bool first = true;
    for (const GuideLine& line : guide_lines(state, columns)) {
        std::string text;
        // json_string() passes bytes from 0x80 up unchanged, so the glyphs must be UTF-8 before
        // they reach it.
        for (const char c : line.cp437) {
            cp437::append_glyph(text, static_cast<std::uint8_t>(c));
        }
        out += first ? "" : ",";
        first = false;
        out += "{\"text\":" + json_string(text) + ",\"heading\":" + (line.heading ? "true" : "false") + "}";
    }
    return out + "]}";
}

}  // namespace platform::web
