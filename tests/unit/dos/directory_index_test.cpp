// The index names the directory exactly as the whole directory's naming
// does, while it keeps only the names no spelling finds: tried on
// directories the clock trusts, so the kept index is what answers, through
// every page of a search, and read again once the directory changed.

#include "platform/dos/directory_index.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host_dos_fixture.hpp"
#include "platform/dos/track_name.hpp"
#include "platform/dos/unique_fd.hpp"

namespace dos_test {
namespace {

using platform::dos::DirectoryEntry;
using platform::dos::DosName;
using platform::dos::EntryKind;

// The directory's last change an hour ago: an index read now is trusted.
void age(const fs::path& dir) {
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.c_str(), times, 0), 0);
}

// host name -> DOS name, as the whole directory's naming gives them; a
// hidden name is not read.
std::map<std::string, std::string> reference(const std::vector<std::string>& hosts) {
    std::vector<DirectoryEntry> entries;
    for (const auto& host : hosts) {
        if (host.front() != '.') {
            entries.push_back({host, EntryKind::file, {}});
        }
    }
    platform::dos::assign_dos_names(entries);
    std::map<std::string, std::string> names;
    for (const auto& e : entries) {
        names[e.host_name] = e.dos_name.text();
    }
    return names;
}

DosName dos_name(const std::string& text) { return *platform::dos::parse_dos_name(bytes(text)); }

TEST(DirectoryIndex, NamesEveryEntryAsTheWholeDirectoryDoes) {
    const std::vector<std::vector<std::string>> directories = {
        {"alpha.trk", "BETA.TRK", "gamma", "DELTA"},
        {"Mixed.Trk", "caf\xC3\xA9.trk", "a~1.trk", "long track name.trk", "longtrackname.trk"},
        // Case twins, plain and not, the winner of each spelled in either case or neither.
        {"a.trk", "A.TRK", "b.trk", "B.trk", "c.TRK", "C.trk", "c.trk", "notes.txt", "NOTES.TXT"},
        {"twin.trk", "Twin.trk", "TWIN.TRK", "twin~1.trk", "twinning one.trk"},
        // Names a plain spelling must not find: an alias, a hidden file, a name that does not fit.
        {"ALPHAB~1.TRK", "alphabetical.trk", ".hidden.trk", "a.b.trk", "x.trkz"},
    };
    for (const auto& hosts : directories) {
        TempDir dir;
        for (const auto& host : hosts) {
            write_file(dir / host, host);
        }
        age(dir.path());
        const platform::dos::UniqueFd fd(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        const auto index = platform::dos::fresh_index(fd.get(), nullptr);
        ASSERT_TRUE(index);
        ASSERT_FALSE((*index)->stale(fd.get())) << hosts.front();
        const auto names = reference(hosts);
        for (const auto& [host, dos] : names) {
            const auto entry = (*index)->find(fd.get(), dos_name(dos));
            ASSERT_TRUE(entry) << dos;
            EXPECT_EQ(entry->host_name, host) << dos;
            const auto named = (*index)->dos_name_of(fd.get(), host);
            EXPECT_EQ(named ? named->text() : "", dos) << host;
        }
        for (const auto& host : hosts) {
            if (!names.contains(host)) {
                EXPECT_FALSE((*index)->dos_name_of(fd.get(), host)) << host;
            }
        }
        EXPECT_FALSE((*index)->find(fd.get(), dos_name("NOWHERE.TRK")));
        EXPECT_FALSE((*index)->find(fd.get(), dos_name("A~9.TRK")));
    }
}

class IndexedSearch : public HostDosTest {
protected:
    std::vector<std::string> search() {
        std::vector<std::string> found;
        platform::SearchRecord record;
        for (int result = dos.find_first("*.TRK", 0, record); result == 0; result = dos.find_next(record)) {
            found.emplace_back(reinterpret_cast<const char*>(record.name.data()));
        }
        return found;
    }
};

// More tracks than a page, with twins and aliases among them: every page
// follows on from the last, none lost or twice.
TEST_F(IndexedSearch, PagesThroughADirectoryLargerThanAPage) {
    std::vector<std::string> hosts;
    for (int i = 0; i < 300; ++i) {
        hosts.push_back("t" + std::to_string(1000 + i) + ".trk");
    }
    for (const char* odd : {"T1005.trk", "T1200.TRK", "t1 long name.trk", "T1~1.TRK", "z.trk", "Z.TRK", "0.trk"}) {
        hosts.emplace_back(odd);
    }
    for (const auto& host : hosts) {
        write_file(dir / host, host);
    }
    age(dir.path());
    std::vector<std::string> expected;
    for (const auto& [host, dos_text] : reference(hosts)) {
        expected.push_back(dos_text);
    }
    std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        return dos_name(a) < dos_name(b);
    });
    const auto found = search();
    EXPECT_EQ(found, expected);
    for (const auto& [host, dos_text] : reference(hosts)) {
        EXPECT_EQ(load(dos_text), host) << dos_text;
    }
}

// A twin that appears after the index was read is seen: the directory's
// time moved on, and the new spelling, first in host order, takes the name.
TEST_F(IndexedSearch, ReadAgainOnceTheDirectoryChanged) {
    write_file(dir / "alpha.trk", "lower");
    age(dir.path());
    EXPECT_EQ(load("ALPHA.TRK"), "lower");
    write_file(dir / "Alpha.trk", "mixed");
    EXPECT_EQ(load("ALPHA.TRK"), "mixed");
    EXPECT_EQ(load("ALPHA~1.TRK"), "lower");
    EXPECT_EQ(search(), (std::vector<std::string>{"ALPHA.TRK", "ALPHA~1.TRK"}));
}

}  // namespace
}  // namespace dos_test
