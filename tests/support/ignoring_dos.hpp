#pragma once
// DOS with one file that always opens, where a disk error strikes during the
// read, the write or the close and is answered by the installed handler; the
// call then reports success all the same, as DOS does once the handler says
// "ignore". Only the editor's cleared disk-ok bit can tell.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "platform/services.hpp"

namespace test_support {

class IgnoringDos final : public platform::DosServices {
public:
    enum class Strike { nowhere, read, write, close };
    explicit IgnoringDos(Strike strike) : strike_(strike) {}

    std::optional<platform::FileHandle> open_file(std::span<const std::uint8_t>, const char*) override {
        return platform::FileHandle{5};
    }
    std::size_t read_file(platform::FileHandle, std::span<std::uint8_t> buffer, std::size_t record) override {
        if (strike_ == Strike::read) {
            handler_(platform::CriticalError{0x0B, false});  // read fault, ignored
        }
        std::fill(buffer.begin(), buffer.end(), std::uint8_t{0xEE});
        return buffer.size() / record;
    }
    std::size_t write_file(platform::FileHandle, std::span<const std::uint8_t> data, std::size_t record) override {
        if (strike_ == Strike::write) {
            handler_(platform::CriticalError{0x0A, true});  // write fault, ignored
        }
        return data.size() / record;
    }
    int close_file(platform::FileHandle) override {
        if (strike_ == Strike::close) {
            handler_(platform::CriticalError{0x0A, true});  // write fault, ignored
        }
        return 0;
    }
    int find_first(const char*, std::uint8_t, platform::SearchRecord&) override { return 18; }
    int find_next(platform::SearchRecord&) override { return 18; }
    std::int16_t run_program(const char*) override { return -1; }
    void install_critical_error_handler(platform::CriticalErrorHandler handler) override {
        handler_ = std::move(handler);
    }

private:
    Strike strike_;
    platform::CriticalErrorHandler handler_;
};

}  // namespace test_support
