// The keys the main and shift tables name are the keys the guide and the
// manual page tell of: a key added to a table and left out of either, or
// one they tell of under another name, fails here.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "platform/guide_state.hpp"
#include "shell/dispatch_tables.hpp"
#include "support/guide_text.hpp"

namespace {

// "Alt-S" of "Alt-S: save"; none for a description without a colon ("Up").
std::string key_of(const shell::KeyBinding& binding) {
    const std::string description = binding.description;
    const std::size_t colon = description.find(':');
    return colon == std::string::npos ? std::string() : description.substr(0, colon);
}

std::vector<std::string> named_keys() {
    std::vector<std::string> keys;
    const std::span<const shell::KeyBinding> tables[] = {shell::main_table, shell::shift_table};
    for (const std::span<const shell::KeyBinding> table : tables) {
        for (const shell::KeyBinding& binding : table) {
            if (const std::string key = key_of(binding); !key.empty() && binding.key_code != 0) {
                keys.push_back(key);
            }
        }
    }
    return keys;
}

// The page as man shows it: roff's "\-" is a hyphen.
std::string manual_text() {
    std::ifstream in(std::string(TRKEDIT_DOCS_DIR) + "/trkedit.1");
    std::string page((std::istreambuf_iterator<char>(in)), {});
    for (std::size_t at = page.find("\\-"); at != std::string::npos; at = page.find("\\-", at)) {
        page.erase(at, 1);
    }
    return page;
}

TEST(KeyDescriptions, EveryKeyOfTheTablesIsInTheGuideAndTheManualPage) {
    const std::string guide = test_support::guide_text(platform::GuideState{}, 60);
    const std::string manual = manual_text();
    ASSERT_FALSE(manual.empty()) << "docs/trkedit.1 cannot be read";
    // The step keys the guide sums up as "Cursor keys set the step".
    const std::vector<std::string> summed_up = {"Home", "PgUp", "End", "PgDn"};
    const std::vector<std::string> keys = named_keys();
    ASSERT_GE(keys.size(), 12u);
    for (const std::string& key : keys) {
        const bool summed = std::find(summed_up.begin(), summed_up.end(), key) != summed_up.end();
        EXPECT_TRUE(summed || guide.find(key) != std::string::npos) << key << " is not in the guide";
        EXPECT_NE(manual.find(key), std::string::npos) << key << " is not in the manual page";
    }
    EXPECT_NE(guide.find("Cursor keys"), std::string::npos);
}

}  // namespace
