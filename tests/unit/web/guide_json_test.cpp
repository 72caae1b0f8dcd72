// The guide as the page's script takes it: JSON whose strings stay strings
// whatever a file's name holds.

#include <gtest/gtest.h>

#include <string>

#include "platform/guide_state.hpp"
#include "platform/web/guide_json.hpp"

namespace {

using platform::web::guide_json;
using platform::web::json_string;

TEST(WebGuideJson, StringsAreEscaped) {
    struct Case {
        std::string text;
        std::string want;
    };
    for (const Case& c : {
             Case{"CITY.TRK", "\"CITY.TRK\""},
             Case{"say \"hi\".trk", "\"say \\\"hi\\\".trk\""},
             Case{"back\\slash", "\"back\\\\slash\""},
             Case{"line\nfeed\x01\x7F", "\"line\\u000afeed\\u0001\\u007f\""},
             Case{"k\xC3\xA4se.trk", "\"k\xC3\xA4se.trk\""},  // UTF-8 as it is
         }) {
        EXPECT_EQ(json_string(c.text), c.want) << c.text;
    }
}

TEST(WebGuideJson, FactsAndLinesOfTheGuide) {
    platform::GuideState state;
    state.file = "my \"best\".trk";
    state.file_exists = true;
    state.unsaved = true;
    const std::string json = guide_json(state, 44);
    // rfind from position 0 can match only at the very start, so this pins the order of the keys
    // as well as their values, with the file's name already escaped.
    EXPECT_EQ(json.rfind("{\"shown\":true,\"file\":\"my \\\"best\\\".trk\",\"fileExists\":true,\"unsaved\":true,"
                         "\"lines\":[{\"text\":",
                         0),
              0U)
        << json;
    EXPECT_NE(json.find("{\"text\":\"KEYS\",\"heading\":true}"), std::string::npos) << json;
    EXPECT_EQ(json.substr(json.size() - 2), "]}");
}

}  // namespace
