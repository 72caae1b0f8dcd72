#pragma once
// The DOS file name: a name part of 1..8 characters and an extension of 0..3,
// held in upper case as DOS holds it. The editor's names come in as
// character bytes; the host's names are UTF-8, each character byte 80h..FFh
// being its code page 437 character.

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::dos {

struct DosName {
    std::string base;  // 1..8 character bytes, ASCII letters in upper case
    std::string ext;   // 0..3 character bytes, likewise

    // "BASE.EXT", or "BASE" without an extension: what a search record holds.
    std::string text() const;

    // DOS lists by name part, then extension.
    friend bool operator==(const DosName&, const DosName&) = default;
    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 misreads a defaulted <=>
    friend std::strong_ordering operator<=>(const DosName&, const DosName&) = default;
};

inline constexpr std::size_t base_length = 8;
inline constexpr std::size_t ext_length = 3;

// A character byte a DOS name may hold in its name part or its extension:
// no control code, blank, dot or any of " * + , / : ; < = > ? [ \ ] |
bool is_name_byte(std::uint8_t byte);

// DOS compares names without regard to ASCII case; 80h..FFh stay as they are.
std::uint8_t upper_ascii(std::uint8_t byte);

// INT 21h AH=3Ch/3Dh: the name as DOS reads it, up to a zero byte or the end
// of the bytes. Trailing blanks of either part go; anything else outside the
// rules refuses the name, so that no name can leave the current directory.
std::optional<DosName> parse_dos_name(std::span<const std::uint8_t> bytes);

// The track list fills its empty places with this byte (a middle dot).
inline constexpr std::uint8_t list_filler = 0xFA;

// Whether the name part, up to the dot or a zero byte, is made only of the
// list's filler byte and blanks: what is taken from an empty place of the
// track list, no name a user gave. DOS would take it; the services refuse it.
bool is_filler_name(std::span<const std::uint8_t> bytes);

// The host spelling of character bytes: ASCII as it is, 80h..FFh as their
// code page 437 characters in UTF-8.
std::string host_spelling(std::string_view bytes);

}  // namespace platform::dos
