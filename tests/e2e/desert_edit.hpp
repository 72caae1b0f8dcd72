#pragma once
// The edit the tests that stop, hang up or end the editor make first, so
// that the track in memory differs from its file: desert.trk, once loaded,
// with the palette's ┐ picked with the right button and placed on (12, 14).

#include <gtest/gtest.h>

#include "terminal_keys.hpp"
#include "vterm_harness.hpp"

namespace e2e {

inline void edit_desert(VtermSession& t) {
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    t.send(keys::click(2, 33, 9, false) + keys::click(2, 33, 9, true) + keys::click(0, 12, 14, false) +
           keys::click(0, 12, 14, true));
    ASSERT_TRUE(t.wait_until([&] { return t.cell(14, 12).text == "┐"; })) << t.screen_text();
}

}  // namespace e2e
