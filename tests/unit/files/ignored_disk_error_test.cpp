// A disk error that the critical-error guard answers with "ignore": DOS goes
// on as if the transfer had succeeded and reports a full count or a good
// close. Only the cleared disk-ok bit tells, and neither the load nor the save
// may then report success.

#include <algorithm>

#include "editor_fixture.hpp"
#include "files/critical_error_guard.hpp"
#include "files/load_save.hpp"

namespace files_test {
namespace {

// DOS with one file that opens; a critical error strikes during the read or
// the close, and the call reports success all the same.
class IgnoringDos final : public platform::DosServices {
public:
    enum class Strike { read, close };
    explicit IgnoringDos(Strike strike) : strike_(strike) {}

    std::optional<platform::FileHandle> open_file(std::span<const std::uint8_t>, const char*) override {
        return platform::FileHandle{5};
    }
    std::size_t read_file(platform::FileHandle, std::span<std::uint8_t> buffer, std::size_t record) override {
        if (strike_ == Strike::read) {
            handler_(platform::CriticalError{0x0B, false});  // read fault, ignored
        }
        std::fill(buffer.begin(), buffer.end(), std::uint8_t{0xEE});
        return buffer.size() / record;
    }
    std::size_t write_file(platform::FileHandle, std::span<const std::uint8_t> data, std::size_t record) override {
        return data.size() / record;
    }
    int close_file(platform::FileHandle) override {
        if (strike_ == Strike::close) {
            handler_(platform::CriticalError{0x0A, true});  // write fault, ignored
        }
        return 0;
    }
    int find_first(const char*, std::uint8_t, platform::SearchRecord&) override { return 18; }
    int find_next(platform::SearchRecord&) override { return 18; }
    std::int16_t run_program(const char*) override { return -1; }
    void install_critical_error_handler(platform::CriticalErrorHandler handler) override {
        handler_ = std::move(handler);
    }

private:
    Strike strike_;
    platform::CriticalErrorHandler handler_;
};

TEST(IgnoredDiskError, LoadKeepsTheTrackAndShowsNotFound) {
    platform::pc::Pc pc{platform::pc::vga_profile};
    IgnoringDos dos{IgnoringDos::Strike::read};
    core::Editor e{platform::Services{pc, dos}};
    files::install_critical_error_guard(e);
    track::set_element(e.track, 3, 4, 6);
    const track::TrackImage before = e.track;
    e.flags |= core::editor_flags::track_list;

    files::load(e);

    EXPECT_EQ(status_cells(e), "NOT FOUND!");
    EXPECT_EQ(e.track.bytes, before.bytes);
    EXPECT_EQ(e.flags & core::editor_flags::track_list, 0);  // the file did open
    EXPECT_FALSE(e.files.current);
}

TEST(IgnoredDiskError, SaveWhoseCloseFailedShowsWriteError) {
    platform::pc::Pc pc{platform::pc::vga_profile};
    IgnoringDos dos{IgnoringDos::Strike::close};
    core::Editor e{platform::Services{pc, dos}};
    files::install_critical_error_guard(e);

    files::save(e);

    EXPECT_EQ(status_cells(e), "WRITE ERR!");
    EXPECT_FALSE(e.files.current);
}

}  // namespace
}  // namespace files_test
