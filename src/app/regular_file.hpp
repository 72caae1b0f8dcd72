#pragma once
// A host file read as the editor reads its own files: only a regular file,
// and only as much of it as is used, so a FIFO, a device or a huge file
// named as a track or a font can neither hang nor swamp a program.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct RegularFile {
    std::vector<std::uint8_t> bytes;  // the first `limit` bytes at most
    std::uintmax_t size = 0;          // the whole file's
    std::string error;                // empty when it was read
};

RegularFile read_regular_file(const std::filesystem::path& path, std::size_t limit);

}  // namespace app
