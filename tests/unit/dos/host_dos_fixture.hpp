#pragma once
// HostDos over a fresh directory, and reading or saving a whole file through
// it the way the editor does.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/host_dos.hpp"
#include "support/temp_dir.hpp"

namespace dos_test {

namespace fs = std::filesystem;
using test_support::bytes;
using test_support::names_in;
using test_support::read_file;
using test_support::TempDir;
using test_support::write_file;

class HostDosTest : public ::testing::Test {
protected:
    // The whole file through "rb", or empty when the open fails.
    std::optional<std::string> load(std::string_view name) {
        const auto file = dos.open_file(bytes(name), "rb");
        if (!file) {
            return std::nullopt;
        }
        std::array<std::uint8_t, 4096> buffer{};
        std::string content;
        for (std::size_t n; (n = dos.read_file(*file, buffer, 1)) > 0;) {
            content.append(reinterpret_cast<const char*>(buffer.data()), n);
        }
        EXPECT_EQ(dos.close_file(*file), 0);
        return content;
    }

    // A whole save through "wb": true when open, write and close all succeed.
    bool save(std::string_view name, std::string_view content) {
        const auto file = dos.open_file(bytes(name), "wb");
        if (!file) {
            return false;
        }
        const bool written = dos.write_file(*file, bytes(content), 1) == content.size();
        return dos.close_file(*file) == 0 && written;
    }

    // The handler answers "ignore", the answer that would hide a failure
    // if anything could.
    void record_critical_errors() {
        dos.install_critical_error_handler([this](const platform::CriticalError& e) {
            reported.push_back(e);
            return std::uint8_t{0};
        });
    }

    TempDir dir;
    platform::dos::HostDos dos{dir.path()};
    std::vector<platform::CriticalError> reported;  // as the INT 24h handler saw them
};

}  // namespace dos_test
