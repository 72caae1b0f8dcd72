#include "app/headless/script_front_end.hpp"

#include <memory>
#include <utility>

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

void ScriptFrontEnd::pump(bool) {
    ++polls_in_pass_;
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
