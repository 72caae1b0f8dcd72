// The guide's words: a host's name shown only as characters a page can show,
// and every line within the width it is made for, whatever the facts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/guide_text.hpp"
#include "support/guide_text.hpp"

namespace {

TEST(GuideText, AHostsNameShowsAsCodePageCharactersAndNeverAsControlCodes) {
    struct Case {
        const char* utf8;
        const char* shown;
    };
    // C3 A9 is é, which code page 437 has at 82 hex. Escape and newline each become one question
    // mark, while the harmless rest of an escape sequence stays. A character of three bytes gives
    // one mark, not three. The last case, E2 98 BA, is a smiling face that the code page draws at
    // code 1, a control code, so it is not shown either.
    for (const Case c : {Case{"desert.trk", "desert.trk"}, Case{"d\xC3\xA9sert.trk", "d\x82sert.trk"},
                         Case{"a\x1b[2Jb.trk", "a?[2Jb.trk"}, Case{"new\nline.trk", "new?line.trk"},
                         Case{"\xE6\x97\xA5.trk", "?.trk"}, Case{"bad\xFF.trk", "bad?.trk"},
                         Case{"\xE2\x98\xBA.trk", "?.trk"}}) {
        EXPECT_EQ(platform::shown_as_cp437(c.utf8), c.shown) << c.utf8;
    }
}

TEST(GuideText, EveryLineFitsItsWidth) {
    platform::GuideState state;
    state.failure = "link leads outside the directory";
    state.track_list = true;
    state.file_exists = true;
    state.cursor.kind = platform::GuideCell::Kind::terrain_palette;
    state.block = platform::GridArea{10, 20, 29, 29};
    state.clipboard_width = 30;
    state.clipboard_height = 30;
    // The guide's own words may hold an x too, so the name's share can only be told by comparing
    // two counts.
    const auto count_x = [](const std::vector<platform::GuideLine>& lines) {
        std::size_t n = 0;
        for (const platform::GuideLine& line : lines) {
            n += static_cast<std::size_t>(std::count(line.cp437.begin(), line.cp437.end(), 'x'));
        }
        return n;
    };
    // Starts at a width of one, where even the shortest words have to be cut.
    for (int width = 1; width <= 70; ++width) {
        state.file = ".trk";
        // Counted again at each width with a name free of x, which gives the number the long
        // name's 150 must be added to.
        const std::size_t without_name = count_x(platform::guide_lines(state, width));
        state.file = std::string(150, 'x') + ".trk";  // one word longer than any line
        const auto lines = platform::guide_lines(state, width);
        for (const platform::GuideLine& line : lines) {
            EXPECT_LE(line.cp437.size(), static_cast<std::size_t>(width)) << width << ": " << line.cp437;
        }
        // The name is cut into lines, and nothing of it lost.
        EXPECT_EQ(count_x(lines), without_name + 150) << width;
    }
    // At the guide's narrowest, the keys stand whole, one to a line.
    const std::string text = test_support::guide_text(state, 30);
    // This line is exactly 30 characters, so one more in it would break it in two.
    EXPECT_NE(text.find("\nIns cells right Del cells left\n"), std::string::npos) << text;
    // With "directory" the line would need 37 characters, so the word moves down, indented by two
    // spaces.
    EXPECT_NE(text.find("\nWhy: link leads outside the\n  directory\n"), std::string::npos) << text;
}

TEST(GuideText, TheBlockShowsItsCornersAndSizeAndTheClipboardItsSize) {
    platform::GuideState state;
    // A state with neither set must not show empty lines for them.
    EXPECT_EQ(test_support::guide_text(state, 30).find("Block:"), std::string::npos);
    EXPECT_EQ(test_support::guide_text(state, 30).find("Clipboard:"), std::string::npos);
    state.block = platform::GridArea{3, 4, 7, 9};
    state.clipboard_width = 1;
    state.clipboard_height = 30;
    const std::string text = test_support::guide_text(state, 30);
    // Both corners belong to the block: columns 3 to 7 make 5, rows 4 to 9 make 6.
    EXPECT_NE(text.find("\nBlock: 3,4 to 7,9, 5 by 6\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nClipboard: 1 by 30\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nBLOCKS\nAlt-B marks a block at the\n"), std::string::npos) << text;
}

}  // namespace
