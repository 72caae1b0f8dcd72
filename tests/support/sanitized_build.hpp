#pragma once
// How this build's programs end when they fail: under AddressSanitizer its
// own handler reports a SIGSEGV or SIGBUS and ends the program its way, not
// by that signal.

namespace test_support {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool faults_end_by_signal = false;
#else
inline constexpr bool faults_end_by_signal = true;
#endif

}  // namespace test_support
