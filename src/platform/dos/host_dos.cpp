#include "platform/dos/host_dos.hpp"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos/critical_error.hpp"
#include "platform/dos/failure_words.hpp"
#include "platform/dos/temporary_file.hpp"

namespace platform::dos {

HostDos::HostDos(Tidying tidying) : HostDos(".", tidying) {}

HostDos::HostDos(const std::filesystem::path& directory, Tidying tidying)
    : dir_(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (!dir_) {
        dir_error_ = errno;
        return;
    }
    if (tidying == Tidying::at_start) {
        remove_stale_temporaries();
    }
}

void HostDos::remove_stale_temporaries() {
    if (tidied_ || !dir_) {
        return;
    }
    tidied_ = true;
    // Found by the reading that names the directory: the one at hand if it
    // is fresh (a search's, or the start-up's look at a long name), so the
    // index read for it serves the lookups after.
    if (const auto index = lookup_.index(dir_.get())) {
        platform::dos::remove_stale_temporaries(dir_.get(), (*index)->temporaries());
    }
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

HostResult<std::optional<DirectoryEntry>> HostDos::resolve(const DosName& name) const {
    if (const auto given = aliases_given_.find(name.text()); given != aliases_given_.end()) {
        // A file that appeared since the search may have moved the aliases
        // along: the one the editor holds still means the file it listed.
        // When that file is gone, a save makes a file of exactly this name
        // rather than replace the other track that took the alias.
        const auto kind = kind_of(dir_.get(), given->second);
        return kind ? std::optional(DirectoryEntry{given->second, *kind, name}) : std::nullopt;
    }
    return lookup_.find(dir_.get(), name);
}

std::string_view HostDos::failure_reason() const {
    if (!reason_.empty()) {
        return reason_;
    }
    return last_failure_.number == 0 ? std::string_view{} : plain_words(last_failure_);
}

// INT 21h AX=2524h: install the critical-error handler (INT 24h).
void HostDos::install_critical_error_handler(platform::CriticalErrorHandler handler) {
    handler_ = std::move(handler);
}

}  // namespace platform::dos
