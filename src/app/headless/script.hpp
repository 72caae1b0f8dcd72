#pragma once
// The key script of a scripted run: typed characters, named keys, idle
// passes and mouse clicks, in the order they are handed to the editor. The
// script is read as it is typed, a word at a time, so a run of a million
// keys holds no more of it than one of ten.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <streambuf>
#include <string>
#include <unordered_map>
#include <vector>

namespace headless {

struct ScriptToken {
    enum class Kind { key, idle, mouse } kind = Kind::key;
    std::uint16_t code = 0;     // key: the BIOS key code
    std::uint16_t buttons = 0;  // mouse: buttons held
    int x = 0;                  // mouse: driver coordinates
    int y = 0;
    int passes = 1;             // mouse: passes that read the keyboard
};

class ScriptReader {
public:
    explicit ScriptReader(std::streambuf& text) : text_(text) {}

    // The next token; nothing at the end of the script or at a bad token.
    std::optional<ScriptToken> next();
    // The word that could not be read, once next() stopped at it.
    const std::optional<std::string>& bad_token() const { return bad_token_; }

private:
    // The next word into word_, skipping blanks and comments; false at the end.
    bool read_word();

    std::streambuf& text_;
    std::string word_;
    std::vector<ScriptToken> typed_;  // the tokens of a typed word not yet handed on
    std::size_t next_typed_ = 0;
    std::optional<std::string> bad_token_;
    // Named tokens read before, so that a long script of a few names reads
    // each name once; bounded, since a script may hold any number of codes.
    std::unordered_map<std::string, ScriptToken> named_;
};

}  // namespace headless
