#pragma once
// The emulated PC: one megabyte of memory with the BIOS data area and text
// video memory, a display adapter with its CRT controller (and the Hercules
// extension registers), the video BIOS, the keyboard BIOS and a mouse driver.
// Everything is plain state, so a test can build a fresh machine for each case
// and read back what a program did to it.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>

#include "platform/front_end.hpp"
#include "platform/keyboard_waits.hpp"
#include "platform/pc/adapter_profile.hpp"
#include "platform/pc/machine_log.hpp"
#include "platform/pc/memory.hpp"
#include "platform/pc/mouse_driver.hpp"
#include "platform/pc/video_modes.hpp"
#include "platform/services.hpp"

namespace platform::pc {

// The CRT controller: an index register selecting one of its registers.
struct Crtc {
    std::uint8_t index = 0;
    std::array<std::uint8_t, crtc_register_count> registers{};
};

// A character set of 256 glyphs of up to 32 scan lines each, as font block 0
// holds it; `user[c]` tells whether glyph c came from a user-font load.
struct FontBlock {
    std::array<std::array<std::uint8_t, 32>, 256> glyphs{};
    std::array<bool, 256> user{};
};

// What the adapter shows, as a monitor (a front-end) sees it.
struct AdapterView {
    std::uint32_t text_address;   // physical address of the first cell shown
    std::uint8_t columns;         // character columns
    std::uint8_t rows;            // whole character rows
    std::uint8_t scan_lines;      // per character row
    std::uint16_t vertical_lines; // scan lines of the whole screen
    bool monochrome;              // monochrome attributes
    bool ram_font;                // Hercules: characters drawn from the RAM font
    std::uint16_t cursor_cell;    // cursor location, counted from the first cell shown
    std::uint8_t cursor_start;    // CRTC 0Ah, bits 0-4
    std::uint8_t cursor_end;      // CRTC 0Bh, bits 0-4
    bool cursor_enabled;          // CRTC 0Ah: bit 5 clear (EGA/VGA), mode bits not 01 (6845)
};

class Pc final : public PcServices, public KeyboardWaits {
public:
    explicit Pc(const AdapterProfile& profile = vga_profile, bool mouse_installed = true);

    // Switched off and on again as `profile`: every part as at power-on,
    // the front-end detached, the memory cleared where it is rather than
    // made anew (a fuzzer starts thousands of machines a second).
    void reset(const AdapterProfile& profile, bool mouse_installed);

    // ---- the program's side (PcServices) ----
    void select_scan_lines(std::uint8_t bl) override;
    void set_video_mode(std::uint8_t mode) override;
    std::uint16_t read_display_combination(std::uint16_t bx) override;
    std::uint16_t ega_information(std::uint16_t bx) override;
    void load_user_font(std::span<const std::uint8_t> glyphs, std::uint16_t count,
                        std::uint16_t first, std::uint8_t bytes_per_glyph,
                        std::uint8_t block) override;
    std::optional<std::uint16_t> peek_key() override;
    std::uint16_t read_key() override;
    std::uint16_t reset_mouse() override;
    void show_mouse_pointer() override;
    void hide_mouse_pointer() override;
    MouseState mouse_position_and_buttons() override;
    void set_mouse_vertical_range(std::uint16_t min, std::uint16_t max) override;
    void out_byte(std::uint16_t port, std::uint8_t value) override;
    void out_word(std::uint16_t port, std::uint16_t value) override;
    std::uint8_t in_byte(std::uint16_t port) override;
    std::uint16_t in_word(std::uint16_t port) override;
    std::uint8_t read_byte(std::uint16_t segment, std::uint16_t offset) const override;
    std::uint16_t read_word(std::uint16_t segment, std::uint16_t offset) const override;
    void write_byte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) override;
    void write_word(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) override;
    bool switched_off() const override { return switched_off_; }

    // ---- the host's side ----
    // The monitor and keyboard; the keyboard BIOS pumps it when the buffer is empty.
    void attach(FrontEnd* front_end) { front_end_ = front_end; }
    // KeyboardWaits: the moment the editor waits for a key.
    void on_empty_buffer(std::function<void()> hook) override { empty_buffer_ = std::move(hook); }
    // A key as the keyboard BIOS stores it: scan code high, character low.
    void push_key(std::uint16_t code) { keys_.push_back(code); }
    bool key_waiting() const { return !keys_.empty(); }
    std::size_t keys_waiting() const { return keys_.size(); }
    MouseDriver& mouse() { return mouse_; }
    const MouseDriver& mouse() const { return mouse_; }
    // The session ends: the program stops at its next wait for a key.
    void switch_off() { switched_off_ = true; }

    // ---- what a monitor or a test reads back ----
    const AdapterProfile& profile() const { return profile_; }
    const Memory& memory() const { return memory_; }
    const Crtc& crtc() const { return crtc_; }
    std::uint8_t hercules_configuration() const { return hercules_config_; }
    const FontBlock& font() const { return font_; }
    AdapterView view() const;
    // Grows whenever what the adapter shows may have changed: video memory,
    // the CRT controller, the font or the mode.
    std::uint64_t display_generation() const { return display_generation_; }
    // Writes a program made outside video memory and the BIOS data area
    // (the BIOS data area's are in the log).
    unsigned long stray_writes() const { return stray_writes_; }
    MachineLog& log() { return log_; }
    const MachineLog& log() const { return log_; }

private:
    Pc(const AdapterProfile& profile, bool mouse_installed, Memory memory);
    void power_on();
    void apply_text_mode(std::uint8_t mode);
    bool is_crtc_port(std::uint16_t port) const;
    void store_byte(std::uint32_t address, std::uint8_t value);

    AdapterProfile profile_;
    Memory memory_;
    Crtc crtc_;
    std::uint8_t hercules_config_ = 0;
    FontBlock font_;
    bool lines350_ = false;
    std::uint16_t vertical_lines_ = 400;
    std::deque<std::uint16_t> keys_;
    MouseDriver mouse_;
    FrontEnd* front_end_ = nullptr;
    std::function<void()> empty_buffer_;
    bool switched_off_ = false;
    std::uint64_t display_generation_ = 0;
    unsigned long stray_writes_ = 0;
    MachineLog log_;
};

}  // namespace platform::pc
