// The watched DOS keeps the track a save replaces through the place it is
// handed, and trusts that place only as far as it answers: a copy counts once
// the save is in place, goes again when the save fails, and a place that
// cannot take the copy, even at the last moment, refuses the save with the
// file left as it was.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "additions/watched_dos.hpp"
#include "platform/dos/faults.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/replaced_tracks.hpp"
#include "support/temp_dir.hpp"
#include "track/track_image.hpp"

namespace {

using test_support::bytes;

// The copies in memory, and what the watched DOS asked of them.
class MemoryReplacedTracks final : public platform::ReplacedTracks {
public:
    bool place = true;
    std::string refused;       // what place_refused() says
    std::string keep_failure;  // what keep() fails with, though the look said it could

    bool has_place() const override { return place; }
    std::string place_refused() const override { return refused; }
    platform::KeptCopy keep(std::string_view track_name, std::span<const std::uint8_t> track) override {
        if (!keep_failure.empty()) {
            return {{}, keep_failure};
        }
        kept.emplace_back(track.begin(), track.end());
        return {"/kept/" + std::string(track_name) + "-" + std::to_string(kept.size()), ""};
    }
    void counted(const std::filesystem::path& copy) override { counted_copies.push_back(copy); }
    void dropped(const std::filesystem::path& copy) override { dropped_copies.push_back(copy); }

    std::vector<std::vector<std::uint8_t>> kept;
    std::vector<std::filesystem::path> counted_copies;
    std::vector<std::filesystem::path> dropped_copies;
};

class ReplacedTracks : public testing::Test {
protected:
    ReplacedTracks() { test_support::write_file(dir / "other.trk", other); }

    // A whole save under OTHER.TRK; whether it went through.
    bool save() {
        const auto file = watched.open_file(bytes("OTHER.TRK"), "wb");
        if (!file) {
            return false;
        }
        const std::string track(track::track_size, '\x07');
        const bool written = watched.write_file(*file, bytes(track), 1) == track::track_size;
        return watched.close_file(*file) == 0 && written;
    }

    const std::string other = std::string(track::track_size, '\x05');
    test_support::TempDir dir;
    platform::dos::HostDos dos{dir.path()};
    MemoryReplacedTracks replaced;
    additions::WatchedDos watched{dos, replaced};
};

TEST_F(ReplacedTracks, ACopyCountsOnlyOnceTheSaveIsInPlace) {
    dos.inject(platform::dos::Fault::fail(platform::dos::FaultPoint::rename, EIO));
    EXPECT_FALSE(save());
    ASSERT_EQ(replaced.dropped_copies.size(), 1u);  // the replaced track is still there: its copy goes
    EXPECT_TRUE(replaced.counted_copies.empty());
    EXPECT_EQ(watched.copies(), 0u);

    ASSERT_TRUE(save());
    ASSERT_EQ(replaced.kept.size(), 2u);
    EXPECT_EQ(replaced.kept.back(), std::vector<std::uint8_t>(other.begin(), other.end()));
    ASSERT_EQ(replaced.counted_copies.size(), 1u);
    EXPECT_EQ(replaced.counted_copies.front(), "/kept/other.trk-2");
    EXPECT_EQ(watched.last_copy(), "/kept/other.trk-2");
    EXPECT_EQ(watched.copies(), 1u);
    EXPECT_EQ(replaced.dropped_copies.size(), 1u);
}

// Each way the copy cannot be kept: the save is refused in these words, and
// the guide could say them beforehand wherever the look already tells.
TEST_F(ReplacedTracks, APlaceThatCannotTakeTheCopyRefusesTheSave) {
    struct Case {
        bool place;
        const char* refused;
        const char* keep_failure;
        const char* told;
        bool told_before;
    };
    const Case cases[] = {
        {false, "", "", "no place to keep a copy of other.trk (HOME is not set); nothing is written", true},
        {true, "cannot make /state", "", "no copy of other.trk can be kept (cannot make /state); nothing is written",
         true},
        {true, "", "no space left on the disk",
         "no copy of other.trk can be kept (no space left on the disk); nothing is written", false},
    };
    for (const Case& c : cases) {
        replaced.place = c.place;
        replaced.refused = c.refused;
        replaced.keep_failure = c.keep_failure;
        EXPECT_EQ(watched.copy_refusal(bytes("OTHER.TRK")), c.told_before ? c.told : "") << c.told;
        EXPECT_FALSE(save()) << c.told;
        EXPECT_EQ(watched.track_failure(), c.told);
        EXPECT_EQ(test_support::file_text(dir / "other.trk"), other) << c.told;
        EXPECT_TRUE(replaced.counted_copies.empty() && replaced.dropped_copies.empty()) << c.told;
    }
    EXPECT_EQ(test_support::names_in(dir.path()), std::vector<std::string>{"other.trk"});
}

}  // namespace
