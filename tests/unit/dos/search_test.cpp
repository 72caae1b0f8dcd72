// INT 21h AH=4Eh/4Fh: directory search over the working directory, every
// track listed under a DOS name the open accepts.

#include "platform/dos/search_pattern.hpp"

#include <sys/stat.h>

#include <cerrno>

#include "host_dos_fixture.hpp"

namespace dos_test {
namespace {

using platform::SearchRecord;

constexpr int no_more_files = 18;

std::string name_of(const SearchRecord& record) {
    EXPECT_EQ(record.name.back(), 0);
    return reinterpret_cast<const char*>(record.name.data());
}

class SearchTest : public HostDosTest {
protected:
    // Every name a search for `pattern` finds, in order.
    std::vector<std::string> search(const char* pattern) {
        std::vector<std::string> found;
        SearchRecord record;
        for (int result = dos.find_first(pattern, 0, record); result == 0; result = dos.find_next(record)) {
            found.push_back(name_of(record));
        }
        EXPECT_EQ(dos.find_next(record), no_more_files);
        return found;
    }
};

TEST_F(SearchTest, ListsTheTracksOfTheDirectoryAndNothingElseSortedInUpperCase) {
    for (const char* name : {"beta.trk", "Alpha.trk", "gamma.TRK", "notes.txt", ".hidden.trk", "trk",
                             // Not tracks, though an alias once cut them to look like ones.
                             "notes.trkz", "y.TRK~", "x.trk\n", "long notes.txt"}) {
        write_file(dir / name, name);
    }
    fs::create_directories(dir / "dir.trk");
    fs::create_directory(dir / "store");
    write_file(dir / "store" / "deep.trk", "deep");
    ASSERT_EQ(::mkfifo((dir / "pipe.trk").c_str(), 0644), 0);
    fs::create_symlink("beta.trk", dir / "link.trk");
    fs::create_symlink("store/deep.trk", dir / "deep.trk");
    fs::create_symlink("missing.trk", dir / "dead.trk");
    // Links out of the directory, to a track that is there.
    TempDir outside;
    write_file(outside / "victim.trk", "outside");
    fs::create_symlink(outside / "victim.trk", dir / "abs.trk");
    fs::create_symlink(fs::path("..") / outside.path().filename() / "victim.trk", dir / "up.trk");

    const std::vector<std::string> tracks = {"ALPHA.TRK", "BETA.TRK", "DEEP.TRK", "GAMMA.TRK", "LINK.TRK"};
    EXPECT_EQ(search("*.trk"), tracks);
    EXPECT_EQ(search("*.*"), tracks);
    EXPECT_EQ(search("*"), std::vector<std::string>{});
}

TEST_F(SearchTest, LongNamesAndCaseTwinsListedUnderAliasesThatOpen) {
    write_file(dir / "a.trk", "lower");
    write_file(dir / "A.trk", "upper");
    write_file(dir / "alphabetical.trk", "long");
    write_file(dir / "My Track.trk", "mine");

    const auto found = search("*.TRK");
    EXPECT_EQ(found, (std::vector<std::string>{"A.TRK", "ALPHAB~1.TRK", "A~1.TRK", "MYTRAC~1.TRK"}));
    const std::vector<std::string> contents = {"upper", "long", "lower", "mine"};
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(load(found[i]), contents[i]) << found[i];
    }

    // A save through an alias replaces the file it stands for.
    EXPECT_TRUE(save("ALPHAB~1.TRK", "saved"));
    EXPECT_EQ(read_file(dir / "alphabetical.trk"), "saved");
    EXPECT_EQ(search("*.trk"), found);
}

TEST_F(SearchTest, FailuresAndTheOneSearchRecord) {
    SearchRecord record;
    EXPECT_EQ(dos.find_first("*.trk", 0, record), no_more_files);
    EXPECT_EQ(dos.find_first("../*.trk", 0, record), 3);  // path not found
    EXPECT_EQ(dos.find_first("", 0, record), 2);          // file not found

    write_file(dir / "a.trk", "a");
    write_file(dir / "b.trk", "b");
    SearchRecord first;
    SearchRecord second;
    ASSERT_EQ(dos.find_first("*.trk", 0, first), 0);
    ASSERT_EQ(dos.find_first("B.*", 0, second), 0);
    // A search that ends fails as its own: no reason of an earlier failure stays.
    EXPECT_EQ(dos.run_program("nothing-here.com"), -1);
    EXPECT_EQ(dos.find_next(first), no_more_files);  // a newer search took over
    EXPECT_EQ(dos.last_error(), ENOENT);
    EXPECT_EQ(dos.failure_reason(), "no such file");
    EXPECT_EQ(name_of(second), "B.TRK");
}

struct PatternCase {
    std::string_view pattern;
    std::string_view name;
    bool matches;
};

class Wildcards : public ::testing::TestWithParam<PatternCase> {};

TEST_P(Wildcards, MatchFieldByField) {
    const auto pattern = platform::dos::parse_search_pattern(GetParam().pattern);
    const auto name = platform::dos::parse_dos_name(bytes(GetParam().name));
    ASSERT_TRUE(pattern && name);
    EXPECT_EQ(platform::dos::matches(*pattern, *name), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Patterns, Wildcards,
                         ::testing::Values(PatternCase{"*.trk", "X.TRK", true}, PatternCase{"*.TRK", "X.trk", true},
                                           PatternCase{"*.trk", "X.TXT", false}, PatternCase{"*.trk", "X", false},
                                           PatternCase{"*", "X", true}, PatternCase{"*", "X.TRK", false},
                                           PatternCase{"*.*", "X", true}, PatternCase{"A?.TRK", "AB.TRK", true},
                                           PatternCase{"A?.TRK", "A.TRK", true}, PatternCase{"A?.TRK", "ABC.TRK", false},
                                           PatternCase{"A*B.TRK", "AXYZ.TRK", true},  // DOS ignores what follows '*'
                                           PatternCase{"*.T?", "X.TRK", false}, PatternCase{"???????.*", "ABCDEFGH", false},
                                           PatternCase{"LONGNAME9.TRK", "LONGNAME.TRK", true}));

}  // namespace
}  // namespace dos_test

namespace dos_test {
namespace {

// A track added between the listing and the open may move the aliases along;
// the alias the editor was given still reaches the track it listed, and a
// save under it never replaces the newcomer.
TEST_F(SearchTest, AnAliasListedStaysWithItsFileWhenTheDirectoryChanges) {
    write_file(dir / "longtrackname.trk", "listed");
    ASSERT_EQ(search("*.TRK"), std::vector<std::string>{"LONGTR~1.TRK"});
    write_file(dir / "longtrackfirst.trk", "newcomer");  // now first in host order

    EXPECT_EQ(load("LONGTR~1.TRK"), "listed");
    ASSERT_TRUE(save("LONGTR~1.TRK", "saved"));
    EXPECT_EQ(read_file(dir / "longtrackname.trk"), "saved");
    EXPECT_EQ(read_file(dir / "longtrackfirst.trk"), "newcomer");

    // The listed file gone: nothing to open under its alias, and a save
    // makes a file of that very name.
    fs::remove(dir / "longtrackname.trk");
    EXPECT_EQ(load("LONGTR~1.TRK"), std::nullopt);
    ASSERT_TRUE(save("LONGTR~1.TRK", "new"));
    EXPECT_EQ(read_file(dir / "LONGTR~1.TRK"), "new");
    EXPECT_EQ(read_file(dir / "longtrackfirst.trk"), "newcomer");

    // A new search hands out the aliases afresh.
    EXPECT_EQ(search("*.TRK"), (std::vector<std::string>{"LONGTR~1.TRK", "LONGTR~2.TRK"}));
    EXPECT_EQ(load("LONGTR~2.TRK"), "newcomer");
}

}  // namespace
}  // namespace dos_test
