// HostDos's running of the game: INT 21h AH=4Bh and AH=4Dh.
#include <cerrno>
#include <cstdlib>

#include "platform/dos/failure_words.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/dos/program_runner.hpp"

namespace platform::dos {

// INT 21h AH=4Bh, then AH=4Dh: run the game and take its return code.
std::int16_t HostDos::run_program(const char* program) {
#ifdef __EMSCRIPTEN__
    // A web page starts no program of the host's, nor DOSBox.
    static_cast<void>(program);
    last_failure_ = {ENOSYS, Refusal::none};
    reason_ = run_failure_ = std::string(cannot_run_in_a_browser);
    return -1;
#endif
    RunOutcome outcome;
    if (program == nullptr || !dir_) {
        last_failure_ = {program == nullptr ? EINVAL : dir_error_, Refusal::none};
        outcome = not_run(std::string(plain_words(last_failure_)));
    } else if (const auto path = find_program(dir_.get(), program, std::getenv("PATH"))) {
        outcome = run_found_program(dir_.get(), *path, program, front_end_, stop_hook_);
        if (outcome.code < 0) {
            last_failure_ = {ENOEXEC, Refusal::none};
        }
    } else {
        last_failure_ = {ENOENT, Refusal::none};
        outcome = not_run(std::string(program) + " is neither in this directory nor along PATH");
    }
    if (outcome.code >= 0) {
        run_failure_.clear();
        return outcome.code;
    }
    reason_ = outcome.reason;
    run_failure_ = outcome.reason;
    return -1;
}

}  // namespace platform::dos
