// HostDos's files: INT 21h AH=3Ch..40h, open, create, read, write and close,
// every name resolved in the one directory and every save committed whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/dos/beneath.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/dos/retry_interrupted.hpp"
#include "platform/dos/short_name.hpp"

namespace platform::dos {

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

HostResult<DosName> HostDos::checked_name(std::span<const std::uint8_t> name, bool writing) {
    auto dos_name = parse_dos_name(name);
    if (!dos_name) {
        return HostError{EINVAL, Refusal::none};
    }
    if (is_filler_name(name)) {
        return HostError{EINVAL, Refusal::filler_name};
    }
    // The editor writes nothing but tracks. A name cut short by a zero byte on
    // the page (a scenery name under the cursor) has lost its ".TRK" and must
    // not replace whatever file of the directory bears it.
    if (writing && dos_name->ext != track_extension) {
        return HostError{EACCES, Refusal::not_a_track};
    }
    return std::move(*dos_name);
}

std::string HostDos::save_host_name(const DosName& name, const DirectoryEntry* entry) {
    // A new file is created under its upper-case DOS name.
    return entry != nullptr ? entry->host_name : host_spelling(name.text());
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
    const auto dos_name = checked_name(name, writing);
    if (!dos_name) {
        fail(dos_name.error(), writing);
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

    const auto resolved = resolve(*dos_name);
    if (!resolved) {
        fail(resolved.error(), false);
        return std::nullopt;
    }
    const DirectoryEntry* entry = *resolved ? &**resolved : nullptr;

    OpenFile opened;
    if (reading) {
        auto reader = open_for_reading(entry);
        if (!reader) {
            fail(reader.error(), false);
            return std::nullopt;
        }
        opened.reader = std::move(*reader);
    } else {
        auto save = SaveFile::begin(dir_.get(), save_host_name(*dos_name, entry));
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

}  // namespace platform::dos
