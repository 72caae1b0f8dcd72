#pragma once
// A host call that a signal interrupted (EINTR) is simply made again: the
// editor's own signals (a resize, Ctrl-Z) must never fail a file operation.

#include <cerrno>

namespace platform::dos {

template <typename Call>
auto retry_interrupted(Call call) {
    auto result = call();
    while (result < 0 && errno == EINTR) {
        result = call();
    }
    return result;
}

}  // namespace platform::dos
