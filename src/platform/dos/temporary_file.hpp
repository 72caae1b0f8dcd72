#pragma once
// The hidden file a save writes before it is put in place,
// ".trkedit-PID-N.tmp": the leading dot keeps it out of every listing, the
// PID says whose it is. A save killed half-way (kill -9, a power cut) leaves
// one behind; a later start over the directory clears it away.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::dos {

// A name no other save of this process has used.
std::string temporary_name();

// The process whose save `name` is the temporary file of; none for any
// other name, however like one it looks.
std::optional<pid_t> temporary_owner(std::string_view name);

// Removes from the directory `dir_fd` every temporary file among `names`,
// and only those, whose process is gone: regular files named as above. A
// live process's is its save in progress and stays.
void remove_stale_temporaries(int dir_fd, const std::vector<std::string>& names);

}  // namespace platform::dos
