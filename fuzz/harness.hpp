#pragma once
// What every fuzz target shares: a working directory (in memory where the
// host has /dev/shm), the editor on an emulated PC over host DOS in that
// directory, a scripted keyboard and mouse, and the invariants checked after
// every event (check.hpp says how a broken one is reported). The PC is one
// per process, reset for each run rather than made anew.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "additions/watched_dos.hpp"
#include "app/headless/script.hpp"
#include "app/headless/script_front_end.hpp"
#include "check.hpp"
#include "core/editor.hpp"
#include "memory_dos.hpp"
#include "memory_kept_copies.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/dos/replaced_folder.hpp"
#include "platform/pc/pc.hpp"

namespace fuzz {

namespace fs = std::filesystem;

// Once per process, before the first run: no game to be found along PATH.
void prepare_process();

// Where sandboxes are made: /dev/shm where the host has it, else the
// temporary directory.
fs::path scratch_root();

// A new directory there, "trkedit-fuzz-KIND-PID-XXXXXX". libFuzzer ends a run
// by _Exit, so no destructor removes what the last run made: the first call
// in a process removes those of fuzzers that are gone, by their PID.
fs::path make_scratch_directory(std::string_view kind);

// Descriptors the process holds (/proc/self/fd, less the one reading it).
int open_descriptors();

// A fresh base directory holding the working directory "work" and nothing
// else; both removed afterwards. Only "work" is the editor's.
class Sandbox {
public:
    Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;
    ~Sandbox();

    const fs::path& work() const { return work_; }
    const fs::path& base() const { return base_; }
    void write(const std::string& name, std::span<const std::uint8_t> bytes) const;
    void write(const std::string& name, std::string_view bytes) const;
    // Nothing but "work" appeared in the base, and no save left a temporary
    // file: every name in work is one that was there before, or a saved
    // track of 1802 bytes under an upper-case DOS name.
    void check_untouched_outside(const std::set<std::string>& before) const;
    std::set<std::string> names() const;

private:
    fs::path base_;
    fs::path work_;
};

// The few tracks and the font every key run starts from.
void seed_files(const Sandbox& box);
std::vector<std::uint8_t> sample_track(std::uint8_t salt);
std::vector<std::uint8_t> sample_font();

// The DOS under the watched one, with a count of the calls that could
// change a file (an open for writing, a run of the game): a run that made
// none left every file as it was.
class CountingDos final : public platform::ViewedDosServices {
public:
    explicit CountingDos(platform::ViewedDosServices& dos) : dos_(dos) {}
    std::optional<platform::FileHandle> open_file(std::span<const std::uint8_t> name, const char* mode) override;
    std::size_t read_file(platform::FileHandle file, std::span<std::uint8_t> buffer,
                          std::size_t record_size) override {
        return dos_.read_file(file, buffer, record_size);
    }
    std::size_t write_file(platform::FileHandle file, std::span<const std::uint8_t> data,
                           std::size_t record_size) override {
        return dos_.write_file(file, data, record_size);
    }
    int close_file(platform::FileHandle file) override { return dos_.close_file(file); }
    int find_first(const char* pattern, std::uint8_t attributes, platform::SearchRecord& record) override {
        return dos_.find_first(pattern, attributes, record);
    }
    int find_next(platform::SearchRecord& record) override { return dos_.find_next(record); }
    std::int16_t run_program(const char* program) override {
        ++changing_calls_;
        return dos_.run_program(program);
    }
    void install_critical_error_handler(platform::CriticalErrorHandler handler) override {
        dos_.install_critical_error_handler(std::move(handler));
    }

    std::optional<std::string> host_name(std::span<const std::uint8_t> name) const override {
        return dos_.host_name(name);
    }
    std::optional<std::vector<std::uint8_t>> host_contents(std::span<const std::uint8_t> name,
                                                           std::size_t limit) const override {
        return dos_.host_contents(name, limit);
    }
    std::optional<platform::SaveRefusal> save_refusal(std::span<const std::uint8_t> name) const override {
        return dos_.save_refusal(name);
    }
    int last_error() const override { return dos_.last_error(); }
    std::string_view failure_reason() const override { return dos_.failure_reason(); }
    std::string_view last_run_failure() const override { return dos_.last_run_failure(); }

    unsigned changing_calls() const { return changing_calls_; }

private:
    platform::ViewedDosServices& dos_;
    unsigned changing_calls_ = 0;
};

// Where the tracks a save replaces are kept during a run, and emptied after
// one that saved.
const fs::path& kept_copies_folder();
void clear_kept_copies();

// The process's one emulated PC, reset to `profile` for a new run.
platform::pc::Pc& machine(const platform::pc::AdapterProfile& profile, bool mouse);

// Watches the calls the keyboard BIOS makes when its buffer is empty: that is
// where the editor waits for a key, so the pointer must be shown there.
class CheckingFrontEnd final : public platform::FrontEnd {
public:
    CheckingFrontEnd(platform::pc::Pc& pc, const core::Editor& editor, headless::ScriptFrontEnd& script)
        : pc_(pc), editor_(editor), script_(script) {}
    void pump(bool wait) override;
    void suspend() override {}
    void resume() override {}

private:
    platform::pc::Pc& pc_;
    const core::Editor& editor_;
    headless::ScriptFrontEnd& script_;
};

// One editor in the sandbox's working directory.
class Session {
public:
    Session(const Sandbox& box, const platform::pc::AdapterProfile& profile, bool mouse);
    // The same over a directory in memory, reset to its seed first, keeping
    // the tracks a save replaces in `kept`, emptied first.
    Session(MemoryDos& dos, MemoryKeptCopies& kept, const platform::pc::AdapterProfile& profile, bool mouse);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Start-up with these arguments, then every token in turn, checking the
    // invariants after each pass, until the tokens are used up or Alt-X.
    void run(std::vector<const char*> arguments, std::vector<headless::ScriptToken> tokens);
    core::Editor& editor() { return *editor_; }
    const core::Editor& editor() const { return *editor_; }
    platform::pc::Pc& pc() { return pc_; }
    platform::dos::HostDos& dos() { return *dos_; }
    // Whether the editor made a call that could have changed a file.
    bool may_have_written() const { return counting_ && counting_->changing_calls() != 0; }
    // The ten characters of the status cells.
    std::string status() const;
    void check_invariants() const;

private:
    platform::pc::Pc& pc_;
    std::unique_ptr<platform::dos::HostDos> dos_;  // none over a directory in memory
    MemoryDos* memory_ = nullptr;
    std::unique_ptr<CountingDos> counting_;           // the host's (or the one in memory), counted
    std::optional<platform::dos::ReplacedFolder> folder_;  // the host's kept copies, in kept_copies_folder()
    platform::ReplacedTracks* replaced_ = nullptr;         // that folder, or the copies in memory
    std::unique_ptr<additions::WatchedDos> watched_;  // the editor's DOS: the counted one, watched for the guide
    std::unique_ptr<headless::ScriptFrontEnd> script_;
    std::unique_ptr<CheckingFrontEnd> front_;
    std::unique_ptr<core::Editor> editor_;
    int descriptors_before_ = 0;
};

// Script tokens.
headless::ScriptToken key(std::uint16_t code);
headless::ScriptToken idle();
headless::ScriptToken click(std::uint16_t buttons, int column, int row, int passes = 1);

// The status texts.
inline constexpr std::string_view not_found = "NOT FOUND!";
inline constexpr std::string_view write_error = "WRITE ERR!";
inline constexpr std::string_view loaded = " LOADED \xFB ";
inline constexpr std::string_view saved = "  SAVED \xFB ";

}  // namespace fuzz
