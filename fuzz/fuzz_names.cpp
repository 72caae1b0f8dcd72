// A directory of odd names (control bytes, escapes, high bytes, long names,
// names that differ only in case, names that only look like tracks, links
// out of the directory), listed at start-up and each listed name opened
// from the list with a click. Every listed name must open, different names
// must open different files, and only tracks of the directory are listed.
//
// The input is split at zero bytes into entries of up to 40. An entry's
// first byte: bits 0-1 the extension (".trk", ".TRK", ".tRk", none), bit 2
// a directory instead of a file, bit 3 a short file, bit 4 a symbolic link
// to a track outside the directory instead of a file, bit 5 one more
// character after the extension (bits 6-7: "z", "~", a newline, a blank);
// the rest is the name.

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "display/text_page.hpp"
#include "file_oracle.hpp"
#include "harness.hpp"
#include "platform/dos/track_name.hpp"

namespace {

constexpr std::size_t max_entries = 40;
constexpr std::size_t max_name = 240;
constexpr std::size_t max_opened = 12;
constexpr std::array<std::string_view, 4> extensions = {".trk", ".TRK", ".tRk", ""};
constexpr std::array<char, 4> past_extension = {'z', '~', '\n', ' '};

struct Entry {
    std::string name;
    bool directory = false;
    bool short_file = false;
    bool outside_link = false;
};

std::vector<Entry> decode(const std::uint8_t* data, std::size_t size) {
    std::vector<Entry> entries;
    std::size_t i = 0;
    while (i < size && entries.size() < max_entries) {
        const std::uint8_t flags = data[i++];
        std::string name;
        while (i < size && data[i] != 0) {
            const char c = static_cast<char>(data[i++]);
            if (name.size() < max_name) {
                name += c == '/' ? '_' : c;
            }
        }
        ++i;  // the zero byte
        name += extensions[flags & 3];
        if ((flags & 0x20) != 0) {
            name += past_extension[flags >> 6];
        }
        if (name.empty() || name == "." || name == "..") {
            continue;
        }
        entries.push_back({name, (flags & 4) != 0, (flags & 8) != 0, (flags & 0x10) != 0});
    }
    return entries;
}

// The first character of every slot of the list that holds a name.
std::vector<std::pair<int, int>> listed_slots(const fuzz::Session& session) {
    std::vector<std::pair<int, int>> slots;
    for (int row = 0; row < 30; ++row) {
        for (const int column : {0, 9, 18, 27}) {
            const auto offset = display::cell_offset(static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row));
            if (display::page_byte(session.editor(), offset) > ' ') {
                slots.emplace_back(column, row);
            }
        }
    }
    return slots;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare_process();
    fuzz::Sandbox box;
    fuzz::FileOracle oracle(box);
    // Each file's content tells which file a load read: its salt.
    std::map<std::vector<std::uint8_t>, std::string> contents;
    std::set<std::vector<std::uint8_t>> not_tracks;
    bool all_whole = true;
    std::uint8_t salt = 0;
    for (const Entry& entry : decode(data, size)) {
        const auto path = box.work() / entry.name;
        if (std::filesystem::exists(std::filesystem::symlink_status(path))) {
            continue;
        }
        if (entry.directory) {
            ::mkdir(path.c_str(), 0755);
            continue;
        }
        if (entry.outside_link) {
            std::filesystem::create_symlink(oracle.outside() / "victim.trk", path);
            continue;
        }
        std::vector<std::uint8_t> bytes = fuzz::sample_track(++salt);
        bytes[0] = salt;
        bytes[1] = static_cast<std::uint8_t>(contents.size());
        if (entry.short_file) {
            bytes.resize(100);
            all_whole = false;
        }
        box.write(entry.name, bytes);
        if (platform::dos::is_track_name(entry.name)) {
            contents[bytes] = entry.name;
        } else {
            not_tracks.insert(bytes);
        }
    }
    const auto before = box.names();
    oracle.take_picture();

    std::vector<std::pair<int, int>> slots;
    {
        fuzz::Session session(box, platform::pc::vga_profile, true);
        session.run({}, {});
        slots = listed_slots(session);
    }
    fuzz::check(slots.size() <= contents.size(), "more names listed than there are files");

    std::map<std::vector<std::uint8_t>, std::pair<int, int>> opened;
    for (std::size_t i = 0; i < slots.size() && i < max_opened; ++i) {
        const auto [column, row] = slots[i];
        fuzz::Session session(box, platform::pc::vga_profile, true);
        // A right click is Ctrl-Enter: with the list shown, load the name under the cursor.
        session.run({}, {fuzz::click(2, column, row)});
        const std::string status = session.status();
        if (all_whole) {
            fuzz::check(status == fuzz::loaded, "a listed name does not open");
        }
        if (status == fuzz::loaded) {
            const auto& track = session.editor().track.bytes;
            const std::vector<std::uint8_t> bytes(track.begin(), track.end());
            fuzz::check(not_tracks.count(bytes) == 0, "a file that is no track was listed");
            fuzz::check(contents.count(bytes) == 1, "a load read something that is no track of the directory");
            fuzz::check(opened.emplace(bytes, slots[i]).second, "two listed names open the same file");
        }
    }
    box.check_untouched_outside(before);
    oracle.check();
    return 0;
}
