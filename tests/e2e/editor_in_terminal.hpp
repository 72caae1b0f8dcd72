#pragma once
// The fixture of the tests that run trkedit itself in a terminal: a fresh
// directory to run it in, the session, and Alt-X to end it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.hpp"
#include "terminal_keys.hpp"
#include "vterm_harness.hpp"

namespace e2e {

class EditorInTerminal : public testing::Test {
protected:
    VtermSession& start_editor(const std::vector<std::string>& arguments, int rows, int columns,
                               std::vector<std::pair<std::string, std::string>> environment) {
        SessionOptions options;
        options.directory = dir_.path();
        options.command = {TRKEDIT_PATH};
        options.command.insert(options.command.end(), arguments.begin(), arguments.end());
        options.rows = rows;
        options.columns = columns;
        options.environment = std::move(environment);
        session_.emplace(options);
        return *session_;
    }

    // Alt-X ends the editor with status 0, the terminal back on its main screen.
    void quit() {
        session_->send(keys::alt_x);
        EXPECT_EQ(session_->wait_exit(), 0) << session_->screen_text();
    }

    test_support::TempDir dir_;
    std::optional<VtermSession> session_;
};

}  // namespace e2e
