#include "additions/step.hpp"

#include <cassert>
#include <span>
#include <type_traits>

namespace additions {
namespace {

// Every byte of an EditState is a byte of the state: no padding to compare
// or to carry, so a step is taken over the whole object.
static_assert(std::has_unique_object_representations_v<EditState>);
static_assert(std::is_trivially_copyable_v<EditState>);

std::span<const std::uint8_t> bytes_of(const EditState& s) {
    return {reinterpret_cast<const std::uint8_t*>(&s), sizeof s};
}

std::span<std::uint8_t> bytes_of(EditState& s) { return {reinterpret_cast<std::uint8_t*>(&s), sizeof s}; }

void put_count(std::vector<std::uint8_t>& out, std::size_t n) {
    while (n >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(0x80 | (n & 0x7F)));
        n >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(n));
}

std::size_t take_count(const std::vector<std::uint8_t>& in, std::size_t& at) {
    std::size_t n = 0;
    for (unsigned shift = 0;; shift += 7) {
        const std::uint8_t b = in[at++];
        n |= static_cast<std::size_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) {
            return n;
        }
    }
}

// A run of unchanged bytes this short costs less kept inside a changed run
// (as zeros) than as the two counts of a new run.
constexpr std::size_t joined_gap = 2;

}  // namespace

Step::Step(const EditState& before, const EditState& after) {
    const auto from = bytes_of(before);
    const auto to = bytes_of(after);
    std::vector<std::uint8_t> runs;
    std::size_t done = 0;  // bytes up to here are written as runs or skipped
    std::size_t i = 0;
    while (i < from.size()) {
        if (from[i] == to[i]) {
            ++i;
            continue;
        }
        // A run from i to the first unchanged stretch longer than joined_gap.
        std::size_t end = i + 1;
        for (std::size_t same = 0; end < from.size(); ++end) {
            same = from[end] == to[end] ? same + 1 : 0;
            if (same > joined_gap) {
                end -= joined_gap;
                break;
            }
        }
        while (from[end - 1] == to[end - 1]) {
            --end;  // the run ends on a change
        }
        put_count(runs, i - done);
        put_count(runs, end - i);
        for (std::size_t k = i; k < end; ++k) {
            runs.push_back(static_cast<std::uint8_t>(from[k] ^ to[k]));
        }
        done = i = end;
    }
    runs_.assign(runs.begin(), runs.end());  // exactly as large as it needs
}

void Step::apply(EditState& state) const {
    const auto bytes = bytes_of(state);
    std::size_t at = 0;
    std::size_t place = 0;
    while (at < runs_.size()) {
        place += take_count(runs_, at);
        const std::size_t length = take_count(runs_, at);
        assert(place + length <= bytes.size() && at + length <= runs_.size());
        for (std::size_t k = 0; k < length; ++k) {
            bytes[place++] ^= runs_[at++];
        }
    }
}

}  // namespace additions
