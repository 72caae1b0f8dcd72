/*
 * Ends the process at once, after a message naming the broken invariant.
 */
#include "check.hpp"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void fail(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzz
