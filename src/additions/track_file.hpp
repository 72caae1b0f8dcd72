#pragma once
// The files of the session as the guide, the quit and the rescue know them:
// the track's own file (the one the track in memory was last loaded from or
// saved to, numbered so that the history can give it back), whether the
// track is unsaved, and the file the next Alt-L or Alt-S opens, found by the
// track opening's own rule. The target is looked up only when its name
// changes or a file command ran, never on the passes of a held button.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "display/text_page.hpp"
#include "platform/guide_state.hpp"
#include "platform/host_file_view.hpp"
#include "track/track_image.hpp"

namespace core { struct Editor; }

namespace additions {

class WatchedDos;

// The one meaning of "unsaved": the track differs from what its file holds
// (`held`), or, with no file (or none that can be read), it holds anything
// at all.
bool unsaved(const track::TrackImage& track, const std::vector<std::uint8_t>* held);

class TrackFiles {
public:
    explicit TrackFiles(WatchedDos& dos) : dos_(dos) {}

    // After a pass that may have read or written a track: when the track in
    // memory is now exactly what was moved, that file is the track's file.
    void follow(const core::Editor& e);
    // The track's file as a step of the history holds it (0: none), and
    // back from one.
    std::uint16_t number() const { return current_; }
    void set_number(std::uint16_t number);
    // The name field's eight characters the track's file was opened by.
    std::optional<std::array<std::uint8_t, display::field_length>> name_of(std::uint16_t number) const;

    bool has_file() const { return current_ != 0; }
    const std::string& host_name() const;
    // Against the file as last looked at: when it was read or written, or
    // a file command ran (`look_at_file`). For the guide, on every pass.
    bool unsaved(const core::Editor& e) const;
    void look_at_file();
    // Against the file as it is now, read for the purpose: for the quit
    // and the rescue, once.
    bool unsaved_now(const core::Editor& e) const;

    // The next save's file, looked at again when its name changed or
    // `files_touched`.
    void look_at_target(const core::Editor& e, bool files_touched);
    const std::string& target() const { return target_shown_; }
    platform::SaveTarget target_kind() const;
    // Why that save will be refused, in the words its failure gives; empty
    // when it will not be.
    const std::string& target_refusal() const;

private:
    std::optional<std::vector<std::uint8_t>> file_now() const;

    struct Known {
        std::string host_name;
        std::array<std::uint8_t, display::field_length> name{};
    };

    WatchedDos& dos_;
    std::vector<Known> files_;  // by number - 1
    std::uint16_t current_ = 0;
    std::optional<std::vector<std::uint8_t>> held_;  // the track's file as last looked at
    std::uint32_t moved_seen_ = 0;
    bool target_looked_ = false;
    std::array<std::uint8_t, 13> target_name_{};
    std::optional<std::string> target_host_;
    std::optional<platform::SaveRefusal> target_refusal_;
    std::string target_shown_;
};

}  // namespace additions
