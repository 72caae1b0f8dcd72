// How host names appear to DOS: as themselves when they fit 8.3, else, for a
// track, under a short alias, the same aliases however the host orders its
// directory; any other long name has no DOS name at all.

#include "platform/dos/directory.hpp"
#include "platform/dos/short_name.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "support/temp_dir.hpp"

namespace platform::dos {
namespace {

using Names = std::map<std::string, std::string>;  // host name -> DOS name; "": none

// Runs assign_dos_names over plain files with the given names and returns the outcome keyed by
// host name, so the order in which the entries come back plays no part in a comparison. The list
// is taken by value because its strings are moved into the entries.
Names dos_names_of(std::vector<std::string> host_names) {
    std::vector<DirectoryEntry> entries;
    for (auto& name : host_names) {
        entries.push_back({std::move(name), EntryKind::file, {}});
    }
    assign_dos_names(entries);
    Names names;
    for (const auto& e : entries) {
        // Each entry still in the vector gets a key, even with an empty name. The expected maps
        // below leave nameless hosts out, so assign_dos_names has to remove those entries, not
        // merely leave their names blank.
        names[e.host_name] = e.dos_name.text();
    }
    return names;
}

struct AliasCase {
    const char* what;
    // The map sorts by the bytes of the host name, which puts "A.trk" before "a.TRK" before
    // "a.trk"; the host names are handed over in that order first and then reversed.
    Names expected;
    friend void PrintTo(const AliasCase& c, std::ostream* os) { *os << c.what; }
};

class ShortNames : public ::testing::TestWithParam<AliasCase> {};

TEST_P(ShortNames, AssignedAsDosShowsThem) {
    std::vector<std::string> host_names;
    Names named;
    for (const auto& [host, dos] : GetParam().expected) {
        host_names.push_back(host);
        // An empty name in the table means the host name must be missing from the result, so it is
        // given as input but not expected back.
        if (!dos.empty()) {
            named[host] = dos;
        }
    }
    EXPECT_EQ(dos_names_of(host_names), named);
    // The host's listing order must not matter.
    std::reverse(host_names.begin(), host_names.end());
    // With the case twins, "a.trk" now comes first, yet "A.trk" must still keep A.TRK and "a.trk"
    // still get A~2.TRK. Numbering the entries as they arrive would fail here.
    EXPECT_EQ(dos_names_of(host_names), named);
}

// A tail counts towards the eight characters: "~1" leaves six of the name, as in TRACKN~1, and
// "~10" leaves five, as in TRACK~10. Numbers follow the byte order of the host names, so
// "alphabetic.trk" comes before "alphabetical.trk" because '.' sorts below 'a'.
INSTANTIATE_TEST_SUITE_P(
    Aliases, ShortNames,
    ::testing::Values(
        AliasCase{"fits", {{"alpha.trk", "ALPHA.TRK"}, {"Beta.Trk", "BETA.TRK"}, {"caf\xC3\xA9.trk", "CAF\x82.TRK"}}},
        AliasCase{"long", {{"alphabetic.trk", "ALPHAB~1.TRK"}, {"alphabetical.trk", "ALPHAB~2.TRK"}}},
        AliasCase{"case twins: first in host order keeps its name",
                  {{"A.trk", "A.TRK"}, {"a.TRK", "A~1.TRK"}, {"a.trk", "A~2.TRK"}}},
        AliasCase{"blanks, dots and characters DOS lacks are skipped",
                  {{"my track.trk", "MYTRAC~1.TRK"}, {"a.b.trk", "AB~1.TRK"}, {"x+y=z.trk", "XYZ~1.TRK"},
                   {"\xE6\x97\xA5\xE6\x9C\xAC.trk", "~1.TRK"}, {"ok \xE2\x98\xBA.trk", "OK~1.TRK"}}},
        AliasCase{"only tracks get an alias, and keep their extension whole",
                  {{"track.trkx", ""}, {"notes.trkz", ""}, {"y.TRK~", ""}, {"x.trk\n", ""},
                   {"longer notes.txt", ""}, {"a.trk.bak", ""}, {"notes", "NOTES"}, {"y.TR~", "Y.TR~"},
                   {"Read Me", ""}, {"long track.TrK", "LONGTR~1.TRK"}}},
        AliasCase{"a case twin that is no track has no name", {{"NOTES.TXT", "NOTES.TXT"}, {"notes.txt", ""}}},
        AliasCase{"bytes that are not UTF-8", {{"bad\xFF.trk", "BAD~1.TRK"}}},
        AliasCase{"an alias never takes a name a file has",
                  {{"ALPHAB~1.TRK", "ALPHAB~1.TRK"}, {"alphabetical.trk", "ALPHAB~2.TRK"}}},
        AliasCase{"tails past nine shorten the prefix",
                  {{"trackname01.trk", "TRACKN~1.TRK"}, {"trackname02.trk", "TRACKN~2.TRK"},
                   {"trackname03.trk", "TRACKN~3.TRK"}, {"trackname04.trk", "TRACKN~4.TRK"},
                   {"trackname05.trk", "TRACKN~5.TRK"}, {"trackname06.trk", "TRACKN~6.TRK"},
                   {"trackname07.trk", "TRACKN~7.TRK"}, {"trackname08.trk", "TRACKN~8.TRK"},
                   {"trackname09.trk", "TRACKN~9.TRK"}, {"trackname10.trk", "TRACK~10.TRK"}}}),
    [](const auto& param_info) {
        std::string name;
        for (const char c : std::string_view(param_info.param.what)) {
            // The labels hold blanks, colons and commas, which GoogleTest does not take in a test
            // name. The cast is needed because isalnum is undefined for a negative char. Labels
            // that differ only in punctuation would collide.
            name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
        }
        return name;
    });

// The stem keeps the extension whole or there is no alias: cutting "trkz" to
// "TRK" made a note look like a track.
TEST(AliasStems, KeepTheWholeExtensionOrNone) {
    // A stem is at most six characters, leaving room for the shortest tail. "long name" has one
    // although it is no track: the limit to tracks is not made in alias_stem. The literal
    // "CAF\x82" "AU" is split because the A would otherwise be read as another hex digit of the
    // escape.
    const std::vector<std::pair<std::string, std::optional<AliasStem>>> cases = {
        {"alphabetical.trk", AliasStem{"ALPHAB", "TRK"}},
        {"a.b.trk", AliasStem{"AB", "TRK"}},
        {"long name", AliasStem{"LONGNA", ""}},
        {"caf\xC3\xA9 au lait.\xC3\xA9t\xC3\xA9", AliasStem{"CAF\x82" "AU", "\x82T\x82"}},
        {"notes.trkz", std::nullopt},
        {"y.TRK~", std::nullopt},  // four characters, though DOS could hold each
        {"x.trk\n", std::nullopt},
        {"x.t k", std::nullopt},
        {"x.\xE6\x97\xA5", std::nullopt},
    };
    for (const auto& [host, stem] : cases) {
        EXPECT_EQ(alias_stem(host), stem) << host;
    }
}

// These names all begin with the same letters, so only the tails tell the aliases apart. A
// five-digit tail with its tilde takes six of the eight characters and leaves two for the prefix.
TEST(ShortNames, TenThousandLongNamesAllDistinctAndValid) {
    std::vector<std::string> host_names;
    for (int i = 0; i < 10'000; ++i) {
        host_names.push_back("the long track number " + std::to_string(i) + ".trk");
    }
    const Names names = dos_names_of(host_names);
    std::set<std::string> distinct;
    for (const auto& [host, dos] : names) {
        distinct.insert(dos);
        const auto parsed = parse_dos_name(test_support::bytes(dos));
        ASSERT_TRUE(parsed) << dos;
        // Parsing must give back the same text; an alias that was too long or not in upper case
        // would not survive the round trip unchanged.
        EXPECT_EQ(parsed->text(), dos);
    }
    // Comparing with the number of host names catches both a shared alias and a track that got
    // none.
    EXPECT_EQ(distinct.size(), host_names.size());
}

}  // namespace
}  // namespace platform::dos
