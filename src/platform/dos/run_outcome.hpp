#pragma once
// How a run of the game ended, as the editor's INT 21h AH=4Dh gives it, and
// when it could not be run, why, in plain words for the user.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/dos/failure_words.hpp"

namespace platform::dos {

struct RunOutcome {
    std::int16_t code = -1;  // -1: not run
    std::string reason;      // set whenever code is -1
};

inline RunOutcome not_run(std::string reason) { return {-1, std::move(reason)}; }

// Why a game that the editor itself ended, being told to stop, gave nothing:
// no fault of the game's, and nothing the user needs telling afterwards.
// Why the game cannot run from the web page, and what to do instead.
inline constexpr std::string_view cannot_run_in_a_browser =
    "a web page cannot run the game: Download the track and play it under DOSBox, beside the game's files";
inline constexpr std::string_view ended_by_stop = "the editor was told to stop, so the game was ended";

// A host errno in the words the user reads.
inline std::string host_words(int error) { return std::string(plain_words(HostError{error, Refusal::none})); }

}  // namespace platform::dos
