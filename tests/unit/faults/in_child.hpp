#pragma once
// A test body run in a forked child, for what must not touch the test
// process itself: another user's identity, a file size limit. The child
// reports back through a pipe: nothing for a pass, its findings for a
// failure, "skip: why" when it cannot run here.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <string_view>

namespace faults_test {

// What the child found, one line per finding.
class Findings {
public:
    void expect(bool ok, std::string_view what) {
        if (!ok) {
            text_ += std::string(what) + "\n";
        }
    }
    void skip(std::string_view why) { text_ = "skip: " + std::string(why); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The findings of `body` run in a child; a child that died says so.
inline std::string in_child(const std::function<void(Findings&)>& body) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return "no fork";
    }
    if (child == 0) {
        ::close(pipe_fds[0]);
        Findings findings;
        body(findings);
        const std::string& text = findings.text();
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t n = ::write(pipe_fds[1], text.data() + at, text.size() - at);
            if (n <= 0) {
                break;
            }
            at += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipe_fds[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        report += "the child ended with status " + std::to_string(status) + "\n";
    }
    return report;
}

}  // namespace faults_test
