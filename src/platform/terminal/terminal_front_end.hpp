#pragma once
// The emulated PC's monitor and keyboard on a text terminal: input bytes
// become BIOS keys and mouse-driver state, the text page is painted with the
// CP437 glyphs and CGA colours, and the process sleeps in poll() while nothing
// happens. The terminal is given back as it was when the front-end closes.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/front_end.hpp"
#include "platform/guide_state.hpp"
#include "platform/host/signal_hub.hpp"
#include "platform/host/stop_signals.hpp"
#include "platform/terminal/capabilities.hpp"
#include "platform/terminal/guide_painter.hpp"
#include "platform/terminal/input_feed.hpp"
#include "platform/terminal/key_decoder.hpp"
#include "platform/terminal/screen_painter.hpp"
#include "platform/terminal/terminal_device.hpp"

namespace platform::pc {
class Pc;
}

namespace platform::terminal {

class TerminalFrontEnd final : public platform::FrontEnd {
public:
    // Takes over the terminal on `input_fd` / `output_fd` at once.
    TerminalFrontEnd(pc::Pc& pc, const Capabilities& capabilities, int input_fd = 0, int output_fd = 1);
    ~TerminalFrontEnd() override;
    TerminalFrontEnd(const TerminalFrontEnd&) = delete;
    TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

    void pump(bool wait) override;
    void suspend() override;
    void resume() override;
    std::optional<ProgramWait> wait_for_program(int wake_fd, ProgramScreen screen) override;
    // Kept for the next present, which paints what changed beside the page.
    void show_guide(const GuideState& state) override;
    // The block's cells in reverse video from the next present on.
    void show_block(const std::optional<GridArea>& block) override;
    std::optional<BlockDrag> take_block_drag() override { return input_.take_block_drag(); }
    // Run by the first pump that presents and then has nothing to do.
    void after_shown(std::function<void()> work) override { after_shown_ = std::move(work); }

    // Gives the terminal back now; later pumps do nothing.
    void close();

private:
    // Raw modes, the alternate screen and the reports asked for.
    void enter_terminal();
    // Signals, input, the Esc timeout and the mouse; true when a key or a
    // mouse change was delivered.
    bool take_input();
    void act_on_signals(bool& delivered);
    // Ctrl-Z: the terminal given back, the process stopped as the terminal
    // driver would have stopped it, and the terminal taken again and
    // redrawn once the process is continued.
    void stop_and_continue();
    void read_input(bool& delivered);
    // Decoded events into the line that take_input() hands to the PC.
    void line_up(const std::vector<InputEvent>& events);
    void sleep_until_input();
    void present();
    // Where the guide stands now; empty while it is hidden or has no room.
    GuideArea shown_guide_area() const;
    // The guide's bytes for the present, empty when it shows no change.
    // Whether the guide's lines or place changed since they were painted.
    bool guide_due() const;
    std::string paint_guide(std::optional<CellPosition> start);
    void redraw_all();
    bool too_small() const;
    // The line that says the game runs in its own window: below the page
    // where the terminal has rows to spare, else beside it, else in the
    // terminal's title.
    void show_waiting_notice();
    void erase_waiting_notice();
    // What was typed while the game ran: read and dropped. False when the
    // terminal hung up meanwhile.
    bool drop_input();

    pc::Pc& pc_;
    Capabilities capabilities_;
    TerminalDevice device_;
    host::StopSignals stop_signals_{false};
    // The terminal's own: a resize, Ctrl-Z as the driver sends it, and the
    // continue after a stop; Ctrl-C as the driver sends it, while an
    // interrupt another process sends stops the editor as SIGTERM does.
    host::SignalRegistration watched_{{SIGWINCH, SIGTSTP, SIGCONT}, host::SignalUse::watch};
    host::SignalRegistration interrupt_{{SIGINT}, host::SignalUse::key_unless_sent};
    KeyDecoder decoder_;
    InputFeed input_;
    ScreenPainter painter_;
    TerminalSize size_;
    bool closed_ = false;
    bool suspended_ = false;
    bool notice_shown_ = false;
    bool presented_ = false;
    enum class NoticePlace { none, below, beside, title, guide };
    NoticePlace notice_ = NoticePlace::none;
    int notice_lines_ = 0;
    std::uint64_t presented_generation_ = 0;
    GuidePainter guide_painter_;
    std::optional<GuideState> guide_;  // none until the session hands one over
    bool guide_changed_ = false;
    std::optional<GridArea> block_;
    bool block_changed_ = false;
    GuideArea guide_area_;
    std::function<void()> after_shown_;
};

// What the terminal says while the game runs in a window of its own.
inline constexpr std::string_view waiting_notice =
    "The game runs in its own window; close the DOSBox window to come back to the editor.";

// The notice shown instead of the page on a terminal too small for it.
std::string too_small_notice(TerminalSize size);

// `text` in lines of at most `columns`, broken at the spaces (a longer word
// is cut), and no more than `rows` of them.
std::vector<std::string> wrapped_lines(std::string_view text, int columns, int rows);

}  // namespace platform::terminal
