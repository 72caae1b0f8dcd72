#pragma once
// The PC services the editor is written against: the video BIOS, the keyboard
// BIOS, the mouse driver, the display hardware's ports, memory by segment and
// offset, and DOS. The editor reaches the host only through these two
// interfaces; the emulated PC implements the first, the host DOS services the
// second.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace platform {

// INT 33h AX=0003h: BX buttons held (bit 0 left, bit 1 right, bit 2 middle),
// CX x and DX y in the driver's virtual pixels.
struct MouseState {
    std::uint16_t buttons = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
};

class PcServices {
public:
    virtual ~PcServices() = default;

    // INT 10h AX=1201h, BL=30h: select 350 scan lines for the next text-mode
    // set. Nothing comes back; a BIOS without the function ignores it.
    virtual void select_scan_lines(std::uint8_t bl) = 0;

    // INT 10h AH=00h, AL=mode: set a video mode. Mode 1 is 40 by 25 colour
    // text; the mode set clears the screen, brings back the built-in font and
    // the mode's CRT controller values and rewrites the BIOS data area.
    virtual void set_video_mode(std::uint8_t mode) = 0;

    // INT 10h AX=1A00h with BX as given: returns BX afterwards. BL is the
    // display combination code of the active display; a BIOS without the
    // function leaves BX as it was.
    virtual std::uint16_t read_display_combination(std::uint16_t bx) = 0;

    // INT 10h AH=12h BL=10h (AX=1200h, BX=0010h): EGA information; returns
    // BX afterwards. BL differs from 10h only if an EGA or VGA BIOS answered.
    virtual std::uint16_t ega_information(std::uint16_t bx) = 0;

    // INT 10h AX=1100h: load a user font without reprogramming the CRT
    // controller. ES:BP is `glyphs`, CX `count`, DX `first`, BH
    // `bytes_per_glyph`, BL `block`. Glyphs first..first+count-1 of that font
    // block are replaced from glyphs[0 .. count*bytes_per_glyph).
    virtual void load_user_font(std::span<const std::uint8_t> glyphs, std::uint16_t count,
                                std::uint16_t first, std::uint8_t bytes_per_glyph,
                                std::uint8_t block) = 0;

    // INT 16h AH=01h: check for a key. Empty (zero flag set) when none is
    // waiting; otherwise the waiting key's AX, which stays in the buffer.
    virtual std::optional<std::uint16_t> peek_key() = 0;

    // INT 16h AH=00h: read a key. AX: scan code in the high byte, character
    // in the low byte. The editor only reads after a peek has found a key.
    virtual std::uint16_t read_key() = 0;

    // INT 33h AX=0000h: reset the mouse driver; returns AX, nonzero when a
    // driver is present. The driver's defaults come back: pointer hidden and
    // centred, ranges 0..639 and 0..199.
    virtual std::uint16_t reset_mouse() = 0;
    // INT 33h AX=0001h: show the pointer (the driver counts shows and hides).
    virtual void show_mouse_pointer() = 0;
    // INT 33h AX=0002h: hide the pointer.
    virtual void hide_mouse_pointer() = 0;
    // INT 33h AX=0003h: buttons and position.
    virtual MouseState mouse_position_and_buttons() = 0;
    // INT 33h AX=0008h, CX=min, DX=max: limit the vertical range.
    virtual void set_mouse_vertical_range(std::uint16_t min, std::uint16_t max) = 0;

    // OUT DX, AL and OUT DX, AX. A word written to a CRT controller index
    // port puts the low byte in the index register and the high byte in the
    // register it selects.
    virtual void out_byte(std::uint16_t port, std::uint8_t value) = 0;
    virtual void out_word(std::uint16_t port, std::uint16_t value) = 0;
    // IN AL, DX and IN AX, DX. A word read from a CRT controller index port
    // gives the index register in the low byte and the selected register's
    // value in the high byte, where the adapter lets them be read.
    virtual std::uint8_t in_byte(std::uint16_t port) = 0;
    virtual std::uint16_t in_word(std::uint16_t port) = 0;

    // Memory by segment and offset (BIOS data area at 0040h, text video
    // memory at B000h). Words are little-endian.
    virtual std::uint8_t read_byte(std::uint16_t segment, std::uint16_t offset) const = 0;
    virtual std::uint16_t read_word(std::uint16_t segment, std::uint16_t offset) const = 0;
    virtual void write_byte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) = 0;
    virtual void write_word(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) = 0;

    // The machine is being switched off (the host's session ended): the
    // program stops at its next wait for a key instead of waiting on.
    virtual bool switched_off() const = 0;
};

// A DOS file handle, as the editor's one current file holds it.
struct FileHandle {
    std::uint16_t value = 0;
    friend bool operator==(FileHandle, FileHandle) = default;
};

// DOS's search record (the DTA of find first / find next): its own state of a
// search and the name last found, 8.3 in upper case and NUL-terminated.
struct SearchRecord {
    std::array<std::uint8_t, 13> name{};
    std::uint32_t position = 0;
    std::uint32_t search = 0;
};

// What DOS passes to the critical-error handler (INT 24h). The editor's own
// handler ignores it; it is here for the handler's signature.
struct CriticalError {
    std::uint8_t code = 0;  // DOS critical-error code in DI
    bool writing = false;   // AH bit 0
};

// The handler's result goes back to DOS: 0 ignore, 1 retry, 2 abort, 3 fail.
using CriticalErrorHandler = std::function<std::uint8_t(const CriticalError&)>;

class DosServices {
public:
    virtual ~DosServices() = default;

    // Open a file of the current directory. `name` holds the DOS name, ended
    // by a zero byte or by the end of the span; `mode` is "rb" or "wb" (no
    // translation of line ends). Empty when DOS gives no stream.
    virtual std::optional<FileHandle> open_file(std::span<const std::uint8_t> name,
                                                const char* mode) = 0;

    // Read whole records of `record_size` bytes into `buffer` (its size is a
    // multiple of the record size); returns how many whole records came.
    virtual std::size_t read_file(FileHandle file, std::span<std::uint8_t> buffer,
                                  std::size_t record_size) = 0;

    // Write `data` as records of `record_size` bytes; returns how many whole
    // records were accepted.
    virtual std::size_t write_file(FileHandle file, std::span<const std::uint8_t> data,
                                   std::size_t record_size) = 0;

    // Close; 0 on success. A stream that was written is complete on disk only
    // after its close succeeded.
    virtual int close_file(FileHandle file) = 0;

    // INT 21h AH=4Eh / 4Fh: find first and find next. 0 on a match, with the
    // matched name in record.name.
    virtual int find_first(const char* pattern, std::uint8_t attributes,
                           SearchRecord& record) = 0;
    virtual int find_next(SearchRecord& record) = 0;

    // Run a program and wait for it (INT 21h AH=4Bh, then AH=4Dh). The
    // program gets argument 0 `program`, no further arguments and the
    // editor's environment. -1 if it cannot be started, else its return code.
    virtual std::int16_t run_program(const char* program) = 0;

    // INT 21h AX=2524h: install the critical-error handler (INT 24h). DOS
    // calls it, inside the failing call, before that call returns.
    virtual void install_critical_error_handler(CriticalErrorHandler handler) = 0;
};

// Everything the editor can reach.
struct Services {
    PcServices& pc;
    DosServices& dos;
};

}  // namespace platform
