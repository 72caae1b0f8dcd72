#pragma once
// What the additions beside the editor may ask of the DOS it runs on besides
// its services: which host file a DOS name opens and its first bytes, read
// with nothing kept, whether a save under a name would be refused, and why
// the last call or the last run of the game failed. The host DOS gives it; a test or a fuzzer may give it from memory.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.hpp"

namespace platform {

// Why a save under a name would be refused, told before it is made.
struct SaveRefusal {
    std::string reason;         // in the user's plain words, as the failed save would give them
    bool no_file_name = false;  // the name itself is none a track's file may have
    friend bool operator==(const SaveRefusal&, const SaveRefusal&) = default;
};

class HostFileView {
public:
    virtual ~HostFileView() = default;

    // The host's own name of the file that `name` (a DOS name, as open_file
    // takes it) opens; none when it opens no file.
    virtual std::optional<std::string> host_name(std::span<const std::uint8_t> name) const = 0;
    // The first `limit` bytes of that file, read as a load would read them
    // but with nothing kept: no handle, no error, no fault taken, no
    // critical error reported. None when the name opens no file.
    virtual std::optional<std::vector<std::uint8_t>> host_contents(std::span<const std::uint8_t> name,
                                                                   std::size_t limit) const = 0;
    // Whether a save under `name` would be refused as the directory stands
    // now, by the very rules the save is refused by; none when it would go
    // ahead. A look only: nothing made, no error kept, no fault taken, no
    // critical error reported, and no reading of the directory beyond a
    // name's own lookup.
    virtual std::optional<SaveRefusal> save_refusal(std::span<const std::uint8_t> name) const = 0;
    // INT 21h AH=59h in host terms: the errno of the last call that failed,
    // 0 while none has; and why, in the user's plain words.
    virtual int last_error() const = 0;
    virtual std::string_view failure_reason() const = 0;
    // Why the last run of the game that gave no result failed; empty while
    // none has.
    virtual std::string_view last_run_failure() const = 0;
};

// The DOS services with the view beside them: what the additions watch.
class ViewedDosServices : public DosServices, public HostFileView {};

}  // namespace platform
