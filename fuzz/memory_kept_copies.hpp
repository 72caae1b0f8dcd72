#pragma once
// The tracks a save replaces, kept in memory for the runs over a directory
// in memory: always a place for them, no file and no system call, emptied for
// each run. What a run kept and counted is there to check that no track was
// replaced without its copy.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/replaced_tracks.hpp"

namespace fuzz {

class MemoryKeptCopies final : public platform::ReplacedTracks {
public:
    // No copy kept, none pending, the names counted from the start again:
    // a run does the same whatever ran before it.
    void reset() {
        copies_.clear();
        serial_ = 0;
    }

    bool has_place() const override { return true; }
    std::string place_refused() const override { return {}; }
    platform::KeptCopy keep(std::string_view track_name, std::span<const std::uint8_t> bytes) override;
    void counted(const std::filesystem::path& copy) override;
    void dropped(const std::filesystem::path& copy) override;

    // Whether a copy of `bytes` was kept by a save that then counted it.
    bool holds_counted(std::span<const std::uint8_t> bytes) const;
    // Copies kept by a save that has not yet said whether it counts.
    std::size_t pending() const;

private:
    struct Copy {
        std::filesystem::path path;
        std::vector<std::uint8_t> bytes;
        bool counted = false;
    };
    Copy* find(const std::filesystem::path& path);

    std::vector<Copy> copies_;
    unsigned serial_ = 0;
};

}  // namespace fuzz
