// The window while the game runs in a window of its own: it stays open and
// answers, shows that the game runs, drops what is typed or clicked into it,
// wakes for the game's end and for a request to stop; and it refuses SDL's
// drivers that show nothing unless they were asked for.

#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include "platform/pc/pc.hpp"
#include "platform/window/waiting_banner.hpp"
#include "platform/window/window_front_end.hpp"
#include "window_support.hpp"

namespace {

using namespace window_test;
namespace win = platform::window;
namespace pcns = platform::pc;
using platform::ProgramScreen;
using platform::ProgramWait;

// Each row gives a driver, what was asked for and the expected answer. The rows fix the matching
// rules: a request may be a comma-separated list ("x11,offscreen" allows offscreen), case does not
// matter ("kmsdrm" allows KMSDRM), and a name must match whole ("dummyx" does not allow dummy).
// With no driver at all the answer is false.
TEST(ShowsAWindow, OnlyDriversThatShowOneUnlessAskedFor) {
    const struct {
        const char* driver;
        const char* asked;
        bool shows;
    } cases[] = {
        {"x11", nullptr, true},          {"wayland", nullptr, true},     {"offscreen", nullptr, false},
        {"dummy", nullptr, false},       {"dummy", "x11", false},        {"dummy", "dummy", true},
        {"offscreen", "offscreen", true}, {"offscreen", "x11,offscreen", true}, {nullptr, nullptr, false},
        {"evdev", nullptr, false},       {"KMSDRM", nullptr, false},     {"KMSDRM", "kmsdrm", true},
        {"dummy", "dummyx", false},      {"evdev", "x11", false},        {"RPI", nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(win::shows_a_window(c.driver, c.asked), c.shows)
            << (c.driver ? c.driver : "none") << " asked " << (c.asked ? c.asked : "nothing");
    }
}

class WindowWaiting : public testing::Test {
protected:
    // Runs before the first fixture is built, which matters because the window is a member and
    // opens during construction. Naming the dummy driver here also counts as asking for it.
    static void SetUpTestSuite() { ::setenv("SDL_VIDEODRIVER", "dummy", 1); }
    WindowWaiting() {
        if (::pipe(ended_) != 0) {
            ended_[0] = ended_[1] = -1;
        }
    }
    // The join comes first because the thread may still write to the pipe, and destroying a
    // joinable std::thread would terminate the process. The window and pc members outlive this
    // body, so they still exist while the thread finishes.
    ~WindowWaiting() override {
        if (later_.joinable()) {
            later_.join();
        }
        ::close(ended_[0]);
        ::close(ended_[1]);
    }
    void SetUp() override {
        ASSERT_TRUE(window.is_open()) << window.error();
        pc.attach(&window);
    }
    // Does `act` a little later, as the game or a signal would.
    void soon(std::function<void()> act) {
        // Use this once per test: assigning over a thread that is still joinable terminates the
        // process.
        later_ = std::thread([act = std::move(act)] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            act();
        });
    }
    void end_the_game() {
        // One byte makes the read end readable. It stays in the pipe, so the wait sees it even if
        // it was written before the wait began.
        soon([fd = ended_[1]] { [[maybe_unused]] const ssize_t n = ::write(fd, "x", 1); });
    }

    // Must stay declared before the window, which is constructed from it and destroyed first.
    pcns::Pc pc{pcns::vga_profile, true};
    win::WindowFrontEnd window{pc, win::GlyphSource(), win::WindowOptions{1, "test"}};
    // Read end, handed to wait_for_program, then write end; both stay -1 if pipe() fails.
    int ended_[2] = {-1, -1};
    std::thread later_;
};

TEST_F(WindowWaiting, WhatIsTypedOrClickedMeanwhileIsDroppedAndTheGamesEndWakesIt) {
    const auto presents = window.presents();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    SDL_PushEvent(&key);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&press);
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    end_the_game();

    EXPECT_EQ(window.wait_for_program(ended_[0], ProgramScreen::own_window), ProgramWait::woken);
    EXPECT_GE(window.presents(), presents + 2) << "the banner, and again when uncovered";
    // Handles whatever is still queued, so a key or click merely left over by the wait would reach
    // the pc here and fail the checks below.
    window.pump(false);
    EXPECT_FALSE(pc.key_waiting());
    EXPECT_EQ(pc.mouse().state().buttons, 0);
    EXPECT_FALSE(pc.switched_off());
}

TEST_F(WindowWaiting, ClosingTheWindowStopsTheWait) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Nothing is written to the pipe, so only the queued quit can end this wait.
    EXPECT_EQ(window.wait_for_program(ended_[0], ProgramScreen::own_window), ProgramWait::stop_requested);
    EXPECT_TRUE(pc.switched_off());
}

TEST_F(WindowWaiting, AStopSignalStopsTheWaitAndTheSession) {
    // raise() signals the calling thread, here the helper, so the wait has to be woken from
    // another thread.
    soon([] { ::raise(SIGUSR2); });
    EXPECT_EQ(window.wait_for_program(ended_[0], ProgramScreen::own_window), ProgramWait::stop_requested);
    EXPECT_TRUE(pc.switched_off());
}

TEST_F(WindowWaiting, AStopSignalWakesTheIdleWindow) {
    soon([] { ::raise(SIGHUP); });
    const auto started = std::chrono::steady_clock::now();
    while (!pc.switched_off() && std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
        window.pump(true);  // sleeps with no timeout while nothing happens
    }
    EXPECT_TRUE(pc.switched_off());
}

TEST(WaitingBanner, DimsThePageAndWritesTheLinesInABand) {
    win::Image image(640, 350);
    std::fill(image.rgb.begin(), image.rgb.end(), std::uint8_t{0xFF});
    win::draw_waiting_banner(image);
    EXPECT_EQ(image.at(0, 0), (win::Rgb{0x55, 0x55, 0x55}));
    EXPECT_EQ(image.at(639, 349), (win::Rgb{0x55, 0x55, 0x55}));
    EXPECT_EQ(image.at(0, 175), (win::Rgb{0, 0, 0xAA}));
    // The page is dimmed from 0xFF to 0x55, a third, so pure white pixels in these rows can only
    // come from the text.
    int ink = 0;
    for (int y = 150; y < 200; ++y) {
        for (int x = 0; x < 640; ++x) {
            ink += image.at(x, y) == win::Rgb{0xFF, 0xFF, 0xFF} ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 200) << "the two lines of text";
}

}  // namespace
