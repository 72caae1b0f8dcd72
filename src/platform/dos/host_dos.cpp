#include "platform/dos/host_dos.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos/beneath.hpp"
#include "platform/dos/critical_error.hpp"
#include "platform/dos/directory.hpp"
#include "platform/dos/failure_words.hpp"
#include "platform/dos/program_runner.hpp"
#include "platform/dos/retry_interrupted.hpp"
#include "platform/dos/search_pattern.hpp"
#include "platform/dos/short_name.hpp"
#include "platform/dos/temporary_file.hpp"
#include "platform/dos/track_name.hpp"

namespace platform::dos {
namespace {

// INT 21h AH=4Eh/4Fh: the error codes a search returns in AX.
constexpr int file_not_found = 2;
constexpr int path_not_found = 3;
constexpr int no_more_files = 18;

}  // namespace

HostDos::HostDos() : HostDos(".") {}

HostDos::HostDos(const std::filesystem::path& directory)
    : dir_(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (!dir_) {
        dir_error_ = errno;
        return;
    }
    // What a save killed half-way left behind, now that its process is gone.
    remove_stale_temporaries(dir_.get());
}

HostDos::~HostDos() = default;

void HostDos::fail(int error, bool writing) { fail(HostError{error, Refusal::none}, writing); }

void HostDos::fail(const HostError& error, bool writing) {
    last_failure_ = error;
    reason_.clear();
    if (const auto critical = critical_error_for(error.number, writing); critical && handler_) {
        // INT 24h: whatever the handler answers, the call fails; an ignore
        // only means that nothing was transferred.
        handler_(*critical);
    }
}

const DirectoryEntry* HostDos::resolve(const DosName& name, const std::vector<DirectoryEntry>& entries) const {
    if (const auto given = aliases_given_.find(name.text()); given != aliases_given_.end()) {
        // A file that appeared since the search may have moved the aliases
        // along: the one the editor holds still means the file it listed.
        const auto same = std::find_if(entries.begin(), entries.end(),
                                       [&](const DirectoryEntry& e) { return e.host_name == given->second; });
        // When that file is gone, a save makes a file of exactly this name
        // rather than replace the other track that took the alias.
        return same != entries.end() ? &*same : nullptr;
    }
    return find_entry(entries, name);
}

std::optional<DirectoryEntry> HostDos::entry_now(std::span<const std::uint8_t> name) const {
    const auto dos_name = parse_dos_name(name);
    if (!dos_name || !dir_) {
        return std::nullopt;
    }
    const auto entries = read_directory(dir_.get());
    if (!entries) {
        return std::nullopt;
    }
    const DirectoryEntry* entry = resolve(*dos_name, *entries);
    return entry != nullptr ? std::optional(*entry) : std::nullopt;
}

std::optional<std::string> HostDos::host_name(std::span<const std::uint8_t> name) const {
    // A link is known by its own name, the one the directory shows.
    const auto entry = entry_now(name);
    if (!entry || entry->kind != EntryKind::file) {
        return std::nullopt;
    }
    return entry->host_name;
}

std::optional<std::vector<std::uint8_t>> HostDos::host_contents(std::span<const std::uint8_t> name,
                                                                std::size_t limit) const {
    const auto entry = entry_now(name);
    const auto reader = open_for_reading(entry ? &*entry : nullptr);
    if (!reader) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(limit);
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = retry_interrupted([&] { return ::read(reader->get(), bytes.data() + got, limit - got); });
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

std::string_view HostDos::failure_reason() const {
    if (!reason_.empty()) {
        return reason_;
    }
    return last_failure_.number == 0 ? std::string_view{} : plain_words(last_failure_);
}

HostResult<UniqueFd> HostDos::open_for_reading(const DirectoryEntry* entry) const {
    if (entry == nullptr) {
        return HostError{ENOENT, Refusal::none};
    }
    switch (entry->kind) {
        case EntryKind::file:
            break;
        case EntryKind::outside_link:
            return HostError{EXDEV, Refusal::outside_link};
        case EntryKind::missing:
            return HostError{ENOENT, Refusal::none};
        case EntryKind::other:
            // A device or a pipe is not even opened.
            return HostError{EACCES, Refusal::not_a_file};
    }
    // Resolved again as it is opened: a link swapped in since the listing
    // cannot lead out, and O_NONBLOCK keeps a pipe swapped in from hanging.
    auto reader = open_beneath(dir_.get(), entry->host_name, O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (!reader) {
        return told_as_refusal(reader.error());
    }
    struct stat st {};
    if (::fstat(reader->get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return HostError{EACCES, Refusal::not_a_file};
    }
    return reader;
}

HostDos::OpenFile* HostDos::open_slot(platform::FileHandle file) {
    const std::size_t slot = static_cast<std::size_t>(file.value) - first_handle;
    if (file.value < first_handle || slot >= files_.size() || !files_[slot]) {
        return nullptr;
    }
    return &*files_[slot];
}

// INT 21h AH=3Dh (open, "rb") and AH=3Ch (create, "wb").
std::optional<platform::FileHandle> HostDos::open_file(std::span<const std::uint8_t> name, const char* mode) {
    const bool reading = mode != nullptr && std::strcmp(mode, "rb") == 0;
    const bool writing = mode != nullptr && std::strcmp(mode, "wb") == 0;
    if (!reading && !writing) {
        fail(EINVAL, false);
        return std::nullopt;
    }
    const auto dos_name = parse_dos_name(name);
    if (!dos_name) {
        fail(EINVAL, writing);
        return std::nullopt;
    }
    // The editor writes nothing but tracks. A name cut short by a zero byte on
    // the page (a scenery name under the cursor) has lost its ".TRK" and must
    // not replace whatever file of the directory bears it.
    if (writing && dos_name->ext != track_extension) {
        fail(HostError{EACCES, Refusal::not_a_track}, false);
        return std::nullopt;
    }
    const auto free = std::find_if(files_.begin(), files_.end(), [](const auto& f) { return !f.has_value(); });
    if (free == files_.end()) {
        // DOS error 4: too many open files.
        fail(EMFILE, writing);
        return std::nullopt;
    }
    if (const auto fault = faults_.take(FaultPoint::open)) {
        fail(fault->error, writing);
        return std::nullopt;
    }
    if (!dir_) {
        fail(dir_error_, writing);
        return std::nullopt;
    }

    const auto entries = read_directory(dir_.get());
    if (!entries) {
        fail(entries.error(), false);
        return std::nullopt;
    }
    const DirectoryEntry* entry = resolve(*dos_name, *entries);

    OpenFile opened;
    if (reading) {
        auto reader = open_for_reading(entry);
        if (!reader) {
            fail(reader.error(), false);
            return std::nullopt;
        }
        opened.reader = std::move(*reader);
    } else {
        // A new file is created under its upper-case DOS name.
        const std::string host_name = entry != nullptr ? entry->host_name : host_spelling(dos_name->text());
        auto save = SaveFile::begin(dir_.get(), host_name);
        if (!save) {
            fail(save.error(), true);
            return std::nullopt;
        }
        opened.save = std::make_unique<SaveFile>(std::move(*save));
    }
    *free = std::move(opened);
    return platform::FileHandle{static_cast<std::uint16_t>(first_handle + (free - files_.begin()))};
}

// INT 21h AH=3Fh: read, counted in whole records as fread counts them.
std::size_t HostDos::read_file(platform::FileHandle file, std::span<std::uint8_t> buffer,
                               std::size_t record_size) {
    OpenFile* open = open_slot(file);
    if (open == nullptr || !open->reader) {
        // DOS error 6, invalid handle; 5, access denied, for a stream
        // opened the other way.
        fail(open == nullptr ? EBADF : EACCES, false);
        return 0;
    }
    if (record_size == 0) {
        return 0;
    }
    if (const auto fault = faults_.take(FaultPoint::read)) {
        fail(fault->error, false);
        return 0;
    }
    const std::size_t wanted = buffer.size() / record_size * record_size;
    std::size_t got = 0;
    while (got < wanted) {
        const ssize_t n = retry_interrupted(
            [&] { return ::read(open->reader.get(), buffer.data() + got, wanted - got); });
        if (n < 0) {
            fail(errno, false);
            break;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return got / record_size;
}

// INT 21h AH=40h: write, counted in whole records as fwrite counts them.
std::size_t HostDos::write_file(platform::FileHandle file, std::span<const std::uint8_t> data,
                                std::size_t record_size) {
    OpenFile* open = open_slot(file);
    if (open == nullptr || !open->save) {
        fail(open == nullptr ? EBADF : EACCES, true);
        return 0;
    }
    if (record_size == 0 || open->broken) {
        return 0;
    }
    const std::size_t whole = data.size() / record_size * record_size;
    const auto fault = faults_.take(FaultPoint::write);
    const std::size_t wanted = fault ? std::min(whole, fault->accepted) : whole;
    std::size_t put = 0;
    while (put < wanted) {
        const ssize_t n =
            retry_interrupted([&] { return ::write(open->save->fd(), data.data() + put, wanted - put); });
        if (n <= 0) {
            open->broken = true;
            fail(n < 0 ? errno : EIO, true);
            return put / record_size;
        }
        put += static_cast<std::size_t>(n);
    }
    if (fault && (fault->error != 0 || put < whole)) {
        open->broken = true;
        if (fault->error != 0) {
            fail(fault->error, true);
        }
    }
    return put / record_size;
}

// INT 21h AH=3Eh: close. A written stream is committed here, or not at all.
int HostDos::close_file(platform::FileHandle file) {
    if (open_slot(file) == nullptr) {
        fail(EBADF, false);
        return EOF;
    }
    auto& slot = files_[file.value - first_handle];
    OpenFile open = std::move(*slot);
    slot.reset();

    if (open.reader) {
        const auto fault = faults_.take(FaultPoint::close);
        const int result = ::close(open.reader.release());
        if (fault || result != 0) {
            fail(fault ? fault->error : errno, false);
            return EOF;
        }
        return 0;
    }
    if (open.broken) {
        // The failed write was reported when it happened.
        open.save->abandon();
        return EOF;
    }
    if (const auto error = open.save->commit(faults_)) {
        fail(*error, true);
        return EOF;
    }
    return 0;
}

// INT 21h AH=4Eh: find first. The directory is read and sorted once, here;
// find next walks that snapshot. The attributes are not asked for: only
// normal files are ever found, since a hidden (dot) file is never listed and
// a directory is no track.
int HostDos::find_first(const char* pattern, std::uint8_t /*attributes*/, platform::SearchRecord& record) {
    ++search_;
    found_.clear();
    aliases_given_.clear();
    record.search = search_;
    record.position = 0;
    if (pattern == nullptr || *pattern == '\0') {
        fail(ENOENT, false);
        return file_not_found;
    }
    const auto parsed = parse_search_pattern(pattern);
    if (!parsed || !dir_) {
        fail(parsed ? dir_error_ : ENOENT, false);
        return path_not_found;
    }
    const auto entries = read_directory(dir_.get());
    if (!entries) {
        fail(entries.error(), false);
        return path_not_found;
    }
    for (const auto& entry : *entries) {
        // Tracks only, whatever the pattern: nothing else is the editor's.
        if (entry.kind == EntryKind::file && is_track_name(entry.host_name) && matches(*parsed, entry.dos_name)) {
            found_.push_back(entry.dos_name);
            if (fitting_dos_name(entry.host_name) != entry.dos_name) {
                aliases_given_[entry.dos_name.text()] = entry.host_name;
            }
        }
    }
    return find_next(record);
}

// INT 21h AH=4Fh: find next, from the search record of the last find first.
int HostDos::find_next(platform::SearchRecord& record) {
    if (record.search != search_ || record.position >= found_.size()) {
        fail(ENOENT, false);
        return no_more_files;
    }
    const std::string text = found_[record.position++].text();
    assert(text.size() < record.name.size());
    record.name.fill(0);
    std::copy(text.begin(), text.end(), record.name.begin());
    return 0;
}

// INT 21h AH=4Bh, then AH=4Dh: run the game and take its return code.
std::int16_t HostDos::run_program(const char* program) {
    RunOutcome outcome;
    if (program == nullptr || !dir_) {
        last_failure_ = {program == nullptr ? EINVAL : dir_error_, Refusal::none};
        outcome = not_run(std::string(plain_words(last_failure_)));
    } else if (const auto path = find_program(dir_.get(), program, std::getenv("PATH"))) {
        outcome = run_found_program(dir_.get(), *path, program, front_end_, stop_hook_);
        if (outcome.code < 0) {
            last_failure_ = {ENOEXEC, Refusal::none};
        }
    } else {
        last_failure_ = {ENOENT, Refusal::none};
        outcome = not_run(std::string(program) + " is neither in this directory nor along PATH");
    }
    if (outcome.code >= 0) {
        run_failure_.clear();
        return outcome.code;
    }
    reason_ = outcome.reason;
    run_failure_ = outcome.reason;
    return -1;
}

// INT 21h AX=2524h: install the critical-error handler (INT 24h).
void HostDos::install_critical_error_handler(platform::CriticalErrorHandler handler) {
    handler_ = std::move(handler);
}

}  // namespace platform::dos
