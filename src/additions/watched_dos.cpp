#include "additions/watched_dos.hpp"

#include <algorithm>
#include <cstring>

#include "display/font_file.hpp"
#include "platform/dos/host_dos.hpp"

namespace additions {
namespace {

// Every file the editor opens is a track's, except its font.
bool names_a_track(std::span<const std::uint8_t> name) {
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

}  // namespace

bool WatchedDos::is_track(platform::FileHandle file) const {
    const auto found = open_.find(file.value);
    return found != open_.end() && found->second;
}

void WatchedDos::keep_track_failure(std::string reason) {
    track_failure_ = std::move(reason);
    ++failures_;
}

std::optional<platform::FileHandle> WatchedDos::open_file(std::span<const std::uint8_t> name, const char* mode) {
    ++calls_;
    critical_ = false;
    const std::optional<platform::FileHandle> file = dos_.open_file(name, mode);
    const bool track = names_a_track(name);
    if (track && (!file || critical_)) {
        keep_track_failure(std::string(dos_.failure_reason()));
    }
    if (file) {
        open_[file->value] = track;
    }
    return file;
}

std::size_t WatchedDos::read_file(platform::FileHandle file, std::span<std::uint8_t> buffer,
                                  std::size_t record_size) {
    ++calls_;
    critical_ = false;
    const int error_before = dos_.last_error();
    const std::size_t records = dos_.read_file(file, buffer, record_size);
    const std::size_t bytes = records * record_size;
    if (is_track(file)) {
        ++track_reads_;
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
    if (is_track(file) && (critical_ || records * record_size < data.size())) {
        keep_track_failure(std::string(dos_.failure_reason()));
    }
    return records;
}

int WatchedDos::close_file(platform::FileHandle file) {
    ++calls_;
    critical_ = false;
    const int closed = dos_.close_file(file);
    if (is_track(file) && (critical_ || closed != 0)) {
        keep_track_failure(std::string(dos_.failure_reason()));
    }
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
    if (result == -1) {
        ++failures_;
    }
    return result;
}

void WatchedDos::install_critical_error_handler(platform::CriticalErrorHandler handler) {
    if (!handler) {
        dos_.install_critical_error_handler(nullptr);
        return;
    }
    dos_.install_critical_error_handler([this, handler = std::move(handler)](const platform::CriticalError& error) {
        critical_ = true;
        return handler(error);
    });
}

}  // namespace additions
