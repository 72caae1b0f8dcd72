#pragma once
// The PC's first megabyte, addressed by segment and offset.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "platform/bios_data_area.hpp"
#include "platform/video_memory.hpp"

namespace platform::pc {

constexpr std::uint32_t memory_size = 0x100000;

// Segment:offset to the 20-bit physical address; like the 8086, an address
// past the first megabyte wraps to its start.
constexpr std::uint32_t physical(std::uint16_t segment, std::uint16_t offset) {
    return ((static_cast<std::uint32_t>(segment) << 4) + offset) & (memory_size - 1);
}

// Where the adapters keep text and the Hercules RAM font, as physical addresses.
constexpr std::uint32_t monochrome_text = physical(video_memory::segment, video_memory::monochrome_text);
constexpr std::uint32_t colour_text = physical(video_memory::segment, video_memory::colour_text);
constexpr std::uint32_t hercules_ram_font = physical(video_memory::segment, video_memory::hercules_ram_font);
// The BIOS data area: the 256 bytes of segment 0040h.
constexpr std::uint32_t bios_data_area_begin = physical(bda::segment, 0);
constexpr std::uint32_t bios_data_area_end = bios_data_area_begin + 0x100;
constexpr bool in_bios_data_area(std::uint32_t address) {
    return address >= bios_data_area_begin && address < bios_data_area_end;
}
constexpr std::uint32_t video_memory_begin = 0xA0000;
constexpr std::uint32_t video_memory_end = 0xC0000;

// The megabyte is asked for zeroed (calloc: the host hands out pages that
// read as zero and cost nothing until written), so the few pages a program
// writes, text memory and the BIOS data area, are all of it that is resident.
class Memory {
public:
    Memory() : bytes_(static_cast<std::uint8_t*>(std::calloc(memory_size, 1))) {
        if (!bytes_) {
            throw std::bad_alloc();
        }
    }

    std::uint8_t byte(std::uint32_t address) const { return bytes_[address & (memory_size - 1)]; }
    void set_byte(std::uint32_t address, std::uint8_t value) { bytes_[address & (memory_size - 1)] = value; }

    std::uint16_t word(std::uint32_t address) const {
        return static_cast<std::uint16_t>(byte(address) | (byte(address + 1) << 8));
    }
    void set_word(std::uint32_t address, std::uint16_t value) {
        set_byte(address, static_cast<std::uint8_t>(value & 0xFF));
        set_byte(address + 1, static_cast<std::uint8_t>(value >> 8));
    }

    // `count` words from `address` on, as one store loop: a mode set
    // clears the whole text memory this way.
    void fill_words(std::uint32_t address, std::uint32_t count, std::uint16_t value) {
        for (std::uint32_t i = 0; i < count; ++i) {
            set_word(address + 2 * i, value);
        }
    }

    const std::uint8_t* data() const { return bytes_.get(); }
    // Every byte back to zero, as at power-on.
    void clear() { std::memset(bytes_.get(), 0, memory_size); }

private:
    struct Release {
        void operator()(std::uint8_t* bytes) const { std::free(bytes); }
    };
    std::unique_ptr<std::uint8_t[], Release> bytes_;
};

}  // namespace platform::pc
