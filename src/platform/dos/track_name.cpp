#include "platform/dos/track_name.hpp"

#include <cstddef>

namespace platform::dos {

bool is_track_name(std::string_view host_name) {
    constexpr std::string_view extension = "trk";
    const auto dot = host_name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || host_name.size() - dot - 1 != extension.size()) {
        return false;
    }
    for (std::size_t i = 0; i < extension.size(); ++i) {
        // ASCII case only: a host name is UTF-8, and "trk" is plain ASCII.
        const char c = host_name[dot + 1 + i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != extension[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace platform::dos
