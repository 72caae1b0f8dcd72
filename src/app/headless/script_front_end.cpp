#include "app/headless/script_front_end.hpp"

#include <poll.h>

#include <array>
#include <memory>
#include <utility>

#include "platform/host/signal_hub.hpp"

namespace headless {

ScriptFrontEnd::ScriptFrontEnd(platform::pc::Pc& pc, TokenSource source)
    : pc_(pc), source_(std::move(source)), coming_(source_()) {}

ScriptFrontEnd::ScriptFrontEnd(platform::pc::Pc& pc, std::vector<ScriptToken> tokens)
    : ScriptFrontEnd(pc, [tokens = std::make_shared<const std::vector<ScriptToken>>(std::move(tokens)),
                          next = std::size_t{0}]() mutable -> std::optional<ScriptToken> {
          if (next >= tokens->size()) {
              return std::nullopt;
          }
          return (*tokens)[next++];
      }) {}

bool ScriptFrontEnd::stop_came() const { return stop_watched_ && platform::host::stop_signal_taken() != 0; }

std::optional<platform::ProgramWait> ScriptFrontEnd::wait_for_program(int wake_fd, platform::ProgramScreen) {
    if (!stop_watched_) {
        return std::nullopt;  // the caller waits for the program alone
    }
    // Any signal wakes the hub; the game's wait looks whether it ended.
    const int hub = platform::host::signal_wake_fd();
    if (!stop_came()) {
        std::array<struct pollfd, 2> fds{{{wake_fd, POLLIN, 0}, {hub != wake_fd ? hub : -1, POLLIN, 0}}};
        ::poll(fds.data(), fds.size(), -1);
    }
    if (stop_came()) {
        pc_.switch_off();
        return platform::ProgramWait::stop_requested;
    }
    return platform::ProgramWait::woken;
}

void ScriptFrontEnd::pump(bool) {
    ++polls_in_pass_;
    if (stop_came()) {
        pc_.switch_off();
        return;
    }
    if (used_up()) {
        // Nothing more will come. A held button still acts until released,
        // unless the reader is waiting within its pass for the key after a
        // count: that key will never come.
        if (!holding() || polls_in_pass_ > 1) {
            pc_.switch_off();
        }
        return;
    }
    const ScriptToken token = *coming_;
    coming_ = source_();
    switch (token.kind) {
    case ScriptToken::Kind::key:
        pc_.push_key(token.code);
        break;
    case ScriptToken::Kind::idle:
        break;  // this poll finds nothing waiting
    case ScriptToken::Kind::mouse:
        pc_.mouse().move_to(token.x, token.y);
        pc_.mouse().set_buttons(token.buttons);
        held_passes_ = token.passes;
        break;
    }
}

void ScriptFrontEnd::pass_read_keyboard() {
    if (held_passes_ > 0 && --held_passes_ == 0) {
        pc_.mouse().set_buttons(0);
    }
}

}  // namespace headless
