#include "app/headless/script_front_end.hpp"

namespace headless {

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
    const ScriptToken& token = tokens_[next_++];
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
