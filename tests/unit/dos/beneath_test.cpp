// Paths of the working directory opened so that no step leaves it: the
// kernel's resolution and the walk used where the kernel has none must give
// the same answer for every path, links and ".." included.

#include "platform/dos/beneath.hpp"

#include <fcntl.h>

#include <cerrno>
#include <variant>

#include "host_dos_fixture.hpp"

namespace dos_test {
namespace {

using Opener = platform::dos::HostResult<platform::dos::UniqueFd> (*)(int, const std::string&, int);

struct PathCase {
    const char* path;
    std::variant<std::string, int> reaches;  // the file's content, or the errno
};

// base/x                     outside the working directory
// base/work/file             "inside"
// base/work/sub/file         "below"
// base/work/sub/up -> ..     back to work
// base/work/in -> file, chain -> in, tosub -> sub/file, back -> sub/../file
// base/work/out -> ../x, abs -> base/x, up -> .., escape -> sub/up/../x
// base/work/dangling -> none, loop -> loop, empty_dir/
const PathCase cases[] = {
    {"file", "inside"},
    {"sub/file", "below"},
    {"sub/../file", "inside"},
    {"./sub/./file", "below"},
    {"in", "inside"},
    {"chain", "inside"},
    {"tosub", "below"},
    {"back", "inside"},
    {"sub/up/file", "inside"},
    {"sub/up/sub/up/in", "inside"},
    {"../x", EXDEV},
    {"sub/../../x", EXDEV},
    {"out", EXDEV},
    {"abs", EXDEV},
    {"up/x", EXDEV},
    {"escape", EXDEV},
    {"sub/up/up/work/file", EXDEV},
    {"missing", ENOENT},
    {"dangling", ENOENT},
    {"loop", ELOOP},
    {"file/", ENOTDIR},
    {"file/x", ENOTDIR},
};

// Each test once with the kernel's resolution (or the walk where the kernel
// has none), once with the walk.
class OpenBeneath : public ::testing::TestWithParam<bool> {
protected:
    OpenBeneath() {
        const fs::path work = base.path() / "work";
        fs::create_directories(work / "sub");
        fs::create_directory(work / "empty_dir");
        write_file(base / "x", "outside");
        write_file(work / "file", "inside");
        write_file(work / "sub" / "file", "below");
        fs::create_symlink("..", work / "sub" / "up");
        fs::create_symlink("file", work / "in");
        fs::create_symlink("in", work / "chain");
        fs::create_symlink("sub/file", work / "tosub");
        fs::create_symlink("sub/../file", work / "back");
        fs::create_symlink("../x", work / "out");
        fs::create_symlink(base / "x", work / "abs");
        fs::create_symlink("..", work / "up");
        fs::create_symlink("sub/up/../x", work / "escape");
        fs::create_symlink("none", work / "dangling");
        fs::create_symlink("loop", work / "loop");
        work_fd = platform::dos::UniqueFd(::open(work.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }

    Opener open() const { return GetParam() ? &platform::dos::open_beneath_by_walk : &platform::dos::open_beneath; }

    TempDir base;
    platform::dos::UniqueFd work_fd;
};

TEST_P(OpenBeneath, ReachesOnlyWhatLiesInside) {
    for (const PathCase& c : cases) {
        const auto opened = open()(work_fd.get(), c.path, O_RDONLY);
        if (const auto* content = std::get_if<std::string>(&c.reaches)) {
            ASSERT_TRUE(opened) << c.path << ": errno " << opened.error().number;
            std::array<char, 64> buffer{};
            const ssize_t n = ::read(opened->get(), buffer.data(), buffer.size());
            EXPECT_EQ(std::string(buffer.data(), static_cast<std::size_t>(std::max<ssize_t>(n, 0))), *content)
                << c.path;
        } else {
            EXPECT_FALSE(opened) << c.path;
            EXPECT_EQ(opened ? 0 : opened.error().number, std::get<int>(c.reaches)) << c.path;
        }
    }
}

// The directory itself, through "." or a link to it, opens as a directory.
TEST_P(OpenBeneath, DirectoriesOpenOnlyWhereAsked) {
    for (const char* path : {".", "sub/up", "sub/..", "empty_dir/", "sub/up/"}) {
        EXPECT_TRUE(open()(work_fd.get(), path, O_RDONLY | O_DIRECTORY)) << path;
    }
    EXPECT_FALSE(open()(work_fd.get(), "file", O_RDONLY | O_DIRECTORY));
    EXPECT_FALSE(open()(work_fd.get(), "", O_RDONLY));
}

INSTANTIATE_TEST_SUITE_P(Resolvers, OpenBeneath, ::testing::Bool(),
                         [](const auto& param_info) { return std::string(param_info.param ? "walk" : "kernel"); });

}  // namespace
}  // namespace dos_test
