// Where trkedit-render's picture goes: the track's name as the user gave it,
// and a picture replaced whole, with nothing left beside it.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string_view>

#include "app/picture_output.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

TEST(PictureOutput, TheDefaultNameIsTheTracksAsGivenInTheCurrentDirectory) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"country", "country.png"},      {"country.trk", "country.png"}, {"tracks/City.TRK", "City.png"},
        {"my track.trk", "my track.png"}, {"a.trk.trk", "a.trk.png"},    {"../x.trkx", "x.trkx.png"},
    };
    for (const auto& [track, name] : cases) {
        EXPECT_EQ(app::default_picture_name(std::string(track)), fs::path(name)) << track;
    }
}

TEST(PictureOutput, APictureIsReplacedWholeKeepingItsModeAndNothingBesideIt) {
    const test_support::TempDir dir;
    const fs::path out = dir / "shot.png";
    platform::window::Image image(2, 2);
    ASSERT_EQ(app::write_picture(out, image, 1), "");
    fs::permissions(out, fs::perms(0640));
    ASSERT_EQ(app::picture_refusal(out), "");
    ASSERT_EQ(app::write_picture(out, platform::window::Image(4, 4), 2), "");
    EXPECT_EQ(test_support::names_in(dir.path()), std::vector<std::string>{"shot.png"});
    EXPECT_EQ(fs::status(out).permissions(), fs::perms(0640));
    EXPECT_EQ(test_support::read_file(out)->substr(0, 8), "\x89PNG\r\n\x1a\n");
    // Where the picture cannot go, nothing is left either.
    EXPECT_NE(app::write_picture(dir / "missing" / "shot.png", image, 1), "");
    EXPECT_EQ(test_support::names_in(dir.path()), std::vector<std::string>{"shot.png"});
}

}  // namespace
