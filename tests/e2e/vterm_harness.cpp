/*
 * Runs a program as a child on a pseudo-terminal and feeds what it writes into libvterm, so that
 * the screen can be read back cell by cell. Output is taken in only inside send (while the
 * terminal's input is full), the waits and hang_up; the readers show just what has arrived by
 * then. A test therefore sends, waits for a condition and then reads. The raw bytes are kept
 * alongside in output_, and the status that wait_exit stores tells the destructor whether a child
 * is left to kill.
 */
#include "vterm_harness.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include "platform/cp437.hpp"

namespace e2e {
namespace {

// What the terminal answers to the program (e.g. to a query) goes back to it.
void answer(const char* bytes, size_t length, void* user) {
    // This points at the session's master_ itself, so after hang_up it reads -1, the write fails
    // and the answer is dropped.
    const int fd = *static_cast<int*>(user);
    while (length > 0) {
        const ssize_t n = ::write(fd, bytes, length);
        if (n <= 0) {
            return;
        }
        bytes += n;
        length -= static_cast<size_t>(n);
    }
}

}  // namespace

VtermSession::VtermSession(const SessionOptions& options) : rows_(options.rows), columns_(options.columns) {
    struct winsize size{};
    size.ws_row = static_cast<unsigned short>(rows_);
    size.ws_col = static_cast<unsigned short>(columns_);
    // The child becomes leader of a new session and process group, which is why signal() can
    // address the group as -pid_.
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) {
        throw std::runtime_error("forkpty failed");
    }
    if (pid_ == 0) {
        // _exit leaves without running the exit handlers or flushing the stdio buffers that the
        // child copied from the test program. Status 126 means the directory could not be entered,
        // 127 that the program could not be started.
        if (chdir(options.directory.c_str()) != 0) {
            _exit(126);
        }
        setenv("TERM", "xterm-256color", 1);
        unsetenv("COLORTERM");
        // Set last, so that an entry here can replace TERM or bring COLORTERM back.
        for (const auto& [name, value] : options.environment) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<char*> argv;
        for (const std::string& arg : options.command) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        // execv does not search PATH, so the command's first word has to be a path.
        execv(argv[0], argv.data());
        _exit(127);
    }
    // Non-blocking, so that take_output can read until nothing is left and send gets EAGAIN
    // instead of hanging on a full terminal.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    vt_ = vterm_new(rows_, columns_);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, answer, &master_);
    screen_ = vterm_obtain_screen(vt_);
    // Without a second buffer, a program that switches to the alternate screen would draw over the
    // main one.
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

VtermSession::~VtermSession() {
    // Once wait_exit has reaped the child, its pid may belong to another process and must not be
    // signalled.
    if (!status_) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    vterm_free(vt_);
    close(master_);
}

void VtermSession::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n < 0) {
            // A program stuck writing its own output reads no keys, so its output is drained
            // before the next try. Other errors, such as the closed descriptor after hang_up, drop
            // the remaining bytes.
            if (errno == EAGAIN || errno == EINTR) {
                take_output(1ms);
                continue;
            }
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// `wait` bounds only the wait for the first bytes; 0 takes just what is already there. Reading
// then goes on until the terminal is empty or closed. Feeding libvterm can call answer(), which
// writes back to the program from within this loop.
void VtermSession::take_output(std::chrono::milliseconds wait) {
    struct pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(wait.count())) <= 0) {
        return;
    }
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) {
            return;
        }
        output_.append(buffer, static_cast<std::size_t>(n));
        vterm_input_write(vt_, buffer, static_cast<std::size_t>(n));
    }
}

bool VtermSession::wait_until(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (true) {
        // Tested before the clock, so the condition is looked at once even with a limit of 0, and
        // again after the last output taken.
        if (ready()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        take_output(10ms);
    }
}

bool VtermSession::wait_for_text(int row, std::string_view text, std::chrono::milliseconds limit) {
    return wait_until([&] { return row_text(row).find(text) != std::string::npos; }, limit);
}

bool VtermSession::wait_for_screen_text(std::string_view text, std::chrono::milliseconds limit) {
    // Each row ends in a newline there, so text that runs over the end of a row is not found.
    return wait_until([&] { return screen_text().find(text) != std::string::npos; }, limit);
}

std::optional<int> VtermSession::wait_exit(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!status_) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // As a shell reports it: exit(3) gives 3, an end by SIGKILL (9) gives 137.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (std::chrono::steady_clock::now() >= end) {
            return std::nullopt;
        }
        // Keeps a program that is still writing from blocking on a full terminal and so never
        // ending.
        take_output(10ms);
    }
    take_output(0ms);
    return status_;
}

void VtermSession::resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    // The emulator changes size before the program is told, so that the redraw it sends in reply
    // lands on a screen of the new size.
    vterm_set_size(vt_, rows, columns);
    struct winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);  // the kernel tells the program with SIGWINCH
}

void VtermSession::signal(int number) { kill(-pid_, number); }

void VtermSession::hang_up() {
    take_output(0ms);
    close(master_);
    master_ = -1;  // every poll of it now just waits out its time
}

ScreenCell VtermSession::cell(int row, int column) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &c);
    ScreenCell out;
    // A cell can hold a base character with combining ones after it; a zero ends the list early.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i) {
        platform::cp437::append_utf8(out.text, c.chars[i]);
    }
    if (out.text.empty()) {
        out.text.push_back(' ');
    }
    out.reverse = c.attrs.reverse != 0;
    if (VTERM_COLOR_IS_INDEXED(&c.fg)) {
        out.foreground_index = c.fg.indexed.idx;
    }
    // Palette colours are turned into RGB on copies, so a test can compare colours whichever way
    // the program set them.
    VTermColor fg = c.fg;
    VTermColor bg = c.bg;
    vterm_screen_convert_color_to_rgb(screen_, &fg);
    vterm_screen_convert_color_to_rgb(screen_, &bg);
    out.foreground = {fg.rgb.red, fg.rgb.green, fg.rgb.blue};
    out.background = {bg.rgb.red, bg.rgb.green, bg.rgb.blue};
    return out;
}

std::pair<int, int> VtermSession::cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return {pos.row, pos.col};
}

std::string VtermSession::text(int row, int column, int count) const {
    std::string out;
    // Cut off at the right edge: on 40 columns, 5 cells from column 38 give only 38 and 39. The
    // result can have more bytes than cells, since it is UTF-8.
    for (int c = column; c < column + count && c < columns_; ++c) {
        out += cell(row, c).text;
    }
    return out;
}

std::string VtermSession::row_text(int row) const { return text(row, 0, columns_); }

std::string VtermSession::screen_text() const {
    std::string text;
    for (int row = 0; row < rows_; ++row) {
        text += row_text(row);
        text += '\n';
    }
    return text;
}

}  // namespace e2e
