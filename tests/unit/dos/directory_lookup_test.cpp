// A name looked up by its spellings, with no index at hand, gives what the
// listing's index gives for the same directory: the same entry of the same
// kind, the same DOS name of every host name, the same file for a name typed
// on a command line; and where the spellings cannot tell, they say so and
// the index answers.

#include "platform/dos/directory_lookup.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host_dos_fixture.hpp"
#include "platform/dos/directory_index.hpp"
#include "platform/dos/directory_spellings.hpp"
#include "platform/dos/unique_fd.hpp"

namespace dos_test {
namespace {

using platform::dos::DirectoryEntry;
using platform::dos::DirectoryLookup;
using platform::dos::DosName;

enum class Kind { file, directory, link, hard_link };

struct Made {
    std::string host;
    Kind kind = Kind::file;
    std::string target;  // of a link, from the directory
};

Made file(std::string host) { return {std::move(host), Kind::file, {}}; }
Made folder(std::string host) { return {std::move(host), Kind::directory, {}}; }
Made link(std::string host, std::string target) { return {std::move(host), Kind::link, std::move(target)}; }
Made hard_link(std::string host, std::string target) { return {std::move(host), Kind::hard_link, std::move(target)}; }

struct Directory {
    const char* what;
    std::vector<Made> entries;
    bool spellings_tell = true;  // whether T0000005.TRK is settled by its spellings
};

const std::vector<Directory> directories = {
    {"upper case only", {file("T0000005.TRK")}},
    {"lower case only", {file("t0000005.trk")}},
    {"a mixed twin beside the lower case", {file("t0000005.trk"), file("T0000005.trk")}},
    {"all three", {file("t0000005.trk"), file("T0000005.TRK"), file("T0000005.trk")}},
    {"a directory named like the track", {folder("T0000005.TRK"), file("t0000005.trk")}},
    {"links inside, outside and to nothing",
     {file("t0000005.trk"), link("T0000005.TRK", "t0000005.trk"), link("out.trk", "../outside.trk"),
      link("GONE.TRK", "nothing.trk")}},
    {"beyond ASCII, \"~\" and long names",
     {file("caf\xC3\xA9.trk"), file("t0000~1.trk"), file("t0000005 long.trk"), file("T0000005.trk"),
      file("t0000005.TRK")}},
    // What a file system that ignores case shows: one file under every spelling.
    {"one file under two spellings", {file("t0000005.trk"), hard_link("T0000005.TRK", "t0000005.trk")}, false},
};

void PrintTo(const Directory& directory, std::ostream* out) { *out << directory.what; }

// What is asked of every directory: the track, its neighbour no file has,
// the other entries' names, aliases, a name beyond ASCII.
const std::vector<std::string> asked = {"T0000005.TRK", "T0000006.TRK", "OUT.TRK",     "GONE.TRK",
                                        "T0000~1.TRK",  "T0000~2.TRK",  "CAF\x82.TRK", "T0000005"};

DosName dos_name(const std::string& text) { return *platform::dos::parse_dos_name(bytes(text)); }

void set_time(const fs::path& dir, long seconds_from_now) {
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec += seconds_from_now;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.c_str(), times, 0), 0);
}

std::string shown(const std::optional<DirectoryEntry>& entry) {
    if (!entry) {
        return "none";
    }
    return entry->host_name + " " + std::to_string(static_cast<int>(entry->kind)) + " " + entry->dos_name.text();
}

std::string folded(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; });
    return text;
}

class SpelledLookup : public testing::TestWithParam<Directory> {
protected:
    SpelledLookup() {
        write_file(top / "outside.trk", "outside");
        fs::create_directory(dir);
        for (const Made& made : GetParam().entries) {
            switch (made.kind) {
                case Kind::file:
                    write_file(dir / made.host, made.host);
                    break;
                case Kind::directory:
                    fs::create_directory(dir / made.host);
                    break;
                case Kind::link:
                    fs::create_symlink(made.target, dir / made.host);
                    break;
                case Kind::hard_link:
                    fs::create_hard_link(dir / made.target, dir / made.host);
                    break;
            }
        }
        fd = platform::dos::UniqueFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // The listing's answers first, from an index the clock trusts; then
        // the directory's time ahead of the clock, so that no index read
        // now is ever at hand again and the spellings are what answers.
        set_time(dir, -3600);
        const auto read = platform::dos::fresh_index(fd.get(), nullptr);
        EXPECT_TRUE(read && !(*read)->stale(fd.get()));
        index = *read;
        set_time(dir, 3600);
    }

    TempDir top;
    fs::path dir = top.path() / "tracks";
    platform::dos::UniqueFd fd;
    std::shared_ptr<const platform::dos::DirectoryIndex> index;
};

TEST_P(SpelledLookup, GivesWhatTheListingGives) {
    const Directory& directory = GetParam();
    for (const std::string& text : asked) {
        const DosName name = dos_name(text);
        const std::string listed = shown(index->find(fd.get(), name));
        const auto settled = platform::dos::entry_by_spelling(fd.get(), name, 4096);
        const bool tells = platform::dos::spelling_count(name) && (text != "T0000005.TRK" || directory.spellings_tell);
        EXPECT_EQ(settled.has_value(), tells) << directory.what << ": " << text;
        if (settled) {
            EXPECT_EQ(shown(*settled), listed) << directory.what << ": " << text;
        }
        DirectoryLookup lookup(4096);
        const auto found = lookup.find(fd.get(), name);
        ASSERT_TRUE(found) << text;
        EXPECT_EQ(shown(*found), listed) << directory.what << ": " << text;
    }
    for (const Made& made : directory.entries) {
        DirectoryLookup lookup(4096);
        const auto name = lookup.dos_name_of(fd.get(), made.host);
        const auto listed = index->dos_name_of(fd.get(), made.host);
        ASSERT_TRUE(name) << made.host;
        EXPECT_EQ(name->has_value() ? (*name)->text() : "none", listed ? listed->text() : "none")
            << directory.what << ": " << made.host;
        const auto host = lookup.find_host(fd.get(), folded(made.host));
        ASSERT_TRUE(host) << made.host;
        EXPECT_EQ(shown(*host), shown(index->find_host(fd.get(), folded(made.host))))
            << directory.what << ": " << made.host;
    }
}

INSTANTIATE_TEST_SUITE_P(Directories, SpelledLookup, testing::ValuesIn(directories));

TEST(Spellings, ComeInHostNameOrderFromUpperCaseToLowerCase) {
    const DosName name{"A1B", "C"};
    ASSERT_EQ(platform::dos::spelling_count(name), 8u);
    std::vector<std::string> spellings;
    for (std::size_t i = 0; i < 8; ++i) {
        spellings.push_back(platform::dos::spelling(name, i));
    }
    EXPECT_EQ(spellings.front(), "A1B.C");
    EXPECT_EQ(spellings.back(), "a1b.c");
    EXPECT_TRUE(std::is_sorted(spellings.begin(), spellings.end()));
    EXPECT_EQ(std::adjacent_find(spellings.begin(), spellings.end()), spellings.end());
    EXPECT_EQ(platform::dos::spelling_count(DosName{"12345678", "9"}), 1u);
    EXPECT_EQ(platform::dos::spelling_count(DosName{"A~1", "TRK"}), std::nullopt);
    EXPECT_EQ(platform::dos::spelling_count(DosName{"CAF\x82", "TRK"}), std::nullopt);
}

TEST(Spellings, MoreThanAskedForLeaveTheNameToTheIndex) {
    TempDir dir;
    write_file(dir / "t0000005.trk", "");
    const platform::dos::UniqueFd fd(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    EXPECT_FALSE(platform::dos::entry_by_spelling(fd.get(), dos_name("T0000005.TRK"), 15));
    const auto settled = platform::dos::entry_by_spelling(fd.get(), dos_name("T0000005.TRK"), 16);
    ASSERT_TRUE(settled && *settled);
    EXPECT_EQ((*settled)->host_name, "t0000005.trk");
}

// Spellings cost what a reading is worth at most: past that the directory
// is read once, and its index answers what follows. A name the spellings
// settled is not spelled again while the directory stays as it was.
TEST(Spellings, AsManyAsAReadingIsWorthThenTheReading) {
    TempDir dir;
    write_file(dir / "t0000005.trk", "");
    set_time(dir.path(), -3600);
    const platform::dos::UniqueFd fd(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st {};
    ASSERT_EQ(::fstat(fd.get(), &st), 0);
    DirectoryLookup lookup(32);  // two names of 16 spellings
    for (const char* name : {"T0000005.TRK", "T0000006.TRK", "T0000005.TRK", "T0000006.TRK"}) {
        ASSERT_TRUE(lookup.find(fd.get(), dos_name(name)));
        EXPECT_FALSE(platform::dos::unchanged_index(st, nullptr)) << "read for " << name;
    }
    const auto found = lookup.find(fd.get(), dos_name("T0000007.TRK"));
    ASSERT_TRUE(found);
    EXPECT_FALSE(*found);
    EXPECT_TRUE(platform::dos::unchanged_index(st, nullptr));
}

// A settled name's spelling is looked at again each time: a link's target
// can go without its directory changing.
TEST(Spellings, ASettledLinkIsLookedAtAgain) {
    TempDir dir;
    fs::create_directory(dir / "sub");
    write_file(dir / "sub" / "x.trk", "");
    fs::create_symlink("sub/x.trk", dir / "t0000005.trk");
    set_time(dir.path(), -3600);
    const platform::dos::UniqueFd fd(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DirectoryLookup lookup(64);
    const auto before = lookup.find(fd.get(), dos_name("T0000005.TRK"));
    ASSERT_TRUE(before && *before);
    EXPECT_EQ((*before)->kind, platform::dos::EntryKind::file);
    fs::remove(dir / "sub" / "x.trk");
    const auto after = lookup.find(fd.get(), dos_name("T0000005.TRK"));
    ASSERT_TRUE(after && *after);
    EXPECT_EQ((*after)->kind, platform::dos::EntryKind::missing);
}

}  // namespace
}  // namespace dos_test
