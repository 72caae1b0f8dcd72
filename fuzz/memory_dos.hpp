#pragma once
// The DOS services over a directory held in memory: the host DOS's naming
// rules (8.3 names, case, the characters a name may hold, tracks only
// written), its search order and its record counts, with no system call at
// all, so a fuzzer can run the editor thousands of times a second. The
// files start from a seed and are put back to it for each run. Only what a
// host directory adds (links, aliases of long names, permissions) is not
// here: fuzz_names and the host DOS's own tests keep those.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_name.hpp"
#include "platform/host_file_view.hpp"

namespace fuzz {

class MemoryDos final : public platform::ViewedDosServices {
public:
    using Files = std::map<platform::dos::DosName, std::vector<std::uint8_t>>;

    // The files each run starts from, by their DOS names; a name that is no
    // DOS name is left out.
    void seed(const std::map<std::string, std::vector<std::uint8_t>>& files);
    // Every file as seeded, nothing open, no failure kept, no handler.
    void reset();

    std::optional<platform::FileHandle> open_file(std::span<const std::uint8_t> name, const char* mode) override;
    std::size_t read_file(platform::FileHandle file, std::span<std::uint8_t> buffer,
                          std::size_t record_size) override;
    std::size_t write_file(platform::FileHandle file, std::span<const std::uint8_t> data,
                           std::size_t record_size) override;
    int close_file(platform::FileHandle file) override;
    int find_first(const char* pattern, std::uint8_t attributes, platform::SearchRecord& record) override;
    int find_next(platform::SearchRecord& record) override;
    std::int16_t run_program(const char* program) override;
    void install_critical_error_handler(platform::CriticalErrorHandler handler) override { handler_ = std::move(handler); }

    std::optional<std::string> host_name(std::span<const std::uint8_t> name) const override;
    std::optional<std::vector<std::uint8_t>> host_contents(std::span<const std::uint8_t> name,
                                                           std::size_t limit) const override;
    std::optional<platform::SaveRefusal> save_refusal(std::span<const std::uint8_t> name) const override;
    int last_error() const override { return last_error_; }
    std::string_view failure_reason() const override { return last_error_ == 0 ? "" : "not found"; }
    std::string_view last_run_failure() const override { return "no game in memory"; }

    const Files& files() const { return files_; }
    const Files& seeded() const { return seed_; }
    // Streams still open: none may be left after a pass.
    std::size_t open_streams() const;
    // Whether this run opened the file for reading: a track the editor
    // loaded may be saved over without a copy, since it is the editor's own.
    bool was_opened_for_reading(const platform::dos::DosName& name) const { return read_.count(name) != 0; }

private:
    struct Stream {
        platform::dos::DosName name;
        bool writing = false;
        std::size_t at = 0;              // read position
        std::vector<std::uint8_t> bytes; // what a write stream holds until its close
    };

    Files seed_;
    Files files_;
    std::array<std::optional<Stream>, 15> streams_{};
    std::vector<platform::dos::DosName> found_;
    std::set<platform::dos::DosName> read_;
    std::uint32_t search_ = 0;
    int last_error_ = 0;
    platform::CriticalErrorHandler handler_;
};

}  // namespace fuzz
