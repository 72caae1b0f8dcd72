/*
 * Wraps text greedily: each word goes on the current line if it fits with its blank, else the line
 * is closed and the word starts the next one, cut into pieces if it is wider than that.
 */
#include "platform/word_wrap.hpp"

namespace platform {

std::vector<std::string> word_wrap(std::string_view text, std::size_t width, std::string_view continuation) {
    width = width < 1 ? 1 : width;
    const std::string indent(continuation.substr(0, width - 1));
    std::vector<std::string> lines;
    std::string line;
    bool fresh = true;  // the line holds no word yet
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        std::string_view word = text.substr(0, blank);
        text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
        const std::size_t separator = fresh ? 0 : 1;
        if (line.size() + separator + word.size() <= width) {
            line += separator != 0 ? " " : "";
            line += word;
            fresh = false;
            continue;
        }
        if (!fresh) {
            lines.push_back(std::move(line));
            line = indent;
        }
        // With width 5 and a continuation of two blanks, "abcdefgh" gives "abcde" and then "
        // fgh". The indent is at most width - 1 long, so room is at least 1 on each pass and the
        // loop ends.
        while (line.size() + word.size() > width) {
            const std::size_t room = width - line.size();
            line += word.substr(0, room);
            word.remove_prefix(room);
            lines.push_back(std::move(line));
            line = indent;
        }
        line += word;
        fresh = false;
    }
    if (!fresh) {
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace platform
