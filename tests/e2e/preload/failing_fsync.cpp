// Loaded into trkedit by the end-to-end tests alone (LD_PRELOAD), never
// built into a program: the editor fails inside a save, where its own code
// would call fsync, as TRKEDIT_TEST_FSYNC says: "abort" calls abort(),
// "fault" writes through a null pointer. Anything else syncs as usual.

#include <cstdlib>
#include <cstring>

#include <unistd.h>

extern "C" int fsync(int fd) {
    const char* how = std::getenv("TRKEDIT_TEST_FSYNC");
    if (how != nullptr && std::strcmp(how, "abort") == 0) {
        std::abort();
    }
    if (how != nullptr && std::strcmp(how, "fault") == 0) {
        *static_cast<volatile int*>(nullptr) = 1;
    }
    return fdatasync(fd);
}
