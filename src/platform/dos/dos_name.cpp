/*
 * Checks raw name bytes against the 8.3 rules and converts them to the form DOS or the host uses.
 * parse_dos_name splits the bytes at the first dot and passes each half through name_part, which
 * refuses the whole name on one bad byte. is_filler_name works on the raw bytes and is not
 * consulted by parsing, so a caller has to ask it separately.
 */
#include "platform/dos/dos_name.hpp"

#include "platform/cp437.hpp"

namespace platform::dos {
namespace {

constexpr std::string_view refused_punctuation = "\"*+,/:;<=>?[\\]|";

// One part of the name: trailing blanks dropped, then every byte must be one
// a DOS name may hold and the length must fit.
std::optional<std::string> name_part(std::string_view part, std::size_t longest) {
    // Blanks go before the length check, so "README" padded to ten bytes still fits; a blank
    // inside, as in "A B", stays and is refused below.
    while (!part.empty() && part.back() == ' ') {
        part.remove_suffix(1);
    }
    if (part.size() > longest) {
        return std::nullopt;
    }
    std::string upper;
    for (const char c : part) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (!is_name_byte(byte)) {
            return std::nullopt;
        }
        upper.push_back(static_cast<char>(upper_ascii(byte)));
    }
    return upper;
}

}  // namespace

std::string DosName::text() const { return ext.empty() ? base : base + "." + ext; }

bool is_name_byte(std::uint8_t byte) {
    if (byte < 0x20 || byte == 0x7F || byte == ' ' || byte == '.') {
        return false;
    }
    return byte >= 0x80 || refused_punctuation.find(static_cast<char>(byte)) == std::string_view::npos;
}

std::uint8_t upper_ascii(std::uint8_t byte) {
    return byte >= 'a' && byte <= 'z' ? static_cast<std::uint8_t>(byte - 'a' + 'A') : byte;
}

std::optional<DosName> parse_dos_name(std::span<const std::uint8_t> bytes) {
    std::string_view name(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    name = name.substr(0, name.find('\0'));

    const auto dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    // Without the npos test, dot + 1 would wrap to 0 and "README" would become its own extension.
    const std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);

    // A second dot is a dot among the name characters: name_part refuses it.
    auto base_part = name_part(base, base_length);
    auto ext_part = name_part(ext, ext_length);
    // An empty extension passes, so "A." equals "A", but ".TXT" is refused.
    if (!base_part || !ext_part || base_part->empty()) {
        return std::nullopt;
    }
    return DosName{std::move(*base_part), std::move(*ext_part)};
}

bool is_filler_name(std::span<const std::uint8_t> bytes) {
    bool filler = false;
    for (const std::uint8_t byte : bytes) {
        if (byte == 0 || byte == '.') {
            break;
        }
        if (byte != list_filler && byte != ' ') {
            return false;
        }
        filler = filler || byte == list_filler;
    }
    // Still false for empty or all-blank input: at least one filler byte must have been seen.
    return filler;
}

std::string host_spelling(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x80) {
            out.push_back(c);
        } else {
            cp437::append_glyph(out, byte);
        }
    }
    return out;
}

}  // namespace platform::dos
