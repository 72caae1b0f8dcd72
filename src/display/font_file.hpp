#pragma once
// The editor's font file "zarvel.evf": glyphs of 16 bytes, back to back, no
// header; glyph n begins at 16n. Read as up to 256 whole records into the
// 4096-byte font buffer.

#include <cstddef>
#include <cstdint>

namespace core { struct Editor; }

namespace display {

inline constexpr char font_file_name[] = "zarvel.evf";
inline constexpr std::size_t glyph_bytes = 16;

// Opens the font file as the current file. False when the open failed, or a
// critical error cleared the disk-ok bit (the file is then closed again).
bool open_font_file(core::Editor& e);
// Reads up to 256 glyphs; the count of whole glyphs read, 0 also when a
// critical error cleared the disk-ok bit.
std::uint16_t read_font(core::Editor& e);
// Closes the current file.
void close_font_file(core::Editor& e);

}  // namespace display
