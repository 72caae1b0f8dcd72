// Opening files: which names reach which host files, the modes, and what DOS
// refuses to open.

#include <sys/stat.h>

#include <cerrno>
#include <set>

#include "host_dos_fixture.hpp"

namespace dos_test {
namespace {

using platform::FileHandle;
using platform::dos::HostDos;

struct NameCase {
    std::string_view name;
    // An optional, so that a refused name stays distinct from a file that opens and holds nothing.
    std::optional<std::string> content;  // empty: refused
    // Printed through PrintToString, which escapes bytes such as 01h and 82h that would be
    // unreadable in a failure report.
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.name)); }
};

class NamesReachFiles : public ::testing::TestWithParam<NameCase> {
protected:
    // The working directory "work" inside the test directory, so that a name
    // reaching out of it would find something.
    NamesReachFiles() {
        fs::create_directories(dir / "work" / "a");
        write_file(dir / "x", "outside");
        // Reachable through the link "below.trk" but not as "a/b", because a slash is refused in
        // the name itself.
        write_file(dir / "work" / "a" / "b", "below");
        write_file(dir / "work" / "default.trk", "default");
        // This file and "a b.trk" exist so that "A.B.trk" and "A B.trk" are refused by the name
        // rules and not merely for want of a file.
        write_file(dir / "work" / "a.b.trk", "dotted");
        write_file(dir / "work" / "a b.trk", "blank");
        write_file(dir / "work" / "caf\xC3\xA9.trk", "cafe");
        // Links: followed while they stay inside "work", refused when they leave.
        fs::create_symlink("default.trk", dir / "work" / "in.trk");
        // A relative target is resolved from the link's own directory, here "work". "below.trk"
        // goes down into "a" and stays inside, while "../x" climbs out.
        fs::create_symlink("a/b", dir / "work" / "below.trk");
        fs::create_symlink("../x", dir / "work" / "out.trk");
        fs::create_symlink(dir / "x", dir / "work" / "abs.trk");
        // Starts out inside but ends outside: "a", back to "work", up to the test directory, then
        // "x". Looking only at how the target begins would let it through.
        fs::create_symlink("a/../../x", dir / "work" / "esc.trk");
    }
    TempDir dir;
};

TEST_P(NamesReachFiles, OpenForReading) {
    HostDos dos(dir / "work");
    int critical = 0;
    // Counts the calls, which must stay at zero: a refused name is an ordinary failed open, not a
    // critical error.
    dos.install_critical_error_handler([&](const platform::CriticalError&) { return std::uint8_t(++critical); });

    const auto file = dos.open_file(bytes(GetParam().name), "rb");
    ASSERT_EQ(file.has_value(), GetParam().content.has_value());
    if (file) {
        std::array<std::uint8_t, 64> buffer{};
        // With records of one byte the result is a byte count, and 64 bytes hold the longest
        // content here, so one read takes the whole file.
        const std::size_t n = dos.read_file(*file, buffer, 1);
        EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n)), GetParam().content);
        EXPECT_EQ(dos.close_file(*file), 0);
    }
    EXPECT_EQ(critical, 0);
}

// Letter case and blank padding do not matter, and byte 82h matches the UTF-8 é of the host name.
// "DEFAULT" alone is refused because no extension is supplied for it, and "default\x01.trk"
// because the control code is not dropped to reach "default.trk".
INSTANTIATE_TEST_SUITE_P(Names, NamesReachFiles,
                         ::testing::Values(NameCase{"DEFAULT .trk", "default"}, NameCase{"default.TRK", "default"},
                                           NameCase{"caf\x82.trk", "cafe"}, NameCase{"CAF\x82.TRK", "cafe"},
                                           NameCase{"DEFAULT", std::nullopt}, NameCase{"../x", std::nullopt},
                                           NameCase{"a/b", std::nullopt}, NameCase{"A.B.trk", std::nullopt},
                                           NameCase{"A B.trk", std::nullopt}, NameCase{"A\x01.trk", std::nullopt},
                                           NameCase{"default\x01.trk", std::nullopt},
                                           NameCase{"IN.TRK", "default"}, NameCase{"BELOW.TRK", "below"},
                                           NameCase{"OUT.TRK", std::nullopt}, NameCase{"ABS.TRK", std::nullopt},
                                           NameCase{"ESC.TRK", std::nullopt}));

using OpenTest = HostDosTest;

TEST_F(OpenTest, WritingCreatesTheUpperCaseNameOrReplacesTheFileItMatches) {
    write_file(dir / "default.trk", "old");
    EXPECT_TRUE(save("new.trk", "1"));
    EXPECT_TRUE(save("caf\x82.trk", "2"));
    // Matches the existing lower-case file, which is replaced under its own spelling. The other
    // two names match nothing and are created in upper case.
    EXPECT_TRUE(save("DEFAULT .trk", "3"));
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"CAF\xC3\xA9.TRK", "NEW.TRK", "default.trk"}));
    EXPECT_EQ(read_file(dir / "default.trk"), "3");
}

TEST_F(OpenTest, OnlyReadAndWriteModes) {
    write_file(dir / "a.trk", "a");
    // The null needs its cast: without it the list would mix const char* with nullptr_t and its
    // element type could not be deduced.
    for (const char* mode : {"r", "w", "rb+", "wb+", "ab", "", static_cast<const char*>(nullptr)}) {
        EXPECT_FALSE(dos.open_file(bytes("A.TRK"), mode)) << (mode ? mode : "null");
        // "B.TRK" does not exist, so a mode wrongly taken for writing would leave a new file for
        // the directory listing below to show.
        EXPECT_FALSE(dos.open_file(bytes("B.TRK"), mode)) << (mode ? mode : "null");
    }
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"a.trk"});
}

TEST_F(OpenTest, MissingFileFailsWithoutCriticalError) {
    record_critical_errors();
    EXPECT_FALSE(dos.open_file(bytes("NONE.TRK"), "rb"));
    // The reason stays available through last_error, although the handler is not called.
    EXPECT_EQ(dos.last_error(), ENOENT);
    EXPECT_TRUE(reported.empty());
}

TEST_F(OpenTest, DirectoriesAndOtherNonFilesRefused) {
    fs::create_directory(dir / "dir.trk");
    // Opening a pipe normally waits for its other end. Nobody opens that here, so the refusal must
    // come without such a wait or the test would hang.
    ASSERT_EQ(::mkfifo((dir / "pipe.trk").c_str(), 0644), 0);
    for (const char* name : {"DIR.TRK", "PIPE.TRK"}) {
        for (const char* mode : {"rb", "wb"}) {
            EXPECT_FALSE(dos.open_file(bytes(name), mode)) << name << " " << mode;
        }
    }
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"dir.trk", "pipe.trk"}));
}

TEST_F(OpenTest, ReadOnlyFileRefusedForWriting) {
    write_file(dir / "locked.trk", "keep", fs::perms(0444));
    EXPECT_FALSE(dos.open_file(bytes("LOCKED.TRK"), "wb"));
    EXPECT_EQ(dos.last_error(), EACCES);
    // The refused save must leave the old content readable, and the listing after it shows that no
    // partial or temporary file stayed behind.
    EXPECT_EQ(load("LOCKED.TRK"), "keep");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"locked.trk"});
}

TEST_F(OpenTest, OnlyTracksAreWritten) {
    // A name cut short by a zero byte ("CITY" from the scenery field) or any
    // other kind of file is never created or replaced; reading is still open.
    write_file(dir / "city", "user's own file");
    write_file(dir / "zarvel.evf", "font");
    using namespace std::string_view_literals;
    // The sv suffix keeps the length of the literal with zero bytes. A plain C string would end at
    // "CITY" and never carry the ".trk" behind the zeros, which must not make the name count as a
    // track.
    for (const std::string_view name : {"CITY"sv, "CITY\0\0\0\0.trk"sv, "ZARVEL.EVF"sv, "NEW.TXT"sv}) {
        EXPECT_FALSE(dos.open_file(bytes(name), "wb")) << name;
    }
    EXPECT_EQ(read_file(dir / "city"), "user's own file");
    EXPECT_EQ(load("ZARVEL.EVF"), "font");
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"city", "zarvel.evf"}));
}

// Each refusal of the DOS services' own rules tells the user which rule it
// was, and touches nothing.
TEST_F(OpenTest, RefusalsSayWhyInPlainWords) {
    TempDir outside;
    write_file(outside / "victim.trk", "outside");
    fs::create_symlink(outside / "victim.trk", dir / "out.trk");
    // A dangling link to a file that does not exist yet, through the parent that both test
    // directories share. Following it for "wb" would create "new.trk" outside, so the target's
    // place must be checked even when nothing is there.
    fs::create_symlink(fs::path("..") / outside.path().filename() / "new.trk", dir / "dang.trk");
    write_file(dir / "notes.txt", "notes");
    // The link's name ends in ".trk" but its target's does not. Writing is judged by the target,
    // or "notes.txt" would be overwritten through it.
    fs::create_symlink("notes.txt", dir / "note.trk");
    write_file(dir / "locked.trk", "keep", fs::perms(0444));
    fs::create_directory(dir / "dir.trk");
    write_file(dir / "city", "user's own file");
    // Taken after the setup and compared after all cases, so a file created, removed or renamed by
    // any refusal shows up.
    const auto names = names_in(dir.path());

    using namespace std::string_view_literals;
    const struct {
        std::string_view name;
        const char* mode;
        std::string_view reason;
    } cases[] = {
        {"OUT.TRK", "rb", "link leads outside the directory"},
        {"OUT.TRK", "wb", "link leads outside the directory"},
        {"DANG.TRK", "rb", "link leads outside the directory"},
        {"DANG.TRK", "wb", "link leads outside the directory"},
        {"NOTE.TRK", "wb", "not a track file"},
        {"CITY\0\0\0\0.trk"sv, "wb", "not a track file"},
        {"LOCKED.TRK", "wb", "file is read-only"},
        {"DIR.TRK", "rb", "not a file"},
        {"DIR.TRK", "wb", "not a file"},
        {"NONE.TRK", "rb", "no such file"},
        {"A+B.TRK", "wb", "not a DOS file name"},
    };
    // Before the first failure there is no reason to report. From then on each failed open must
    // replace the one before it.
    EXPECT_EQ(dos.failure_reason(), "");
    for (const auto& c : cases) {
        EXPECT_FALSE(dos.open_file(bytes(c.name), c.mode)) << c.name << " " << c.mode;
        EXPECT_EQ(dos.failure_reason(), c.reason) << c.name << " " << c.mode;
    }
    EXPECT_EQ(names_in(dir.path()), names);
    // Still only the victim: neither writing through "OUT.TRK" nor through the dangling link made
    // anything outside.
    EXPECT_EQ(names_in(outside.path()), std::vector<std::string>{"victim.trk"});
    EXPECT_EQ(read_file(outside / "victim.trk"), "outside");
    EXPECT_EQ(read_file(dir / "notes.txt"), "notes");
}

// The host name the editor may show for what it opened: a link by its own
// name, and nothing for a name that opens nothing.
TEST_F(OpenTest, HostNamesOfLinksAndOfFilesThatAreNoTracks) {
    TempDir outside;
    write_file(outside / "victim.trk", "outside");
    write_file(dir / "my track.trk", "mine");
    write_file(dir / "notes.trkz", "notes");
    write_file(dir / "zarvel.evf", "font");
    fs::create_symlink("my track.trk", dir / "link.trk");
    fs::create_symlink(outside / "victim.trk", dir / "out.trk");

    const auto host_name = [&](std::string_view name) { return dos.host_name(bytes(name)); };
    // The blank keeps "my track.trk" from being a DOS name, so it is reached by an alias: the
    // blank dropped, the first six characters in upper case, then "~1".
    EXPECT_EQ(host_name("MYTRAC~1.TRK"), "my track.trk");
    // The link's own name, not "my track.trk", the file it leads to.
    EXPECT_EQ(host_name("LINK.TRK"), "link.trk");
    EXPECT_EQ(host_name("zarvel.evf"), "zarvel.evf");
    EXPECT_EQ(host_name("OUT.TRK"), std::nullopt);
    // "notes.trkz" has a four-letter extension, so it fits no DOS name, and not being a track it
    // gets no alias either. Cutting the extension to "TRK" would pass it off as a track.
    EXPECT_EQ(host_name("NOTES~1.TRK"), std::nullopt);  // the alias it was once given
    EXPECT_EQ(host_name("NOTES.TRK"), std::nullopt);
}

TEST_F(OpenTest, HandlesAreFewAndSmall) {
    write_file(dir / "a.trk", "a");
    std::set<std::uint16_t> values;
    std::vector<FileHandle> files;
    for (std::size_t i = 0; i < platform::dos::max_open_files; ++i) {
        const auto file = dos.open_file(bytes("A.TRK"), "rb");
        ASSERT_TRUE(file);
        files.push_back(*file);
        // A set drops duplicates, so equal sizes below prove that every handle is distinct
        // although all were opened on the same file.
        values.insert(file->value);
    }
    EXPECT_EQ(values.size(), files.size());
    EXPECT_LT(*values.rbegin(), 20);
    EXPECT_FALSE(dos.open_file(bytes("A.TRK"), "rb"));
    // One open beyond the limit fails with the code for too many open files, not with one that
    // blames the file.
    EXPECT_EQ(dos.last_error(), EMFILE);

    EXPECT_EQ(dos.close_file(files[3]), 0);
    EXPECT_EQ(dos.close_file(files[3]), EOF);  // closed already
    // Closing gave its place back, so exactly the open that failed above now succeeds. The second
    // close must not have upset this.
    EXPECT_TRUE(dos.open_file(bytes("A.TRK"), "rb"));
}

TEST_F(OpenTest, ReadsAndWritesCountWholeRecords) {
    write_file(dir / "ten.trk", "0123456789");
    const auto in = dos.open_file(bytes("TEN.TRK"), "rb");
    const auto out = dos.open_file(bytes("OUT.TRK"), "wb");
    ASSERT_TRUE(in && out);

    std::array<std::uint8_t, 12> buffer{};
    // Ten bytes make two whole records of 4, and the count returned is in records, not bytes.
    EXPECT_EQ(dos.read_file(*in, buffer, 4), 2u);  // the last two bytes are no record
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 8), "01234567");
    EXPECT_EQ(dos.read_file(*in, buffer, 4), 0u);

    // Seven bytes hold two records of 3. The "g" left over is not written, which is why the file
    // ends as "abcdef".
    EXPECT_EQ(dos.write_file(*out, bytes("abcdefg"), 3), 2u);
    // Each stream only the way it was opened.
    EXPECT_EQ(dos.write_file(*in, bytes("abc"), 1), 0u);
    // The wrong direction transfers nothing and returns 0. Both streams still close with 0
    // afterwards, and the "abc" sent to the reading one turns up nowhere in the output.
    EXPECT_EQ(dos.read_file(*out, buffer, 1), 0u);

    EXPECT_EQ(dos.close_file(*in), 0);
    EXPECT_EQ(dos.close_file(*out), 0);
    EXPECT_EQ(read_file(dir / "OUT.TRK"), "abcdef");
}

}  // namespace
}  // namespace dos_test
