/*
 * Splits the parameter text of a control sequence into bounded decimal numbers. One number that
 * bounded_number refuses makes parameter_numbers refuse the whole text.
 */
#include "platform/terminal/sequence_numbers.hpp"

namespace platform::terminal {

std::optional<int> bounded_number(std::string_view digits, int largest) {
    if (digits.empty()) {
        return std::nullopt;
    }
    // Checked at every digit, so a run of digits never grows past the bound.
    long long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // The value is at most `largest` here, so one more digit cannot overflow a long long. With
        // a bound of 255, "256" goes 2, 25, 256 and is refused at the last digit.
        value = value * 10 + (c - '0');
        if (value > largest) {
            return std::nullopt;
        }
    }
    return static_cast<int>(value);
}

// "1;5:3" gives first {1, 5, 0} and count 2. Empty text still holds one empty parameter, so it
// gives a single 0 and count 1.
std::optional<ParameterNumbers> parameter_numbers(std::string_view params, int largest) {
    ParameterNumbers out;
    while (true) {
        const std::size_t semicolon = params.find(';');
        std::string_view field = params.substr(0, semicolon);
        const std::size_t colon = field.find(':');
        std::string_view subs = colon == std::string_view::npos ? std::string_view{} : field.substr(colon + 1);
        field = field.substr(0, colon);
        const auto value = field.empty() ? std::optional<int>{0} : bounded_number(field, largest);
        if (!value) {
            return std::nullopt;
        }
        while (!subs.empty()) {
            const std::size_t next = subs.find(':');
            const std::string_view sub = subs.substr(0, next);
            if (!sub.empty() && !bounded_number(sub, largest)) {
                return std::nullopt;
            }
            subs = next == std::string_view::npos ? std::string_view{} : subs.substr(next + 1);
        }
        // Parameters past the array are still checked and counted, so `count` can exceed 3 and
        // tells a caller there were more.
        if (out.count < out.first.size()) {
            out.first[out.count] = *value;
        }
        ++out.count;
        if (semicolon == std::string_view::npos) {
            return out;
        }
        params.remove_prefix(semicolon + 1);
    }
}

}  // namespace platform::terminal
