#pragma once
// A real terminal for end-to-end tests: the program runs on a pseudo-terminal
// whose output goes into libvterm, so the test reads back exactly what a
// person would see (characters and colours), sends keys and mouse reports as
// a terminal sends them, and keeps every byte the program wrote.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace e2e {

using namespace std::chrono_literals;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct ScreenCell {
    std::string text;  // UTF-8; a blank for an empty cell
    Rgb foreground;
    Rgb background;
    int foreground_index = -1;  // the palette index, when the colour was set as one
    bool reverse = false;       // SGR 7
};

struct SessionOptions {
    std::filesystem::path directory;    // the program's working directory
    std::vector<std::string> command;   // program and arguments
    int rows = 30;
    int columns = 40;
    std::vector<std::pair<std::string, std::string>> environment;  // on top of TERM=xterm-256color
};

class VtermSession {
public:
    explicit VtermSession(const SessionOptions& options);
    ~VtermSession();
    VtermSession(const VtermSession&) = delete;
    VtermSession& operator=(const VtermSession&) = delete;

    void send(std::string_view bytes);
    // Takes the program's output into the terminal until `ready` holds, for
    // at most `limit`; whether it held.
    bool wait_until(const std::function<bool()>& ready, std::chrono::milliseconds limit = 5000ms);
    bool wait_for_text(int row, std::string_view text, std::chrono::milliseconds limit = 5000ms);
    bool wait_for_screen_text(std::string_view text, std::chrono::milliseconds limit = 5000ms);
    // The program's exit status, once it has ended within `limit`.
    std::optional<int> wait_exit(std::chrono::milliseconds limit = 5000ms);

    void resize(int rows, int columns);
    // A signal to the program's whole process group, as a terminal or a
    // shell would send it.
    void signal(int number);
    // The terminal closes its end, as a terminal emulator's window closed or
    // a dropped connection does: the program reads end of file or EIO, and
    // the session's leader is sent SIGHUP. Nothing can be sent afterwards.
    void hang_up();

    std::string row_text(int row) const;
    // The text of `count` cells of `row` from `column` on.
    std::string text(int row, int column, int count) const;
    ScreenCell cell(int row, int column) const;
    // Where the terminal's cursor stands (row, column), shown or not.
    std::pair<int, int> cursor() const;
    std::string screen_text() const;  // every row, for failure messages
    const std::string& output() const { return output_; }

private:
    void take_output(std::chrono::milliseconds wait);

    int master_ = -1;
    int pid_ = -1;
    std::optional<int> status_;
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    int rows_;
    int columns_;
    std::string output_;
};

}  // namespace e2e
