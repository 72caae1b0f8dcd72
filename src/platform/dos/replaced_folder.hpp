#pragma once
// The tracks a save replaces, kept as files in one folder of the user's
// state directory ($XDG_STATE_HOME/trkedit/replaced), the newest
// replaced_copies_kept of them.

#include <filesystem>
#include <optional>

#include "platform/replaced_tracks.hpp"

namespace platform::dos {

class ReplacedFolder final : public ReplacedTracks {
public:
    // `folder`: where the copies go; with none, there is no place for them.
    explicit ReplacedFolder(std::optional<std::filesystem::path> folder = in_state_directory());

    // The replaced/ folder of the state directory, when there is one.
    static std::optional<std::filesystem::path> in_state_directory();

    bool has_place() const override { return folder_.has_value(); }
    std::string place_refused() const override;
    KeptCopy keep(std::string_view track_name, std::span<const std::uint8_t> bytes) override;
    void counted(const std::filesystem::path& copy) override;
    void dropped(const std::filesystem::path& copy) override;

private:
    std::optional<std::filesystem::path> folder_;
};

}  // namespace platform::dos
