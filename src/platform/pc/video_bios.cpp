// INT 10h, the video BIOS of the emulated adapter, and what the adapter shows.

#include <algorithm>

#include "platform/bios_data_area.hpp"
#include "platform/crtc_registers.hpp"
#include "platform/hercules.hpp"
#include "platform/pc/pc.hpp"

namespace platform::pc {

namespace {

bool is_ega_or_vga(AdapterFamily family) {
    return family == AdapterFamily::ega || family == AdapterFamily::vga;
}

bool is_6845(AdapterFamily family) { return !is_ega_or_vga(family); }

}  // namespace

void Pc::select_scan_lines(std::uint8_t bl) {
    // INT 10h AH=12h BL=30h AL=01h: 350 scan lines from the next text-mode
    // set on. Only a VGA BIOS has the function.
    log_.add({LogKind::int10, 0x1201, bl});
    if (profile_.family == AdapterFamily::vga && bl == 0x30) {
        lines350_ = true;
    }
}

void Pc::set_video_mode(std::uint8_t mode) {
    // INT 10h AH=00h AL=mode.
    log_.add({LogKind::int10, mode});
    apply_text_mode(mode);
}

void Pc::apply_text_mode(std::uint8_t requested) {
    // The PC BIOS looks at the equipment word first: with the monochrome
    // adapter installed, every mode request becomes mode 7.
    const std::uint16_t equipment = memory_.word(physical(bda::segment, bda::equipment_word));
    if ((equipment & bda::equipment_video_mask) == bda::equipment_monochrome) {
        requested = 7;
    }
    const TextMode mode = text_mode_for(profile_.family, requested, lines350_);

    switch (profile_.family) {
    case AdapterFamily::cga: vertical_lines_ = 200; break;
    case AdapterFamily::mda:
    case AdapterFamily::hercules:
    case AdapterFamily::ega: vertical_lines_ = 350; break;
    case AdapterFamily::vga: vertical_lines_ = lines350_ ? 350 : 400; break;
    }

    auto bda_at = [](std::uint16_t offset) { return physical(bda::segment, offset); };
    memory_.set_byte(bda_at(bda::video_mode), mode.mode);
    memory_.set_word(bda_at(bda::columns), mode.columns);
    memory_.set_word(bda_at(bda::page_length), mode.page_length);
    memory_.set_word(bda_at(bda::page_start), 0);
    for (std::uint16_t page = 0; page < 8; ++page) {
        memory_.set_word(bda_at(static_cast<std::uint16_t>(bda::cursor_positions + 2 * page)), 0);
    }
    memory_.set_word(bda_at(bda::cursor_type),
                     static_cast<std::uint16_t>((mode.crtc[crtc::cursor_start] << 8) | mode.crtc[crtc::cursor_end]));
    memory_.set_byte(bda_at(bda::active_page), 0);
    if (is_ega_or_vga(profile_.family)) {
        memory_.set_byte(bda_at(bda::rows_minus_one), 24);
        memory_.set_word(bda_at(bda::character_height), mode.character_height);
    }

    // The mode set clears the screen: blanks in attribute 07h.
    const bool monochrome = mode.mode == 7;
    const std::uint32_t base = monochrome ? monochrome_text : colour_text;
    const std::uint32_t words = monochrome ? 0x800 : 0x2000;
    memory_.fill_words(base, words, 0x0720);

    crtc_.index = 0;
    crtc_.registers.fill(0);
    std::copy(mode.crtc.begin(), mode.crtc.end(), crtc_.registers.begin());

    // The built-in character set comes back.
    font_.user.fill(false);
    ++display_generation_;
}

std::uint16_t Pc::read_display_combination(std::uint16_t bx) {
    // INT 10h AX=1A00h: BL active display, BH alternate display.
    const std::uint16_t answer = profile_.display_combination ? *profile_.display_combination : bx;
    log_.add({LogKind::int10, 0x1A00, bx, 0, 0, {Returned::bx, {0, answer}}});
    return answer;
}

std::uint16_t Pc::ega_information(std::uint16_t bx) {
    // INT 10h AH=12h BL=10h: BH colour (0) or mono (1), BL memory size.
    const std::uint16_t answer = profile_.ega_information ? *profile_.ega_information : bx;
    log_.add({LogKind::int10, 0x1200, bx, 0, 0, {Returned::bx, {0, answer}}});
    return answer;
}

void Pc::load_user_font(std::span<const std::uint8_t> glyphs, std::uint16_t count,
                        std::uint16_t first, std::uint8_t bytes_per_glyph, std::uint8_t block) {
    // INT 10h AX=1100h: ES:BP glyphs, CX count, DX first, BH bytes per glyph, BL block.
    log_.add({LogKind::int10, 0x1100, static_cast<std::uint16_t>((bytes_per_glyph << 8) | block),
              count, first});
    if (!is_ega_or_vga(profile_.family) || block != 0 || bytes_per_glyph == 0) {
        return;
    }
    const std::size_t height = std::min<std::size_t>(bytes_per_glyph, 32);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t code = first + i;
        const std::size_t source = i * bytes_per_glyph;
        if (code > 255 || source + bytes_per_glyph > glyphs.size()) {
            break;
        }
        auto& glyph = font_.glyphs[code];
        glyph.fill(0);
        std::copy_n(glyphs.begin() + static_cast<std::ptrdiff_t>(source), height, glyph.begin());
        font_.user[code] = true;
    }
    ++display_generation_;
}

AdapterView Pc::view() const {
    const auto& r = crtc_.registers;
    const auto start = static_cast<std::uint16_t>((r[crtc::start_address_high] << 8) | r[crtc::start_address_low]);
    const auto location =
        static_cast<std::uint16_t>((r[crtc::cursor_location_high] << 8) | r[crtc::cursor_location_low]);
    const bool monochrome = profile_.monochrome;

    AdapterView view{};
    view.text_address = (monochrome ? monochrome_text : colour_text) + 2u * start;
    view.scan_lines = static_cast<std::uint8_t>((r[crtc::maximum_scan_line] & crtc::scan_line_mask) + 1);
    if (is_6845(profile_.family)) {
        // The 6845 shows R1 characters a row and R6 rows.
        view.columns = r[crtc::horizontal_displayed];
        view.rows = r[crtc::vertical_displayed];
        view.vertical_lines = static_cast<std::uint16_t>(view.rows * view.scan_lines);
        view.cursor_enabled = (r[crtc::cursor_start] & crtc::cursor_mode_6845) != crtc::cursor_off;
    } else {
        view.columns = static_cast<std::uint8_t>(r[crtc::horizontal_displayed] + 1);
        view.vertical_lines = vertical_lines_;
        view.rows = static_cast<std::uint8_t>(vertical_lines_ / view.scan_lines);
        view.cursor_enabled = (r[crtc::cursor_start] & crtc::cursor_off) == 0;
    }
    view.monochrome = monochrome;
    view.ram_font = profile_.family == AdapterFamily::hercules && (r[hercules::xmode] & hercules::xmode_ram_font) != 0;
    view.cursor_cell = static_cast<std::uint16_t>(location - start);
    view.cursor_start = r[crtc::cursor_start] & crtc::scan_line_mask;
    view.cursor_end = r[crtc::cursor_end] & crtc::scan_line_mask;
    return view;
}

}  // namespace platform::pc
