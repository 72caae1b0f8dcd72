#pragma once
// The DOS the editor runs on, over the host's file system and processes:
// files of one working directory under DOS names, saves that never lose the
// old file, directory search with short aliases, running the game, and
// critical errors reported as INT 24h would report them.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/directory.hpp"
#include "platform/dos/directory_index.hpp"
#include "platform/dos/directory_lookup.hpp"
#include "platform/dos/dos_name.hpp"
#include "platform/dos/faults.hpp"
#include "platform/dos/host_result.hpp"
#include "platform/dos/save_file.hpp"
#include "platform/dos/search_pattern.hpp"
#include "platform/dos/unique_fd.hpp"
#include "platform/front_end.hpp"
#include "platform/host_file_view.hpp"
#include "platform/services.hpp"

namespace platform::dos {

// DOS gives a program 20 handles and keeps five for its standard devices.
inline constexpr std::size_t max_open_files = 15;
inline constexpr std::uint16_t first_handle = 5;
// The one kind of file a program may create or replace here: a track.
inline constexpr char track_extension[] = "TRK";

// When the temporary files of saves killed half-way are cleared away: as the
// DOS starts, or when the program asks (remove_stale_temporaries), once its
// first screen is up: it takes a reading of the whole directory.
enum class Tidying : std::uint8_t { at_start, when_asked };

class HostDos final : public platform::ViewedDosServices {
public:
    // Over the process's current directory.
    explicit HostDos(Tidying tidying = Tidying::at_start);
    // Over `directory`: every name resolves there, the game starts there.
    // If it cannot be opened, every call fails as on a missing drive.
    explicit HostDos(const std::filesystem::path& directory, Tidying tidying = Tidying::at_start);
    // Streams still open are dropped: reads closed, unfinished saves undone.
    ~HostDos() override;
    HostDos(const HostDos&) = delete;
    HostDos& operator=(const HostDos&) = delete;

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

    // What saves killed half-way left behind, now that their processes are
    // gone, removed; once a DOS, later calls do nothing.
    void remove_stale_temporaries();

    // The test fault hook (see faults.hpp): arms one fault for the next call
    // that reaches its point.
    void inject(const Fault& fault) { faults_.arm(fault); }

    // The front-end that a program run is handed the terminal by, or waited
    // for with; null: none, the run is simply waited for. Not owned.
    void set_front_end(platform::FrontEnd* front_end) { front_end_ = front_end; }
    // What must happen at once when the editor is told to stop while the
    // game runs (keep the unsaved track), before the game is asked to end.
    void set_stop_hook(std::function<void()> hook) { stop_hook_ = std::move(hook); }
    // Why the last run of the game that could not give a result failed, kept
    // until a later run gives one; empty while none has failed.
    std::string_view last_run_failure() const override { return run_failure_; }

    // INT 21h AH=59h, in host terms: the errno of the last call that failed,
    // 0 while none has.
    int last_error() const override { return last_failure_.number; }
    // Why the last call that failed failed, in plain words for the user
    // ("disk full", "link leads outside the directory"); empty while none
    // has.
    std::string_view failure_reason() const override;

    // The host's own name of the file that `name` (a DOS name, as open_file
    // takes it) opens: its long name where the editor holds an alias. Empty
    // when the name opens no file.
    std::optional<std::string> host_name(std::span<const std::uint8_t> name) const override;
    // The first `limit` bytes of the file that `name` opens for reading, read
    // as a load would read them but with nothing kept (no handle, no error,
    // no fault taken, no critical error reported): a look from beside the
    // editor. Empty when the name opens no file.
    std::optional<std::vector<std::uint8_t>> host_contents(std::span<const std::uint8_t> name,
                                                           std::size_t limit) const override;
    std::optional<platform::SaveRefusal> save_refusal(std::span<const std::uint8_t> name) const override;

private:
    struct OpenFile {
        UniqueFd reader;                  // "rb"
        std::unique_ptr<SaveFile> save;  // "wb"
        bool broken = false;              // a write failed: the save cannot complete
    };

    OpenFile* open_slot(platform::FileHandle file);
    // The DOS name a name from the editor gives, unless a rule refuses it
    // before any file is looked at: no DOS name, the list's filler, and for
    // a save ("wb") an extension other than "TRK".
    static HostResult<DosName> checked_name(std::span<const std::uint8_t> name, bool writing);
    // The host name a save under `name` writes: the entry's where there is
    // one, else the upper-case DOS name.
    static std::string save_host_name(const DosName& name, const DirectoryEntry* entry);
    // The entry a DOS name from the editor means: the file a search gave
    // its alias to, else the one the directory now names so; nothing for
    // none. The host's error when the directory could not be read.
    HostResult<std::optional<DirectoryEntry>> resolve(const DosName& name) const;
    // The same for a DOS name as the editor gives it, in the directory as
    // it is now; nothing for a name that means no entry.
    std::optional<DirectoryEntry> entry_now(std::span<const std::uint8_t> name) const;
    // The next page of the search: its names after the last one found.
    std::optional<HostError> next_page();
    // "rb": the file of `entry` (null: none), opened as it is now.
    HostResult<UniqueFd> open_for_reading(const DirectoryEntry* entry) const;
    // Every failure of a file or a search passes here: the error is kept for
    // last_error() and failure_reason() and, if DOS would call it critical,
    // reported to the handler inside the call.
    void fail(const HostError& error, bool writing);
    void fail(int error, bool writing);

    UniqueFd dir_;
    int dir_error_ = 0;
    std::array<std::optional<OpenFile>, max_open_files> files_{};
    // The directory's names that no spelling finds, kept while it does not
    // change; a name lookup is then one look at the file, or a few.
    mutable DirectoryLookup lookup_;
    bool tidied_ = false;  // remove_stale_temporaries() has run
    std::vector<DosName> found_;  // the one search's current page
    std::size_t found_before_ = 0;  // names of the search on earlier pages
    bool more_found_ = false;       // a page follows
    std::optional<DosName> next_after_;  // and starts after this name
    SearchPattern pattern_;         // the search's pattern, for that page
    // The aliases that search gave out, each with the host file it stood
    // for: an open under one of them reaches that file or none, even when
    // the directory changed meanwhile and the alias would now name another.
    std::map<std::string, std::string> aliases_given_;
    std::uint32_t search_ = 0;    // which search found_ belongs to
    FaultPlan faults_;
    platform::CriticalErrorHandler handler_;
    platform::FrontEnd* front_end_ = nullptr;
    HostError last_failure_;
    std::function<void()> stop_hook_;
    std::string reason_;       // why the last call failed, when more than its error says
    std::string run_failure_;  // see last_run_failure()
};

}  // namespace platform::dos
