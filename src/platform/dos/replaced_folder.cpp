/*
 * Binds the kept-copies functions to one optional folder, and without a folder answers with a
 * reason or does nothing instead of calling them.
 */
#include "platform/dos/replaced_folder.hpp"

#include <system_error>
#include <utility>

#include "platform/dos/kept_copies.hpp"

namespace platform::dos {

ReplacedFolder::ReplacedFolder(std::optional<std::filesystem::path> folder) : folder_(std::move(folder)) {}

std::optional<std::filesystem::path> ReplacedFolder::in_state_directory() {
    const auto state = state_directory();
    // Only composes the path; nothing is created on disk here.
    return state ? std::optional(*state / "replaced") : std::nullopt;
}

std::string ReplacedFolder::place_refused() const {
    return folder_ ? copy_place_refused(*folder_) : std::string("no state directory");
}

KeptCopy ReplacedFolder::keep(std::string_view track_name, std::span<const std::uint8_t> bytes) {
    if (!folder_) {
        return {{}, "no state directory"};
    }
    return keep_copy(*folder_, track_name, bytes);
}

void ReplacedFolder::counted(const std::filesystem::path& copy) {
    if (folder_) {
        keep_newest(*folder_, replaced_copies_kept, copy);
    }
}

void ReplacedFolder::dropped(const std::filesystem::path& copy) {
    // An empty path is passed over, and a removal that fails is ignored rather than thrown, so the
    // caller never learns of it.
    if (!copy.empty()) {
        std::error_code ignored;
        std::filesystem::remove(copy, ignored);
    }
}

}  // namespace platform::dos
