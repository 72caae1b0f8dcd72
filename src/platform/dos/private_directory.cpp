#include "platform/dos/private_directory.hpp"

#include <cstdlib>
#include <string>
#include <system_error>

namespace platform::dos {

HostResult<PrivateDirectory> PrivateDirectory::make() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/trkedit-run-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        return errno_error();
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
