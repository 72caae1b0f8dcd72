/*
 * Copies a text code point by code point, so "a", ESC, "[2J" comes out as "a?[2J".
 */
#include "platform/message_text.hpp"

#include "platform/cp437.hpp"

namespace platform {

std::string shown_in_message(std::string_view text) {
    std::string shown;
    std::size_t at = 0;
    while (at < text.size()) {
        // The loop ends only because this call moves `at` on, malformed bytes included.
        const std::optional<char32_t> code_point = cp437::next_utf8(text, at);
        const bool control = !code_point || *code_point < 0x20 || (*code_point >= 0x7F && *code_point <= 0x9F);
        cp437::append_utf8(shown, control ? U'?' : *code_point);
    }
    return shown;
}

}  // namespace platform
