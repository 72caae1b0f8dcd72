// The window front-end, headless (SDL's dummy video driver): SDL events in,
// PC codes and mouse driver state out, the editor placing a piece.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/dos/host_dos.hpp"
#include "platform/guide_state.hpp"
#include "platform/pc/pc.hpp"
#include "platform/pc_keys.hpp"
#include "platform/window/window_front_end.hpp"
#include "core/editor.hpp"
#include "shell/main_loop.hpp"
#include "track/panel_table.hpp"
#include "window_support.hpp"

namespace {

using namespace window_test;
namespace pcns = platform::pc;
namespace win = platform::window;

class WindowRun : public testing::Test {
protected:
    static void SetUpTestSuite() { ::setenv("SDL_VIDEODRIVER", "dummy", 1); }

    void SetUp() override {
        ASSERT_TRUE(window.is_open()) << window.error();
        pc.attach(&window);
        dos.set_front_end(&window);
        pc.log().enabled = true;
    }

    // The window point at the middle of page cell (column, row).
    SDL_Point point_of(int column, int row) const {
        const win::Rect s = window.screen();
        const pcns::AdapterView view = pc.view();
        const int lines = view.scan_lines;
        return {s.x + (column * 16 + 8) * s.w / 640, s.y + (row * lines + lines / 2) * s.h / view.vertical_lines};
    }

    static void push_button(Uint32 type, SDL_Point at, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = at.x;
        e.button.y = at.y;
        SDL_PushEvent(&e);
    }
    static void push_motion(SDL_Point to) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = to.x;
        e.motion.y = to.y;
        SDL_PushEvent(&e);
    }
    static void push_click(SDL_Point at) {
        push_button(SDL_MOUSEBUTTONDOWN, at);
        push_button(SDL_MOUSEBUTTONUP, at);
    }
    static void push_key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    static void push_text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        SDL_PushEvent(&e);
    }
    static void push_quit() {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }

    // The keys the editor read, in order.
    std::vector<std::uint16_t> keys_read() const {
        std::vector<std::uint16_t> codes;
        for (const auto& entry : pc.log().entries()) {
            if (entry.kind == pcns::LogKind::int16 && entry.a == 0x0000) {
                codes.push_back(entry.b);
            }
        }
        return codes;
    }

    TempDir dir;
    pcns::Pc pc{pcns::vga_profile, true};
    win::WindowFrontEnd window{pc, win::GlyphSource(), win::WindowOptions{1, "test"}};
    platform::dos::HostDos dos{dir.path()};
};

TEST_F(WindowRun, KeysAndTextBecomeBiosCodes) {
    push_key(SDLK_RETURN);
    push_key(SDLK_RETURN, KMOD_LCTRL);
    push_key(SDLK_j, KMOD_LCTRL);
    push_key(SDLK_x, KMOD_LALT);
    push_text("x");  // the text SDL sends after Alt-X is not typed
    push_key(SDLK_F10);
    push_key(SDLK_a);
    push_text("a");
    push_text("\xC3\xA9");  // e acute, CP437 82h
    push_key(SDLK_LEFT);
    window.pump(false);
    std::vector<std::uint16_t> got;
    while (pc.key_waiting()) {
        got.push_back(pc.read_key());
    }
    namespace keys = platform::keys;
    EXPECT_EQ(got, (std::vector<std::uint16_t>{keys::enter, keys::ctrl_enter, keys::ctrl_j, keys::alt('X'),
                                               keys::function(10), keys::key_for_character('a'),
                                               keys::key_for_character(0x82), keys::left}));
}

TEST_F(WindowRun, AClickIsDownForOnePumpAtTheCellsDriverCoordinates) {
    pc.set_video_mode(1);
    push_click(point_of(7, 3));
    window.pump(false);
    const platform::MouseState down = pc.mouse().state();
    EXPECT_EQ(down.buttons, 1);
    EXPECT_EQ(down.x / 16, 7);
    EXPECT_EQ(down.y / 8, 3);
    window.pump(false);
    EXPECT_EQ(pc.mouse().state().buttons, 0);
    push_button(SDL_MOUSEBUTTONDOWN, point_of(1, 1), SDL_BUTTON_RIGHT);
    window.pump(false);
    EXPECT_EQ(pc.mouse().state().buttons, 2);
}

TEST_F(WindowRun, AnAltDragMarksABlockAndTheDriverHearsNothingOfIt) {
    pc.set_video_mode(1);
    SDL_SetModState(KMOD_LALT);
    push_button(SDL_MOUSEBUTTONDOWN, point_of(2, 3));
    push_motion(point_of(6, 5));
    window.pump(false);
    EXPECT_EQ(window.take_block_drag(), (platform::BlockDrag{2, 3, 6, 5}));
    EXPECT_EQ(window.take_block_drag(), std::nullopt);
    push_button(SDL_MOUSEBUTTONUP, point_of(7, 5));
    window.pump(false);
    EXPECT_EQ(window.take_block_drag(), (platform::BlockDrag{2, 3, 7, 5}));
    EXPECT_EQ(pc.mouse().state().buttons, 0);
    // Without Alt a press is the driver's again.
    SDL_SetModState(KMOD_NONE);
    push_button(SDL_MOUSEBUTTONDOWN, point_of(1, 1));
    window.pump(false);
    EXPECT_EQ(pc.mouse().state().buttons, 1);
    EXPECT_EQ(window.take_block_drag(), std::nullopt);
}

// A quick Alt-drag may be queued whole before the window reads any of it:
// SDL's modifier state then already shows Alt up, the key events in the
// queue still say it was down at the press.
TEST_F(WindowRun, AnAltDragQueuedWholeIsADragByTheKeyEventsBeforeThePress) {
    pc.set_video_mode(1);
    const auto push_alt = [](Uint32 type, Uint16 mod) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_LALT;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    };
    push_alt(SDL_KEYDOWN, KMOD_LALT);
    push_button(SDL_MOUSEBUTTONDOWN, point_of(2, 3));
    push_button(SDL_MOUSEBUTTONUP, point_of(4, 6));
    push_alt(SDL_KEYUP, KMOD_NONE);
    push_button(SDL_MOUSEBUTTONDOWN, point_of(1, 1));
    SDL_SetModState(KMOD_NONE);
    window.pump(false);
    EXPECT_EQ(window.take_block_drag(), (platform::BlockDrag{2, 3, 4, 6}));
    // The press after Alt came up is the driver's.
    EXPECT_EQ(pc.mouse().state().buttons, 1);
}

TEST_F(WindowRun, AClickAndAKeyPlaceAPiece) {
    write_file(dir.path() / "sample.trk", sample_track());
    core::Editor editor{platform::Services{pc, dos}};
    const char* arguments[] = {"SAMPLE"};
    shell::start_up(editor, arguments);
    // Element palette row 9, column 34: element 1. Click it to pick it, go
    // left onto the grid's last column and place it with Enter.
    const std::uint8_t piece = track::initial_panel_table[9][4];
    ASSERT_NE(piece, 0);
    ASSERT_NE(track::element(editor.track, 29, 9), piece);
    push_click(point_of(34, 9));
    for (int i = 0; i < 5; ++i) {
        push_key(SDLK_LEFT);
    }
    push_key(SDLK_RETURN);
    // Passes while there is input for them; with none the pump would wait.
    auto input_left = [&] {
        return pc.key_waiting() || window.input_pending() ||
               SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
    };
    for (int passes = 0; input_left() && passes < 100; ++passes) {
        shell::run_pass(editor);
    }
    push_quit();
    shell::run_pass(editor);
    EXPECT_TRUE(pc.switched_off()) << "closing the window switches the PC off";
    const auto read = keys_read();
    EXPECT_NE(std::find(read.begin(), read.end(), platform::keys::left), read.end());
    EXPECT_NE(std::find(read.begin(), read.end(), platform::keys::enter), read.end());
    EXPECT_EQ(track::element(editor.track, 29, 9), piece);
    EXPECT_GT(window.presents(), 1u);
}

// A desktop may keep Alt keys for itself: Esc, then the letter, is the
// same key, as in the terminal.
TEST_F(WindowRun, EscThenALetterIsAltWithIt) {
    push_key(SDLK_ESCAPE);
    window.pump(false);
    EXPECT_FALSE(pc.key_waiting()) << "the Esc waits for a letter";
    push_key(SDLK_s);
    push_text("s");
    window.pump(false);
    ASSERT_TRUE(pc.key_waiting());
    EXPECT_EQ(pc.read_key(), platform::keys::alt('S'));
}

// The driver's pointer stands in the middle of the page from the start: it
// is drawn only once the host's pointer has come into the window, and not
// while it is outside.
TEST_F(WindowRun, ThePointerIsDrawnOnlyWhileTheHostsPointerIsInside) {
    pc.set_video_mode(1);
    pc.show_mouse_pointer();
    window.pump(false);
    EXPECT_FALSE(window.pointer_drawn()) << "before the pointer came in";
    const auto window_event = [](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        SDL_PushEvent(&e);
    };
    window_event(SDL_WINDOWEVENT_ENTER);
    window.pump(false);
    EXPECT_TRUE(window.pointer_drawn());
    window_event(SDL_WINDOWEVENT_LEAVE);
    window.pump(false);
    EXPECT_FALSE(window.pointer_drawn());
    // Motion over the window says it is in, whatever came before.
    push_motion(point_of(7, 3));
    window.pump(false);
    EXPECT_TRUE(window.pointer_drawn());
    pc.hide_mouse_pointer();
    window.pump(false);
    EXPECT_FALSE(window.pointer_drawn());
}

// The title names the track's file from the guide's facts and marks unsaved
// changes, as a desktop's window list shows a document.
TEST_F(WindowRun, TheTitleNamesTheFileAndMarksUnsavedChanges) {
    EXPECT_EQ(window.title(), "test");
    platform::GuideState state;
    state.file = "desert.trk";
    state.file_exists = true;
    window.show_guide(state);
    EXPECT_EQ(window.title(), "desert.trk - test");
    state.unsaved = true;
    window.show_guide(state);
    EXPECT_EQ(window.title(), "*desert.trk - test");
    state.file = "Desert Dunes\x1b[2J.trk";  // a host name with a control code in it
    window.show_guide(state);
    EXPECT_EQ(window.title(), "*Desert Dunes?[2J.trk - test");
    state.file = "d\xc3\xbcne\xff.trk";
    window.show_guide(state);
    EXPECT_EQ(window.title(), "*d\xc3\xbcne?.trk - test");
}

}  // namespace
