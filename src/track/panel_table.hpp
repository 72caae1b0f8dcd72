#pragma once
// The PanelTable: the side panel, page columns 30..39 in all 30 rows.
// Rows 0..6 text (character codes), 7..8 the terrain palette (terrain codes),
// 9..28 the element palette and 29 the status cells (element codes). Only the
// name field (row 0, columns 32..39) and the scenery field (row 1, columns
// 32..39) change at run time, so the editor keeps a copy of it.

#include <array>
#include <cstdint>

#include "display/text_page.hpp"

namespace track {

using PanelRow = std::array<std::uint8_t, display::page_columns - display::panel_first_column>;
using PanelTable = std::array<PanelRow, display::page_rows>;

using display::panel_first_column;
inline constexpr std::uint8_t last_text_row = 6;
inline constexpr std::uint8_t first_terrain_row = 7;
inline constexpr std::uint8_t last_terrain_row = 8;
inline constexpr std::uint8_t first_element_row = 9;

// The panel as it is at start. Columns 30..39 left to right.
inline constexpr PanelTable initial_panel_table = {{
    // text, in hexadecimal: "F:DEFAULT ", "H:" and eight zeros, the legend
    {0x46, 0x3A, 0x44, 0x45, 0x46, 0x41, 0x55, 0x4C, 0x54, 0x20},  //  0 F:DEFAULT
    {0x48, 0x3A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  //  1 H:
    {0x4C, 0x4F, 0x41, 0x44, 0xFA, 0x53, 0x41, 0x56, 0x45, 0x00},  //  2 LOAD SAVE
    {0x44, 0x49, 0x52, 0xFA, 0xFA, 0x43, 0x4C, 0x53, 0x00, 0x00},  //  3 DIR CLS
    {0x52, 0x55, 0x4E, 0xFA, 0xFA, 0x45, 0x58, 0x49, 0x54, 0x00},  //  4 RUN EXIT
    {0x55, 0x50, 0xFA, 0xFA, 0xFA, 0x44, 0x4F, 0x57, 0x4E, 0x00},  //  5 UP DOWN
    {0x49, 0x4E, 0x53, 0xFA, 0xFA, 0x44, 0x45, 0x4C, 0x00, 0x00},  //  6 INS DEL
    // terrain palette, terrain codes in decimal
    {  0,   3,   2,   1,  13,  12,  17,  16,   7,   8},  //  7
    {  0,   4,   5,   6,  14,  11,  18,  15,  10,   9},  //  8
    // element palette, element codes in decimal
    {  0,   6,   5,   7,   1, 180,  52,  53, 105, 106},  //  9
    {  4,   8,  74,   9, 179, 181,  54,  55, 107, 108},  // 10
    { 79,  75,  76,  82,  10,  11,  91,  87,  88,  94},  // 11
    { 77,  81,  80,  78,  12,  13,  89,  93,  92,  90},  // 12
    {  0,  16,  15,  17, 134, 136, 119, 123, 118, 124},  // 13
    { 14,  18, 125,  19, 135, 137, 121, 117, 120, 122},  // 14
    {130, 126, 127, 133,  20,  21, 163, 164, 165, 166},  // 15
    {128, 132, 131, 129,  22,  23, 159, 160, 161, 162},  // 16
    {  0,  26,  25,  27, 147, 149, 155, 156, 157, 158},  // 17
    { 24,  28, 138,  29, 148, 150, 167, 168, 169, 170},  // 18
    {143, 139, 140, 146,  30,  31, 171, 172, 173, 174},  // 19
    {141, 145, 144, 142,  32,  33, 175, 176, 177, 178},  // 20
    { 46, 113,  42,  41,  50,  47, 153, 152, 151, 154},  // 21
    { 48, 109,  49, 112, 110, 114,   2, 255,   0,   0},  // 22
    { 40, 111,  44,  45,  51,  43, 254, 253,   0,   0},  // 23
    { 71,  39,  98,  59,  85,  86,  73,  69,  84,  72},  // 24
    { 68,  34, 101,  58,  64,  65,  36,  35, 104,  37},  // 25
    { 83, 103,  99,  62,  66,  67,  95, 102, 100,  96},  // 26
    { 70,  38,  97,  60, 115, 116,  56,  57,  63,  61},  // 27
    {  0,   0,   0,   0,   0,   0,   0,   0,   0,   0},  // 28
    // status cells, element codes in decimal
    {  0,   7,  24,   7,   2,   9,   3,   4, 179,   7},  // 29
}};

}  // namespace track
