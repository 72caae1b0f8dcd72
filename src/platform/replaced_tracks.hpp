#pragma once
// Where the tracks a save replaces are kept, as the additions beside the
// editor ask for it: whether a copy could be kept, the copy itself, and
// whether it counts. The host DOS side keeps them as files in the user's
// state directory; a test or a fuzzer may keep them in memory.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// A copy of a track, kept: where it is, or else why it could not be kept.
struct KeptCopy {
    std::filesystem::path path;  // the copy, when it was kept
    std::string failure;         // else why not, in plain words
    explicit operator bool() const { return failure.empty(); }
};

class ReplacedTracks {
public:
    virtual ~ReplacedTracks() = default;

    // Whether there is a place to keep them at all (there is none without a
    // state directory).
    virtual bool has_place() const = 0;
    // Why no copy could be kept there as things stand, in plain words; empty
    // when one could. A look only, which keep() takes first too.
    virtual std::string place_refused() const = 0;
    // `bytes`, the track a save is about to replace under the host name
    // `track_name`, kept as a new copy, safe on the disk before it counts as
    // kept. It does not count yet: counted() or dropped() says which.
    virtual KeptCopy keep(std::string_view track_name, std::span<const std::uint8_t> bytes) = 0;
    // The save is in place, so `copy` counts: the oldest copies make room
    // for it, never it.
    virtual void counted(const std::filesystem::path& copy) = 0;
    // The save failed and replaced nothing: `copy` goes again, and pushes
    // out no older one.
    virtual void dropped(const std::filesystem::path& copy) = 0;
};

}  // namespace platform
