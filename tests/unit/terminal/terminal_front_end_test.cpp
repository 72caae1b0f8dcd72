// The front-end over a pseudo-terminal, pumped by hand: what one pump
// delivers to the emulated PC, and what it leaves for the next.

#include <gtest/gtest.h>

#include <csignal>
#include <string_view>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/pc/pc.hpp"
#include "platform/pc_keys.hpp"
#include "platform/terminal/terminal_front_end.hpp"

namespace {

using namespace platform::terminal;

class FrontEndOnPty : public testing::Test {
protected:
    FrontEndOnPty() {
        struct winsize size{};
        size.ws_row = 30;
        size.ws_col = 40;
        EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        pc_.mouse().reset();
        pc_.mouse().set_vertical_range(0, 232);
        front_end_.emplace(pc_, Capabilities{ColourDepth::palette256, true, true}, slave_, slave_);
        pc_.attach(&*front_end_);
    }
    ~FrontEndOnPty() override {
        pc_.attach(nullptr);
        front_end_.reset();
        close(slave_);
        close(master_);
    }

    void type(std::string_view bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    // What the front-end wrote, so the pty never fills.
    std::string written() {
        std::string out;
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(master_, buffer, sizeof buffer)) > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }
    std::uint16_t next_key() {
        const auto key = pc_.peek_key();
        EXPECT_TRUE(key.has_value());
        return key ? pc_.read_key() : 0xFFFF;
    }

    int master_ = -1;
    int slave_ = -1;
    platform::pc::Pc pc_{platform::pc::vga_profile, true};
    std::optional<TerminalFrontEnd> front_end_;
};

// One read holds keys, a click and a key: each reaches the PC in its turn, so
// the keys before the click are read with the button up, the press is seen
// by a poll of its own, and B finds the button released on the clicked cell.
TEST_F(FrontEndOnPty, KeysAndAClickInOneReadArriveInTheirOrder) {
    type("a\r\n\x1b[<0;3;2M\x1b[<0;3;2mB");
    front_end_->pump(false);
    EXPECT_EQ(pc_.keys_waiting(), 3u);
    EXPECT_EQ(pc_.mouse().state().buttons, 0);
    EXPECT_EQ(next_key(), platform::keys::key_for_character('a'));
    EXPECT_EQ(next_key(), platform::keys::enter);
    EXPECT_EQ(next_key(), platform::keys::ctrl_j);
    front_end_->pump(false);
    EXPECT_FALSE(pc_.key_waiting());
    EXPECT_EQ(pc_.mouse().state().buttons, 1);
    EXPECT_EQ(pc_.mouse().state().x, 2 * 16 + 8);
    EXPECT_EQ(pc_.mouse().state().y, 1 * 8 + 4);
    front_end_->pump(false);
    EXPECT_EQ(pc_.mouse().state().buttons, 0);
    EXPECT_EQ(next_key(), platform::keys::key_for_character('B'));
    EXPECT_EQ(pc_.mouse().state().x, 2 * 16 + 8);
    EXPECT_NE(written().find("\x1b[?1006h"), std::string::npos);
}

TEST_F(FrontEndOnPty, ALoneEscArrivesOnceItsTimeoutHasPassed) {
    type("\x1b");
    front_end_->pump(false);
    EXPECT_FALSE(pc_.key_waiting());
    // The keyboard BIOS waits in pump(true), which wakes for the timeout.
    EXPECT_EQ(pc_.read_key(), platform::keys::escape);
}

TEST_F(FrontEndOnPty, SignalsBecomeKeysOrTheEnd) {
    raise(SIGINT);
    front_end_->pump(true);
    EXPECT_EQ(next_key(), platform::keys::ctrl_break);
    raise(SIGWINCH);
    front_end_->pump(false);
    EXPECT_FALSE(pc_.switched_off());
    raise(SIGTERM);
    front_end_->pump(true);
    EXPECT_TRUE(pc_.switched_off());
}

TEST_F(FrontEndOnPty, OnlyAChangedPageIsWrittenAgain) {
    front_end_->pump(false);
    const std::string first = written();
    EXPECT_NE(first.find("\x1b[1;1H"), std::string::npos);
    front_end_->pump(false);
    EXPECT_EQ(written(), "");
    pc_.write_byte(0xB800, 2, 0xDB);
    pc_.write_byte(0xB800, 3, 0x1E);
    front_end_->pump(false);
    // The one cell, in the colours that differ from the terminal's (both;
    // no reset), and the cursor back where it stands.
    EXPECT_EQ(written(), "\x1b[C\x1b[38;5;227;48;5;19m\xe2\x96\x88\r");
    front_end_->close();
    EXPECT_NE(written().find("\x1b[?1049l"), std::string::npos);
}

// While the game runs in its own window the page stays, the line that says
// so goes where the terminal has room, and what is typed meanwhile is never
// acted on; the line goes once the editor pumps again.
// What waits for the first screen runs after the page is written and before
// the sleep: not while keys are still to be read.
TEST_F(FrontEndOnPty, WorkLeftForAfterTheFirstScreenRunsOnceThePageIsOut) {
    std::string out_before;
    int runs = 0;
    front_end_->after_shown([&] {
        ++runs;
        out_before = written();
        type("a");  // so that the sleep after it wakes at once
    });
    type("b");
    front_end_->pump(true);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(next_key(), platform::keys::key_for_character('b'));
    front_end_->pump(true);
    EXPECT_EQ(runs, 1);
    EXPECT_NE(out_before.find("\x1b[1;1H"), std::string::npos);
    EXPECT_EQ(next_key(), platform::keys::key_for_character('a'));
}

TEST_F(FrontEndOnPty, WaitingForTheGameSaysSoWhereThereIsRoomAndDropsTheKeys) {
    const struct {
        unsigned short rows;
        unsigned short columns;
        std::string_view shows;
        std::string_view erases;
    } sizes[] = {
        {31, 40, "\x1b[31;1H\x1b[2KThe game runs in its own window", "\x1b[31;1H\x1b[2K"},
        {30, 80, "\x1b[1;42HThe game runs in its own window;", "\x1b[1;41H\x1b[K"},
        {30, 40, "\x1b[22;2t\x1b]2;trkedit: The game runs", "\x1b[23;2t"},
    };
    int ended[2];
    ASSERT_EQ(pipe(ended), 0);
    for (const auto& size : sizes) {
        struct winsize ws{};
        ws.ws_row = size.rows;
        ws.ws_col = size.columns;
        ioctl(slave_, TIOCSWINSZ, &ws);
        front_end_->pump(false);
        written();
        type("abc\x1b[<0;3;2M");
        ASSERT_EQ(write(ended[1], "x", 1), 1);
        EXPECT_EQ(front_end_->wait_for_program(ended[0], platform::ProgramScreen::own_window),
                  platform::ProgramWait::woken);
        char byte;
        ASSERT_EQ(read(ended[0], &byte, 1), 1);
        EXPECT_NE(written().find(size.shows), std::string::npos) << size.rows << "x" << size.columns;
        front_end_->pump(false);
        EXPECT_NE(written().find(size.erases), std::string::npos) << size.rows << "x" << size.columns;
        EXPECT_FALSE(pc_.key_waiting());
        EXPECT_EQ(pc_.mouse().state().buttons, 0);
    }
    close(ended[0]);
    close(ended[1]);
}

// A narrow terminal gets the notice over several lines: cut at its width it
// read "40 by 3" at 35 columns.
TEST(TooSmallNotice, WrapsAtTheSpacesToTheTerminalWidth) {
    const std::string notice = too_small_notice({35, 20});
    EXPECT_EQ(wrapped_lines(notice, 35, 20),
              (std::vector<std::string>{"trkedit needs a terminal of 40 by", "30; this one is 35 by 20"}));
    EXPECT_EQ(wrapped_lines(notice, 80, 20), (std::vector<std::string>{notice}));
    EXPECT_EQ(wrapped_lines("trkedit needs", 4, 3), (std::vector<std::string>{"trke", "dit", "need"}));
    EXPECT_TRUE(wrapped_lines(notice, 0, 5).empty());
}

}  // namespace
