#include "platform/dos/private_directory.hpp"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace platform::dos {

std::optional<PrivateDirectory> PrivateDirectory::make(int& error) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/trkedit-run-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = errno;
        return std::nullopt;
    }
    return PrivateDirectory(pattern);
}

PrivateDirectory::~PrivateDirectory() {
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);  // links inside are removed, never followed
    }
}

}  // namespace platform::dos
