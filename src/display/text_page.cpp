/*
 * Turns page offsets into addresses in the adapter's text memory, relative to the base in e.page.
 */
#include "display/text_page.hpp"

#include <cassert>

#include "core/editor.hpp"

namespace display {

std::uint8_t page_byte(const core::Editor& e, std::uint16_t offset) {
    if (offset >= page_bytes) {
        return ' ';
    }
    return e.pc.read_byte(e.page.segment, static_cast<std::uint16_t>(e.page.offset + offset));
}

void set_page_byte(core::Editor& e, std::uint16_t offset, std::uint8_t value) {
    // Without NDEBUG a bad offset stops here; with it, the test below drops the write.
    assert(offset < page_bytes);
    if (offset < page_bytes) {
        e.pc.write_byte(e.page.segment, static_cast<std::uint16_t>(e.page.offset + offset), value);
    }
}

}  // namespace display
