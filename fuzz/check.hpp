#pragma once
// How a fuzz target says an invariant broke: what broke on standard error,
// then abort(), which the fuzzer and the corpus replay both report as a
// failure. Alone, so that a target of one small part links nothing else.

#include <string>

namespace fuzz {

[[noreturn]] void fail(const std::string& what);
inline void check(bool ok, const char* what) {
    if (!ok) {
        fail(what);
    }
}

}  // namespace fuzz
