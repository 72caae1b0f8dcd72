/*
 * Leads from a name typed in the host's shell to the one the editor is given. track_file finds the
 * host file whatever its case, editor_name asks the same kind of directory lookup for its DOS
 * name, and editor_argument joins the two, with as_cp437 for a name that has no file. Only
 * directories are opened here, not the track itself.
 */
#include "app/track_argument.hpp"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include <fcntl.h>

#include "platform/cp437.hpp"
#include "platform/dos/directory_lookup.hpp"
#include "platform/dos/unique_fd.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

// Host names compare as DOS compares them: without regard to ASCII case.
std::string lower_case(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

std::optional<fs::path> track_file(const fs::path& track) {
    const fs::path dir = track.has_parent_path() ? track.parent_path() : fs::path(".");
    std::string stem = track.filename().string();
    // A name that is nothing but ".trk" is left whole, so the stem is not empty.
    if (stem.size() > 4 && lower_case(stem.substr(stem.size() - 4)) == ".trk") {
        stem.resize(stem.size() - 4);
    }
    const platform::dos::UniqueFd dir_fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir_fd) {
        return std::nullopt;
    }
    platform::dos::DirectoryLookup lookup;
    // "Oval.TRK" and "oval" are both looked up as "oval.trk"; the path returned has the host's own
    // spelling.
    const auto entry = lookup.find_host(dir_fd.get(), lower_case(stem + ".trk"));
    if (!entry || !*entry) {
        return std::nullopt;
    }
    return dir / (*entry)->host_name;
}

std::string editor_name(const fs::path& file) {
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const platform::dos::UniqueFd dir_fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Without a directory to read or a DOS name in it, the host name less its extension has to do.
    if (dir_fd) {
        platform::dos::DirectoryLookup lookup;
        if (const auto name = lookup.dos_name_of(dir_fd.get(), file.filename().string()); name && *name) {
            return (*name)->base;
        }
    }
    return file.stem().string();
}

std::optional<std::string> as_cp437(const std::string& utf8) {
    std::string bytes;
    std::size_t at = 0;
    while (at < utf8.size()) {
        // The loop has no step of its own: next_utf8 moves `at` past what it read.
        const std::optional<char32_t> code_point = platform::cp437::next_utf8(utf8, at);
        if (code_point && *code_point < 0x80) {
            bytes.push_back(static_cast<char>(*code_point));
            continue;
        }
        const std::optional<std::uint8_t> byte =
            code_point ? platform::cp437::from_unicode(*code_point) : std::nullopt;
        if (!byte || *byte < 0x80) {
            return std::nullopt;  // not in code page 437, or a glyph of a control code
        }
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

std::string editor_argument(const std::string& name) {
    if (const auto file = track_file(name)) {
        return editor_name(*file);
    }
    // A name that does not fit the code page is handed on with its bytes unchanged.
    return as_cp437(name).value_or(name);
}

}  // namespace app
