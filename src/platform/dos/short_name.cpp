#include "platform/dos/short_name.hpp"

#include <cassert>
#include <cstdint>

#include "platform/cp437.hpp"

namespace platform::dos {
namespace {

constexpr std::size_t alias_prefix_length = 6;

// The character byte DOS would hold for a host character, in upper case, if
// it may stand in a DOS name.
std::optional<std::uint8_t> name_byte(char32_t cp) {
    const auto byte = cp437::from_unicode(cp);
    if (!byte || !is_name_byte(*byte)) {
        return std::nullopt;
    }
    return upper_ascii(*byte);
}

// Up to `longest` usable characters of `part`, the rest skipped.
std::string usable_characters(std::string_view part, std::size_t longest) {
    std::string out;
    std::size_t at = 0;
    while (at < part.size() && out.size() < longest) {
        if (const auto cp = cp437::next_utf8(part, at)) {
            if (const auto byte = name_byte(*cp)) {
                out.push_back(static_cast<char>(*byte));
            }
        }
    }
    return out;
}

// The extension as it stands, when DOS can hold all of it: an alias keeps it
// whole or not at all, for a cut extension ("trkz" as "TRK") would pass one
// kind of file off as another.
std::optional<std::string> whole_extension(std::string_view ext) {
    std::string out;
    std::size_t at = 0;
    while (at < ext.size()) {
        const auto cp = cp437::next_utf8(ext, at);
        const auto byte = cp ? name_byte(*cp) : std::nullopt;
        if (!byte || out.size() == ext_length) {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(*byte));
    }
    return out;
}

}  // namespace

std::optional<DosName> fitting_dos_name(std::string_view host_name) {
    DosName name;
    bool dot = false;
    std::size_t at = 0;
    while (at < host_name.size()) {
        const auto cp = cp437::next_utf8(host_name, at);
        if (!cp) {
            return std::nullopt;
        }
        if (*cp == '.') {
            if (dot) {
                return std::nullopt;
            }
            dot = true;
            continue;
        }
        const auto byte = name_byte(*cp);
        std::string& part = dot ? name.ext : name.base;
        if (!byte || part.size() == (dot ? ext_length : base_length)) {
            return std::nullopt;
        }
        part.push_back(static_cast<char>(*byte));
    }
    if (name.base.empty() || (dot && name.ext.empty())) {
        return std::nullopt;
    }
    return name;
}

std::optional<AliasStem> alias_stem(std::string_view host_name) {
    const auto dot = host_name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        return AliasStem{usable_characters(host_name, alias_prefix_length), {}};
    }
    auto ext = whole_extension(host_name.substr(dot + 1));
    if (!ext) {
        return std::nullopt;
    }
    return AliasStem{usable_characters(host_name.substr(0, dot), alias_prefix_length), std::move(*ext)};
}

DosName alias_name(const AliasStem& stem, unsigned tail) {
    assert(tail >= 1 && tail <= 9'999'999);
    const std::string digits = std::to_string(tail);
    const std::size_t keep = std::min(stem.prefix.size(), base_length - 1 - digits.size());
    return {stem.prefix.substr(0, keep) + "~" + digits, stem.ext};
}

}  // namespace platform::dos
