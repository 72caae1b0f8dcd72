#include "app/headless/script_text.hpp"

#include <ios>
#include <iterator>

namespace headless {

void ScriptText::ViewBuffer::view(std::string_view text) {
    // The get area is only read: a streambuf has no get area of const char.
    char* begin = const_cast<char*>(text.data());
    setg(begin, begin, begin + text.size());
}

ScriptText ScriptText::of_argument(std::string_view text) {
    ScriptText script;
    script.view_ = text;
    return script;
}

std::optional<ScriptText> ScriptText::of_file(const std::string& path) {
    ScriptText script;
    script.file_ = std::make_unique<std::filebuf>();
    if (script.file_->open(path, std::ios::in | std::ios::binary) == nullptr) {
        return std::nullopt;
    }
    if (script.file_->pubseekoff(0, std::ios::cur, std::ios::in) == std::streampos(std::streamoff(-1))) {
        // A pipe or a terminal: what is read of it is gone, so it is kept.
        script.held_.assign(std::istreambuf_iterator<char>(script.file_.get()), std::istreambuf_iterator<char>());
        script.file_.reset();
        script.held_whole_ = true;
    }
    return script;
}

std::streambuf& ScriptText::from_start() {
    if (file_) {
        file_->pubseekpos(0, std::ios::in);
        return *file_;
    }
    buffer_->view(held_whole_ ? std::string_view(held_) : view_);
    return *buffer_;
}

}  // namespace headless
