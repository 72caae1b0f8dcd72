#pragma once
// The keyboard and mouse of a scripted run. Like a person typing, it hands
// over the next token only when the editor finds its keyboard empty; a mouse
// token holds its buttons for a number of passes that read the keyboard.
// The tokens come from a source one at a time, as they are handed over.

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "app/headless/script.hpp"
#include "platform/front_end.hpp"
#include "platform/pc/pc.hpp"

namespace headless {

class ScriptFrontEnd final : public platform::FrontEnd {
public:
    // The next token, or nothing when the script is used up.
    using TokenSource = std::function<std::optional<ScriptToken>()>;

    ScriptFrontEnd(platform::pc::Pc& pc, TokenSource source);
    ScriptFrontEnd(platform::pc::Pc& pc, std::vector<ScriptToken> tokens);

    void pump(bool wait) override;
    void suspend() override {}
    void resume() override {}
    bool shows_guide() const override { return false; }  // the dump shows the page alone
    // While the game runs, sleeps until it may have ended or a stop signal
    // came; then the game is ended and the run too.
    std::optional<platform::ProgramWait> wait_for_program(int wake_fd, platform::ProgramScreen screen) override;

    // From now on a stop signal (platform/host's) ends the run; until then
    // nothing stops it but the script's end.
    void watch_stop() { stop_watched_ = true; }

    bool used_up() const { return !coming_; }
    bool holding() const { return held_passes_ > 0; }
    // Before each pass of the main loop, and after each pass that read the keyboard.
    void pass_starts() { polls_in_pass_ = 0; }
    void pass_read_keyboard();

private:
    platform::pc::Pc& pc_;
    TokenSource source_;
    std::optional<ScriptToken> coming_;  // the token the next pump hands over
    int held_passes_ = 0;
    int polls_in_pass_ = 0;
    bool stop_watched_ = false;

    bool stop_came() const;
};

}  // namespace headless
