#include "platform/pc/pc.hpp"

#include <utility>

#include "platform/bios_data_area.hpp"
#include "platform/crtc_registers.hpp"
#include "platform/hercules.hpp"

namespace platform::pc {

Pc::Pc(const AdapterProfile& profile, bool mouse_installed) : profile_(profile), mouse_(mouse_installed) {
    power_on();
}

Pc::Pc(const AdapterProfile& profile, bool mouse_installed, Memory memory)
    : profile_(profile), memory_(std::move(memory)), mouse_(mouse_installed) {
    memory_.clear();
    power_on();
}

void Pc::reset(const AdapterProfile& profile, bool mouse_installed) {
    *this = Pc(profile, mouse_installed, std::move(memory_));
}

void Pc::power_on() {
    // The BIOS records the adapter in the equipment word, keeps the CRT
    // controller's port and sets the initial text mode.
    memory_.set_word(physical(bda::segment, bda::equipment_word), profile_.equipment_video_bits);
    memory_.set_word(physical(bda::segment, bda::crtc_base), profile_.crtc_port);
    apply_text_mode(profile_.monochrome ? 7 : 3);
}

// ---- ports ----

bool Pc::is_crtc_port(std::uint16_t port) const {
    return port == profile_.crtc_port || port == crtc::data_port_of(profile_.crtc_port);
}

void Pc::out_byte(std::uint16_t port, std::uint8_t value) {
    log_.add({LogKind::out_byte, port, value});
    if (is_crtc_port(port)) {
        if (port == profile_.crtc_port) {
            crtc_.index = value & (crtc_register_count - 1);
        } else {
            crtc_.registers[crtc_.index] = value;
            ++display_generation_;
        }
    } else if (port == hercules::configuration_port && profile_.family == AdapterFamily::hercules) {
        hercules_config_ = value;
    }
}

void Pc::out_word(std::uint16_t port, std::uint16_t value) {
    // OUT DX, AX: AL goes to DX and AH to DX+1, so a word written to a CRT
    // controller index port selects a register and writes it at once.
    log_.add({LogKind::out_word, port, value});
    const bool logging = log_.enabled;
    log_.enabled = false;
    out_byte(port, static_cast<std::uint8_t>(value & 0xFF));
    out_byte(static_cast<std::uint16_t>(port + 1), static_cast<std::uint8_t>(value >> 8));
    log_.enabled = logging;
}

std::uint8_t Pc::in_byte(std::uint16_t port) {
    std::uint8_t value = 0xFF;  // nothing answers: the bus floats high
    if (is_crtc_port(port) && profile_.crtc_readable) {
        value = port == profile_.crtc_port ? crtc_.index : crtc_.registers[crtc_.index];
    }
    log_.add({LogKind::in_byte, port, value});
    return value;
}

std::uint16_t Pc::in_word(std::uint16_t port) {
    const bool logging = log_.enabled;
    log_.enabled = false;
    const std::uint8_t low = in_byte(port);
    const std::uint8_t high = in_byte(static_cast<std::uint16_t>(port + 1));
    log_.enabled = logging;
    const auto value = static_cast<std::uint16_t>(low | (high << 8));
    log_.add({LogKind::in_word, port, value});
    return value;
}

// ---- memory ----

std::uint8_t Pc::read_byte(std::uint16_t segment, std::uint16_t offset) const {
    return memory_.byte(physical(segment, offset));
}

std::uint16_t Pc::read_word(std::uint16_t segment, std::uint16_t offset) const {
    return static_cast<std::uint16_t>(read_byte(segment, offset) |
                                      (read_byte(segment, static_cast<std::uint16_t>(offset + 1)) << 8));
}

// Every byte a program writes comes through here, a full redraw's
// thousands of them too: one function, so the machine's type is checked
// once a byte where the sanitizers look.
void Pc::store_byte(std::uint32_t address, std::uint8_t value) {
    if (address >= video_memory_begin && address < video_memory_end) {
        ++display_generation_;
    } else if (!in_bios_data_area(address)) {
        ++stray_writes_;
    }
    memory_.set_byte(address, value);
}

void Pc::write_byte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    const std::uint32_t address = physical(segment, offset);
    if (in_bios_data_area(address)) {
        log_.add({LogKind::bda_byte, static_cast<std::uint16_t>(address - bios_data_area_begin), value});
    }
    store_byte(address, value);
}

void Pc::write_word(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
    const std::uint32_t address = physical(segment, offset);
    if (in_bios_data_area(address)) {
        log_.add({LogKind::bda_word, static_cast<std::uint16_t>(address - bios_data_area_begin), value});
    }
    store_byte(address, static_cast<std::uint8_t>(value & 0xFF));
    store_byte(physical(segment, static_cast<std::uint16_t>(offset + 1)), static_cast<std::uint8_t>(value >> 8));
}

// ---- keyboard BIOS ----

std::optional<std::uint16_t> Pc::peek_key() {
    // INT 16h AH=01h. An empty buffer is the moment the monitor and keyboard
    // get their turn: the front-end delivers input and presents the screen.
    if (keys_.empty() && empty_buffer_) {
        empty_buffer_();
    }
    if (keys_.empty() && front_end_ != nullptr && !switched_off_) {
        front_end_->pump(true);
    }
    if (keys_.empty()) {
        log_.add({LogKind::int16, 0x0100, 0});
        return std::nullopt;
    }
    log_.add({LogKind::int16, 0x0100, keys_.front()});
    return keys_.front();
}

std::uint16_t Pc::read_key() {
    // INT 16h AH=00h waits for a key; the editor only reads after a peek
    // found one. A machine being switched off answers Ctrl-Break (0000h).
    while (keys_.empty() && front_end_ != nullptr && !switched_off_) {
        front_end_->pump(true);
    }
    std::uint16_t code = 0x0000;
    if (!keys_.empty()) {
        code = keys_.front();
        keys_.pop_front();
    }
    log_.add({LogKind::int16, 0x0000, code});
    return code;
}

// ---- mouse driver ----

std::uint16_t Pc::reset_mouse() {
    const std::uint16_t ax = mouse_.reset();
    log_.add({LogKind::int33, 0x0000, 0, 0, 0, {Returned::ax, {ax}}});
    return ax;
}

void Pc::show_mouse_pointer() {
    log_.add({LogKind::int33, 0x0001});
    mouse_.show();
}

void Pc::hide_mouse_pointer() {
    log_.add({LogKind::int33, 0x0002});
    mouse_.hide();
}

MouseState Pc::mouse_position_and_buttons() {
    const MouseState state = mouse_.installed() ? mouse_.state() : MouseState{};
    log_.add({LogKind::int33, 0x0003, 0, 0, 0,
              {Returned::bx | Returned::cx | Returned::dx, {0, state.buttons, state.x, state.y}}});
    return state;
}

void Pc::set_mouse_vertical_range(std::uint16_t min, std::uint16_t max) {
    log_.add({LogKind::int33, 0x0008, 0, min, max});
    mouse_.set_vertical_range(min, max);
}

}  // namespace platform::pc
