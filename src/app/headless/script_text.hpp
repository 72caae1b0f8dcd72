#pragma once
// The text of a key script, from the --keys argument or a --keys-file, as a
// stream that can be read again from its start: once to refuse a bad token
// before the editor runs, once as the script is typed. A file is read from
// the disk both times, never held whole; only a pipe, which cannot be read
// twice, is held.

#include <fstream>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

namespace headless {

class ScriptText {
public:
    // The text of an argument, which outlives the run.
    static ScriptText of_argument(std::string_view text);
    // The text of a file; nothing when it cannot be opened.
    static std::optional<ScriptText> of_file(const std::string& path);

    // The text from its start; valid until the next call.
    std::streambuf& from_start();

private:
    // The get area over text that stays where it is: an argument, or a
    // pipe's text held here.
    class ViewBuffer : public std::streambuf {
    public:
        void view(std::string_view text);
    };

    std::string_view view_;  // an argument's text
    std::string held_;       // a pipe's text
    bool held_whole_ = false;
    std::unique_ptr<std::filebuf> file_;  // a file that can be read again, or null
    std::unique_ptr<ViewBuffer> buffer_ = std::make_unique<ViewBuffer>();
};

}  // namespace headless
