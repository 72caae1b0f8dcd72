/*
 * Keeps a directory as a map from parsed DOS name to bytes and serves opens, reads, writes and
 * searches from it. seed fills seed_ and reset copies that into files_, so runs change only the
 * copy. An open takes a slot in streams_, and its handle is the slot number plus 5; a write stream
 * gathers bytes of its own until close_file moves them into files_. Failures set last_error_,
 * which a later success does not clear; only reset does.
 */
#include "memory_dos.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/dos/search_pattern.hpp"

namespace fuzz {
namespace {

// As the host DOS numbers its handles: five kept for the standard devices.
constexpr std::uint16_t first_handle = 5;
// INT 21h AH=4Eh/4Fh error codes.
constexpr int path_not_found = 3;
constexpr int no_more_files = 18;

std::span<const std::uint8_t> bytes_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

// A name that does not parse is skipped, and of two names that parse to the same DOS name the
// later in map order wins.
void MemoryDos::seed(const std::map<std::string, std::vector<std::uint8_t>>& files) {
    seed_.clear();
    for (const auto& [name, bytes] : files) {
        if (const auto dos_name = platform::dos::parse_dos_name(bytes_of(name))) {
            seed_[*dos_name] = bytes;
        }
    }
    reset();
}

// search_ is not put back: a record from before the reset may still match its number, but found_
// is empty then, so find_next reports no more files.
void MemoryDos::reset() {
    files_ = seed_;
    streams_ = {};
    found_.clear();
    read_.clear();
    last_error_ = 0;
    handler_ = nullptr;
}

std::size_t MemoryDos::open_streams() const {
    return static_cast<std::size_t>(std::count_if(streams_.begin(), streams_.end(), [](const auto& s) { return s.has_value(); }));
}

std::optional<platform::FileHandle> MemoryDos::open_file(std::span<const std::uint8_t> name, const char* mode) {
    const bool reading = mode != nullptr && std::strcmp(mode, "rb") == 0;
    const bool writing = mode != nullptr && std::strcmp(mode, "wb") == 0;
    const auto dos_name = platform::dos::parse_dos_name(name);
    // The host DOS's rules: a name it parses, and nothing written but a track.
    if ((!reading && !writing) || !dos_name || (writing && dos_name->ext != "TRK") ||
        (reading && files_.count(*dos_name) == 0)) {
        // A missing or unparsable name gives ENOENT for "rb"; a refused write or an unknown mode
        // gives EACCES.
        last_error_ = reading ? ENOENT : EACCES;
        return std::nullopt;
    }
    const auto free = std::find_if(streams_.begin(), streams_.end(), [](const auto& s) { return !s.has_value(); });
    if (free == streams_.end()) {
        last_error_ = EMFILE;
        return std::nullopt;
    }
    if (reading) {
        read_.insert(*dos_name);
    }
    *free = Stream{*dos_name, writing, 0, {}};
    // With 15 slots the handles run from 5 to 19, and a closed slot's handle is given out again,
    // lowest first.
    return platform::FileHandle{static_cast<std::uint16_t>(first_handle + (free - streams_.begin()))};
}

std::size_t MemoryDos::read_file(platform::FileHandle file, std::span<std::uint8_t> buffer, std::size_t record_size) {
    const std::size_t slot = static_cast<std::size_t>(file.value) - first_handle;
    if (file.value < first_handle || slot >= streams_.size() || !streams_[slot] || streams_[slot]->writing) {
        last_error_ = EBADF;
        return 0;
    }
    if (record_size == 0) {
        return 0;
    }
    Stream& stream = *streams_[slot];
    const std::vector<std::uint8_t>& bytes = files_[stream.name];
    // Only whole records are asked for, yet a short tail is still consumed, as fread does: with a
    // 100-byte buffer, 30-byte records and 50 bytes left, wanted is 90, got is 50, and 1 is
    // returned.
    const std::size_t wanted = buffer.size() / record_size * record_size;
    const std::size_t got = std::min(wanted, bytes.size() - std::min(stream.at, bytes.size()));
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(stream.at), got, buffer.begin());
    stream.at += got;
    return got / record_size;
}

std::size_t MemoryDos::write_file(platform::FileHandle file, std::span<const std::uint8_t> data,
                                  std::size_t record_size) {
    const std::size_t slot = static_cast<std::size_t>(file.value) - first_handle;
    if (file.value < first_handle || slot >= streams_.size() || !streams_[slot] || !streams_[slot]->writing) {
        last_error_ = EBADF;
        return 0;
    }
    if (record_size == 0) {
        return 0;
    }
    const std::size_t whole = data.size() / record_size * record_size;
    // The file in files_ keeps its old contents until the close, so a read or search in between
    // does not see these bytes.
    streams_[slot]->bytes.insert(streams_[slot]->bytes.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(whole));
    return whole / record_size;
}

int MemoryDos::close_file(platform::FileHandle file) {
    const std::size_t slot = static_cast<std::size_t>(file.value) - first_handle;
    if (file.value < first_handle || slot >= streams_.size() || !streams_[slot]) {
        last_error_ = EBADF;
        return EOF;
    }
    // Moved out before the slot is freed, since freeing it destroys the stream that the name and
    // bytes live in.
    Stream stream = std::move(*streams_[slot]);
    streams_[slot].reset();
    if (stream.writing) {
        files_[stream.name] = std::move(stream.bytes);  // committed whole, as the host DOS commits
    }
    return 0;
}

int MemoryDos::find_first(const char* pattern, std::uint8_t /*attributes*/, platform::SearchRecord& record) {
    // A new number makes the records of an earlier search stale, since found_ holds the results of
    // one search only.
    ++search_;
    found_.clear();
    record.search = search_;
    record.position = 0;
    const auto parsed = pattern != nullptr ? platform::dos::parse_search_pattern(pattern) : std::nullopt;
    if (!parsed) {
        last_error_ = ENOENT;
        return path_not_found;
    }
    // Tracks only, in the order DOS lists them: the map's own.
    for (const auto& [name, bytes] : files_) {
        if (name.ext == "TRK" && platform::dos::matches(*parsed, name)) {
            found_.push_back(name);
        }
    }
    // find_next delivers the first match too, so a valid pattern that matches nothing returns 18
    // rather than 3.
    return find_next(record);
}

int MemoryDos::find_next(platform::SearchRecord& record) {
    if (record.search != search_ || record.position >= found_.size()) {
        last_error_ = ENOENT;
        return no_more_files;
    }
    const std::string text = found_[record.position++].text();
    // The zero fill and the size less one leave the name ending in a 0, even when it is cut short.
    record.name.fill(0);
    std::copy_n(text.begin(), std::min(text.size(), record.name.size() - 1), record.name.begin());
    return 0;
}

std::int16_t MemoryDos::run_program(const char* /*program*/) {
    last_error_ = ENOENT;
    return -1;
}

std::optional<std::string> MemoryDos::host_name(std::span<const std::uint8_t> name) const {
    const auto dos_name = platform::dos::parse_dos_name(name);
    if (!dos_name || files_.count(*dos_name) == 0) {
        return std::nullopt;
    }
    return dos_name->text();
}

std::optional<std::vector<std::uint8_t>> MemoryDos::host_contents(std::span<const std::uint8_t> name,
                                                                  std::size_t limit) const {
    const auto dos_name = platform::dos::parse_dos_name(name);
    const auto file = dos_name ? files_.find(*dos_name) : files_.end();
    // A missing file gives no value, while an empty one gives an empty vector.
    if (file == files_.end()) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t>& bytes = file->second;
    return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(limit, bytes.size())));
}

std::optional<platform::SaveRefusal> MemoryDos::save_refusal(std::span<const std::uint8_t> name) const {
    // By open_file's own rule for "wb".
    const auto dos_name = platform::dos::parse_dos_name(name);
    if (!dos_name || dos_name->ext != "TRK") {
        return platform::SaveRefusal{"not a track file", true};
    }
    return std::nullopt;
}

}  // namespace fuzz
