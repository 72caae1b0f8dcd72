/*
 * Stands between the editor and the DOS services, passing calls on and recording what happens to
 * tracks on the way. An entry in `open_` follows each open file from its open to its close, and
 * the outcome of reads, writes and closes is judged against it. Before a track is opened for
 * writing, a copy of the file it would replace is kept; the close then counts that copy or drops
 * it. The calls that open, read, write and close clear `critical_` first, and the wrapped critical
 * error handler sets it while the inner call runs, so it speaks for that one call only.
 */
#include "additions/watched_dos.hpp"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>

#include "display/font_file.hpp"
#include "track/track_image.hpp"

namespace additions {
namespace {

// Every file the editor opens is a track's, except its font.
bool names_a_track(std::span<const std::uint8_t> name) {
    // The name ends at its first zero byte, or at the end of the span when it has none.
    const auto end = std::find(name.begin(), name.end(), std::uint8_t{0});
    const std::size_t length = static_cast<std::size_t>(end - name.begin());
    const std::size_t font_length = std::strlen(display::font_file_name);
    if (length != font_length) {
        return true;
    }
    return !std::equal(name.begin(), end, display::font_file_name, [](std::uint8_t a, char b) {
        const auto lower = [](unsigned c) { return c >= 'A' && c <= 'Z' ? c + 0x20 : c; };
        return lower(a) == lower(static_cast<unsigned char>(b));
    });
}

// The largest file a save may replace with a copy kept: a track is 1802
// bytes, and anything far larger is no track anyone made here.
constexpr std::size_t largest_kept = std::size_t{16} << 20;

}  // namespace

WatchedDos::WatchedDos(platform::ViewedDosServices& dos, platform::ReplacedTracks& replaced)
    : dos_(dos), replaced_(replaced) {}

// A handle not in `open_` is no track. Callers ask this before they index `open_`, so the indexing
// finds an entry and never makes an empty one.
bool WatchedDos::is_track(platform::FileHandle file) const {
    const auto found = open_.find(file.value);
    return found != open_.end() && found->second.track;
}

const std::vector<std::uint8_t>* WatchedDos::known(const std::string& host_name) const {
    const auto found = known_.find(host_name);
    return found != known_.end() ? &found->second : nullptr;
}

// The serial grows even when the same file with the same bytes is moved again, which is how a
// follower tells a new move from one already seen. The bytes are copied into `known_` first,
// because the next line moves them away.
void WatchedDos::remember(std::string host_name, std::vector<std::uint8_t> bytes) {
    known_[host_name] = bytes;
    moved_ = {std::move(host_name), std::move(bytes), moved_.serial + 1};
}

// Decides what a save to `name` calls for without making the copy: nothing, a refusal with its
// reason, or a copy of the bytes now in the file.
WatchedDos::CopyNeed WatchedDos::copy_need(std::span<const std::uint8_t> name) const {
    CopyNeed need;
    const std::optional<std::string> host_name = dos_.host_name(name);
    if (!host_name) {
        return need;  // a new file, or one the open refuses anyway
    }
    // One byte past the limit is asked for, so that a file of exactly 16777216 bytes still passes
    // and a longer one shows itself as too large.
    auto held = dos_.host_contents(name, largest_kept + 1);
    if (!held) {
        need.refusal = "cannot read " + *host_name + " to keep a copy of it; nothing is written";
        return need;
    }
    // Only the current track's file can go without a copy, and only while its bytes equal those
    // last moved; if something else changed it since, it is copied like any other.
    if (*host_name == track_file_) {
        if (const std::vector<std::uint8_t>* last = known(*host_name); last != nullptr && *last == *held) {
            return need;  // this track's file, as this session left it
        }
    }
    if (held->size() > largest_kept) {
        need.refusal = *host_name + " is too large to keep a copy of; nothing is written";
    } else if (!replaced_.has_place()) {
        need.refusal = "no place to keep a copy of " + *host_name + " (HOME is not set); nothing is written";
    } else if (const std::string refused = replaced_.place_refused(); !refused.empty()) {
        need.refusal = not_kept(*host_name, refused);
    }
    // Set beside a refusal from the size or place checks too, so `refusal` has to be tested before
    // `needed`.
    need.needed = true;
    need.host_name = *host_name;
    need.bytes = std::move(*held);
    return need;
}

std::string WatchedDos::not_kept(const std::string& host_name, const std::string& why) {
    return "no copy of " + host_name + " can be kept (" + why + "); nothing is written";
}

// Three answers: no value means the save must not go on, and the reason is already recorded; an
// empty path means it may go on with no copy; any other path is the copy just kept.
std::optional<std::filesystem::path> WatchedDos::keep_replaced(std::span<const std::uint8_t> name) {
    const CopyNeed need = copy_need(name);
    if (!need.refusal.empty()) {
        keep_track_failure(need.refusal);
        return std::nullopt;
    }
    if (!need.needed) {
        return std::filesystem::path();
    }
    platform::KeptCopy copy = replaced_.keep(need.host_name, need.bytes);
    if (!copy) {
        keep_track_failure(not_kept(need.host_name, copy.failure));
        return std::nullopt;
    }
    return std::move(copy.path);
}

void WatchedDos::drop_copy(const std::filesystem::path& copy) {
    // The save's own file is written aside and put in place only at a close
    // that succeeds, so a save that failed left the replaced track as it
    // was: its copy is not needed, and counts against no older copy.
    if (!copy.empty()) {
        replaced_.dropped(copy);
    }
}

void WatchedDos::keep_track_failure(std::string reason) {
    track_failure_ = std::move(reason);
    ++failures_;
}

std::optional<platform::FileHandle> WatchedDos::open_file(std::span<const std::uint8_t> name, const char* mode) {
    ++calls_;
    critical_ = false;
    const bool track = names_a_track(name);
    // Only the mode "wb" counts as writing; a track opened in any other mode is followed as one
    // being read.
    const bool writing = mode != nullptr && std::strcmp(mode, "wb") == 0;
    std::filesystem::path copy;
    if (track && writing) {
        // The copy has to come before the open for writing. When it is refused, the inner DOS is
        // never asked to open the file.
        std::optional<std::filesystem::path> kept = keep_replaced(name);
        if (!kept) {
            return std::nullopt;
        }
        copy = std::move(*kept);
    }
    const std::optional<platform::FileHandle> file = dos_.open_file(name, mode);
    if (!file) {
        drop_copy(copy);
    }
    // A critical error during the open is recorded as a failure even if a handle came back.
    if (track && (!file || critical_)) {
        keep_track_failure(std::string(dos_.failure_reason()));
    }
    if (file) {
        Open opened;
        opened.track = track;
        opened.writing = writing;
        // A file being written may not exist on the host yet, so its DOS name is kept and looked
        // up at the close; a file being read is looked up now.
        if (track && writing) {
            opened.name.assign(name.begin(), name.end());
            opened.copy = std::move(copy);
        } else if (track) {
            opened.host_name = dos_.host_name(name).value_or("");
        }
        open_[file->value] = std::move(opened);
    }
    return file;
}

std::size_t WatchedDos::read_file(platform::FileHandle file, std::span<std::uint8_t> buffer,
                                  std::size_t record_size) {
    ++calls_;
    critical_ = false;
    // Taken before the read, so that a short read which raised a new error can be told from a file
    // that merely ended.
    const int error_before = dos_.last_error();
    const std::size_t records = dos_.read_file(file, buffer, record_size);
    const std::size_t bytes = records * record_size;
    if (is_track(file)) {
        ++track_reads_;
    }
    // Only a single read that yields exactly one whole track is remembered; a shorter one falls to
    // the failure check below. With one-byte records, 1000 bytes into a buffer of 1802 is such a
    // failure.
    if (is_track(file) && !critical_ && bytes == track::track_size) {
        Open& opened = open_[file.value];
        if (!opened.host_name.empty()) {
            remember(opened.host_name, {buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(bytes)});
        }
    }
    if (is_track(file) && (critical_ || bytes < buffer.size())) {
        if (critical_ || dos_.last_error() != error_before) {
            keep_track_failure(std::string(dos_.failure_reason()));
        } else {
            // The file simply ended: a short file is no track.
            keep_track_failure("the file has " + std::to_string(bytes) + " bytes; a track has " +
                               std::to_string(buffer.size()));
        }
    }
    return records;
}

std::size_t WatchedDos::write_file(platform::FileHandle file, std::span<const std::uint8_t> data,
                                   std::size_t record_size) {
    ++calls_;
    critical_ = false;
    const std::size_t records = dos_.write_file(file, data, record_size);
    const bool whole = !critical_ && records * record_size == data.size();
    if (is_track(file)) {
        Open& opened = open_[file.value];
        // One short write marks the file for good: later writes that succeed cannot make it whole
        // again, and the close then does not remember its bytes.
        opened.whole = opened.whole && whole;
        opened.written.insert(opened.written.end(), data.begin(), data.end());
        if (!whole) {
            keep_track_failure(std::string(dos_.failure_reason()));
        }
    }
    return records;
}

int WatchedDos::close_file(platform::FileHandle file) {
    ++calls_;
    critical_ = false;
    const int closed = dos_.close_file(file);
    // A critical error fails the close even when the inner call returned 0.
    if (is_track(file) && (critical_ || closed != 0)) {
        keep_track_failure(std::string(dos_.failure_reason()));
        drop_copy(open_[file.value].copy);
    } else if (is_track(file)) {
        Open& opened = open_[file.value];
        if (!opened.copy.empty()) {
            // Only now is the replaced track replaced: its copy counts, and
            // the oldest copies make room for it.
            replaced_.counted(opened.copy);
            last_copy_ = std::move(opened.copy);
            ++copies_;
        }
        if (opened.writing && opened.whole) {
            // Saved: the file holds what was written, under the name it has now.
            if (const auto host_name = dos_.host_name(opened.name)) {
                remember(*host_name, std::move(opened.written));
            }
        }
    }
    // Forgotten whatever the close returned, so a later open given the same handle number starts
    // with a new entry.
    open_.erase(file.value);
    return closed;
}

std::string_view WatchedDos::run_failure() const { return dos_.last_run_failure(); }

int WatchedDos::find_first(const char* pattern, std::uint8_t attributes, platform::SearchRecord& record) {
    ++calls_;
    return dos_.find_first(pattern, attributes, record);
}

int WatchedDos::find_next(platform::SearchRecord& record) {
    ++calls_;
    return dos_.find_next(record);
}

std::int16_t WatchedDos::run_program(const char* program) {
    ++calls_;
    const std::int16_t result = dos_.run_program(program);
    // Counted among the failures, but the track failure's reason is left alone; the reason for
    // this one comes from `run_failure`.
    if (result == -1) {
        ++failures_;
    }
    return result;
}

void WatchedDos::install_critical_error_handler(platform::CriticalErrorHandler handler) {
    // An empty handler is passed on as null. Wrapped in the lambda below it would look like a real
    // handler, and calling it would throw.
    if (!handler) {
        dos_.install_critical_error_handler(nullptr);
        return;
    }
    // The lambda holds `this`, so this object must live as long as the handler stays installed.
    // The flag is set before the editor's handler runs, whatever that handler answers.
    dos_.install_critical_error_handler([this, handler = std::move(handler)](const platform::CriticalError& error) {
        critical_ = true;
        return handler(error);
    });
}

}  // namespace additions
