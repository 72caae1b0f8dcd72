#pragma once
// The DOS the editor calls, with the guide watching: every call goes on to
// the host DOS unchanged, and why a track's open, read, write or close or the
// game's run failed is kept at the moment it failed, in plain words, before a
// later call (the font file the display set-up reads after the game, say)
// can put another failure in its place.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/services.hpp"

namespace platform::dos { class HostDos; }

namespace additions {

class WatchedDos final : public platform::DosServices {
public:
    explicit WatchedDos(platform::dos::HostDos& dos) : dos_(dos) {}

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

    const platform::dos::HostDos& host() const { return dos_; }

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
    bool is_track(platform::FileHandle file) const;
    void keep_track_failure(std::string reason);

    platform::dos::HostDos& dos_;
    std::map<std::uint16_t, bool> open_;  // handle: whether it is a track's file
    bool critical_ = false;               // a critical error was reported in this call
    std::string track_failure_;
    std::uint32_t failures_ = 0;
    std::uint32_t calls_ = 0;
    std::uint32_t track_reads_ = 0;
};

}  // namespace additions
