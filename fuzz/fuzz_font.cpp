// The bytes of a font file, read by the full display set-up at start-up and
// again by F6, on a colour VGA (user-font load) and on a Hercules card (RAM
// font). Its whole 16-byte glyphs, up to 256, are loaded; nothing else is.

#include <algorithm>

#include "file_oracle.hpp"
#include "harness.hpp"
#include "platform/key_codes.hpp"

namespace {

constexpr std::size_t max_file = 8192;

void check_font(const platform::pc::Pc& pc, std::span<const std::uint8_t> file) {
    const std::size_t glyphs = std::min<std::size_t>(file.size() / 16, 256);
    if (pc.profile().family == platform::pc::AdapterFamily::hercules) {
        for (std::size_t i = 0; i < glyphs * 16; ++i) {
            fuzz::check(pc.memory().byte(platform::pc::hercules_ram_font + static_cast<std::uint32_t>(i)) == file[i],
                        "RAM font differs from the file");
        }
        fuzz::check(pc.view().ram_font == (glyphs != 0), "RAM font switched wrongly");
        return;
    }
    const auto& font = pc.font();
    for (std::size_t c = 0; c < 256; ++c) {
        fuzz::check(font.user[c] == (c < glyphs), "a glyph loaded that the file does not hold, or one missed");
        if (c < glyphs) {
            fuzz::check(std::equal(file.begin() + static_cast<std::ptrdiff_t>(c * 16),
                                   file.begin() + static_cast<std::ptrdiff_t>(c * 16 + 16), font.glyphs[c].begin()),
                        "glyph differs from the file");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare_process();
    const std::span<const std::uint8_t> file(data, std::min(size, max_file));
    for (const auto& profile : {platform::pc::vga_profile, platform::pc::hercules_profile}) {
        fuzz::Sandbox box;
        box.write("zarvel.evf", file);
        fuzz::FileOracle oracle(box);
        const auto before = box.names();
        oracle.take_picture();
        {
            fuzz::Session session(box, profile, true);
            session.run({}, {});
            check_font(session.pc(), file);
        }
        {
            fuzz::Session session(box, profile, true);
            session.run({}, {fuzz::key(platform::keys::function(6)), fuzz::key(platform::keys::function(6))});
            check_font(session.pc(), file);
        }
        box.check_untouched_outside(before);
        oracle.check();
    }
    return 0;
}
