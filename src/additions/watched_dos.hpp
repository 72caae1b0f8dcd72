#pragma once
// The DOS the editor calls, with the guide watching: every call goes on to
// the host DOS unchanged, and why a track's open, read, write or close or the
// game's run failed is kept at the moment it failed, in plain words, before a
// later call (the font file the display set-up reads after the game, say)
// can put another failure in its place.
//
// It also keeps what the session last read whole from or wrote to each
// track's file, and before a save replaces a file that holds anything else
// (another track, or this track's file changed since), it keeps the replaced
// bytes in the user's state directory; when that copy cannot be kept, the
// save is refused rather than made.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_file_view.hpp"
#include "platform/replaced_tracks.hpp"
#include "platform/services.hpp"


namespace additions {

class WatchedDos final : public platform::DosServices {
public:
    // `replaced`: where the tracks a save replaces are kept; with no place
    // there, a save that would replace one is refused.
    WatchedDos(platform::ViewedDosServices& dos, platform::ReplacedTracks& replaced);

    std::optional<platform::FileHandle> open_file(std::span<const std::uint8_t> name, const char* mode) override;
    std::size_t read_file(platform::FileHandle file, std::span<std::uint8_t> buffer,
                          std::size_t record_size) override;
    std::size_t write_file(platform::FileHandle file, std::span<const std::uint8_t> data,
                           std::size_t record_size) override;
    int close_file(platform::FileHandle file) override;
    int find_first(const char* pattern, std::uint8_t attributes, platform::SearchRecord& record) override;
    int find_next(platform::SearchRecord& record) override;
    std::int16_t run_program(const char* program) override;
    void install_critical_error_handler(platform::CriticalErrorHandler handler) override;

    const platform::HostFileView& host() const { return dos_; }
    // Why a save under `name` would be refused for the copy it must keep
    // first, as far as can be told before the copy is made, in the words
    // the refused save gives; empty when it needs none or can keep it.
    std::string copy_refusal(std::span<const std::uint8_t> name) const { return copy_need(name).refusal; }

    // The host name of the file the track in memory belongs to (empty: none),
    // as the session follows it: a save over that file, while it holds what
    // this session last read or wrote there, replaces nothing worth a copy.
    void set_track_file(std::string host_name) { track_file_ = std::move(host_name); }
    // What this session last read whole from, or wrote to, the file of that
    // host name; null for a file it has not read or written.
    const std::vector<std::uint8_t>* known(const std::string& host_name) const;

    // The last track read whole or written whole, by the file's host name;
    // `serial` grows with each, so a pass knows whether it moved one.
    struct Moved {
        std::string host_name;
        std::vector<std::uint8_t> bytes;
        std::uint32_t serial = 0;
    };
    const Moved& last_moved() const { return moved_; }
    // Where the last replaced track was kept; `copies()` grows with each.
    const std::filesystem::path& last_copy() const { return last_copy_; }
    std::uint32_t copies() const { return copies_; }

    // Why the last failed call about a track failed, and why the game last
    // could not run (which the host DOS keeps itself); `failures()` grows
    // with every failure of either.
    const std::string& track_failure() const { return track_failure_; }
    std::string_view run_failure() const;
    std::uint32_t failures() const { return failures_; }
    // Grows with every call, so a pass that made none is known to have left
    // the files as they were.
    std::uint32_t calls() const { return calls_; }
    // Grows with every read from a track's file: a load, whatever came of it.
    std::uint32_t track_reads() const { return track_reads_; }

private:
    struct Open {
        bool track = false;              // a track's file, not the font
        std::string host_name;           // for a track opened "rb"
        std::vector<std::uint8_t> name;  // the DOS name it was opened by, for "wb"
        bool writing = false;
        bool whole = true;               // every write so far went out whole
        std::vector<std::uint8_t> written;
        std::filesystem::path copy;      // the track this save replaces, kept: it counts once the save is in place
    };

    bool is_track(platform::FileHandle file) const;
    void keep_track_failure(std::string reason);
    void remember(std::string host_name, std::vector<std::uint8_t> bytes);
    // Before a save under `name`: the file it replaces kept, if it must be,
    // and where (empty when it need not be). Nothing, with the reason kept,
    // when it had to be and could not.
    std::optional<std::filesystem::path> keep_replaced(std::span<const std::uint8_t> name);
    // Whether a save under `name` must keep the file it replaces first, and
    // what: its host name and bytes; or why that copy cannot be kept.
    struct CopyNeed {
        bool needed = false;
        std::string host_name;
        std::vector<std::uint8_t> bytes;
        std::string refusal;
    };
    CopyNeed copy_need(std::span<const std::uint8_t> name) const;
    static std::string not_kept(const std::string& host_name, const std::string& why);
    // A save that failed replaced nothing: the copy made for it goes again.
    void drop_copy(const std::filesystem::path& copy);

    platform::ViewedDosServices& dos_;
    platform::ReplacedTracks& replaced_;
    std::map<std::uint16_t, Open> open_;  // by handle
    std::map<std::string, std::vector<std::uint8_t>> known_;
    std::string track_file_;
    Moved moved_;
    std::filesystem::path last_copy_;
    std::uint32_t copies_ = 0;
    bool critical_ = false;               // a critical error was reported in this call
    std::string track_failure_;
    std::uint32_t failures_ = 0;
    std::uint32_t calls_ = 0;
    std::uint32_t track_reads_ = 0;
};

}  // namespace additions
