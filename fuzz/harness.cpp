/*
 * Sets up and checks the surroundings of a fuzz run: scratch directories, sample files, one
 * emulated PC and an editor driven by a script. A Session stacks its DOS layers so that the
 * editor's calls go through WatchedDos, then CountingDos, then the host's DOS or the one in
 * memory. Session::run attaches a CheckingFrontEnd to the PC; it tests the editor's state at each
 * pump before the script acts, and check_invariants follows each pass. Sessions share the one PC,
 * so they must live one after another.
 */
#include "harness.hpp"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>

#include "additions/session.hpp"
#include "app/headless/script_run.hpp"
#include "display/text_page.hpp"
#include "platform/presentation/mouse_units.hpp"
#include "support/page_text.hpp"

namespace fuzz {

// The static initialiser calls setenv once, with overwriting on so that an inherited PATH is
// replaced; later calls only test the stored result.
void prepare_process() {
    // Alt-R looks for the game along PATH: there is none to find.
    static const bool prepared = [] { return ::setenv("PATH", "/nonexistent-trkedit-fuzz", 1) == 0; }();
    check(prepared, "setenv failed");
}

// Callers compare two results, so a descriptor opened between the calls and still held shows as a
// difference. The entries "." and ".." are not descriptors and are skipped.
int open_descriptors() {
    DIR* dir = ::opendir("/proc/self/fd");
    check(dir != nullptr, "/proc/self/fd cannot be read");
    int count = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.') {
            ++count;
        }
    }
    ::closedir(dir);
    return count - 1;  // the directory stream itself
}

fs::path scratch_root() {
    // In memory where the host has it: a save's sync then costs nothing.
    std::error_code error;
    // Making an entry in a directory takes both write and search permission, hence W_OK with X_OK.
    // The error_code form makes a missing /dev/shm answer false instead of throwing.
    if (fs::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK | X_OK) == 0) {
        return "/dev/shm";
    }
    return fs::temp_directory_path();
}

namespace {

constexpr std::string_view scratch_prefix = "trkedit-fuzz-";

// The PID in "trkedit-fuzz-KIND-PID-XXXXXX"; none for any other name.
std::optional<pid_t> scratch_owner(std::string_view name) {
    if (!name.starts_with(scratch_prefix)) {
        return std::nullopt;
    }
    // In "trkedit-fuzz-box-1234-AbCdEf" the last dash is the one before AbCdEf and the one before
    // it follows "box", so 1234 lies between. The prefix is 13 characters long: in
    // "trkedit-fuzz-box-12" the second dash found is at 12, inside the prefix, and the name is
    // refused.
    const std::size_t last = name.rfind('-');
    const std::size_t before = name.rfind('-', last - 1);
    if (last == std::string_view::npos || before == std::string_view::npos || before < scratch_prefix.size()) {
        return std::nullopt;
    }
    pid_t pid = 0;
    const char* first = name.data() + before + 1;
    const char* end = name.data() + last;
    const auto [at, error] = std::from_chars(first, end, pid);
    // The whole field must be a number: from_chars stops at the first non-digit, so "12a" leaves
    // at short of end. Zero and negative values are refused because kill would take them for
    // process groups.
    if (error != std::errc() || at != end || pid <= 0) {
        return std::nullopt;
    }
    return pid;
}

// The error_code forms keep a file system failure from throwing, which matters because ~Sandbox
// calls this. What cannot be removed stays behind.
void remove_scratch(const fs::path& base) {
    std::error_code ignored;
    // The file oracle may have taken the working directory's permissions.
    fs::permissions(base / "work", fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(base, ignored);
}

void remove_scratch_of_ended_fuzzers() {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(scratch_root(), error)) {
        const auto owner = scratch_owner(entry.path().filename().string());
        // Signal 0 delivers nothing and only asks whether the process exists. ESRCH alone means it
        // is gone; a process of another user fails with EPERM, and its directory is left in place.
        if (owner && ::kill(*owner, 0) != 0 && errno == ESRCH) {
            remove_scratch(entry.path());
        }
    }
}

}  // namespace

fs::path make_scratch_directory(std::string_view kind) {
    // The sweep comes before this process makes its first directory, and the static keeps later
    // calls from repeating it.
    static const bool swept = [] {
        remove_scratch_of_ended_fuzzers();
        return true;
    }();
    (void)swept;
    std::string pattern = (scratch_root() / (std::string(scratch_prefix) + std::string(kind) + "-" +
                                             std::to_string(::getpid()) + "-XXXXXX"))
                              .string();
    // mkdtemp writes the real name over the six X's in place, so pattern must be a writable string
    // and holds the finished path afterwards.
    check(::mkdtemp(pattern.data()) != nullptr, "mkdtemp failed");
    return pattern;
}

Sandbox::Sandbox() {
    base_ = make_scratch_directory("box");
    work_ = base_ / "work";
    fs::create_directory(work_);
}

Sandbox::~Sandbox() { remove_scratch(base_); }

void Sandbox::write(const std::string& name, std::span<const std::uint8_t> bytes) const {
    std::ofstream out(work_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Output may sit in the stream's buffer until now; flushing before the test brings a failed
    // write to light here rather than unseen in the destructor.
    check(static_cast<bool>(out.flush()), "cannot write a sandbox file");
}

void Sandbox::write(const std::string& name, std::string_view bytes) const {
    write(name, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

namespace {

// Characters, not bytes: 80h..FFh arrive as their CP437 characters in UTF-8.
std::size_t characters(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: the two bytes C3 A9
        // add one, for C3.
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

bool is_dos_spelling(const std::string& name) {
    // The name splits at its first dot, so a second one lands in ext: "A.B.C" gives ext "B.C",
    // three characters long, and only the search for a dot refuses it. Without a dot the whole
    // name is the base.
    const std::size_t dot = name.find('.');
    const std::string_view base = std::string_view(name).substr(0, dot);
    const std::string_view ext = dot == std::string::npos ? std::string_view() : std::string_view(name).substr(dot + 1);
    if (base.empty() || characters(base) > 8 || characters(ext) > 3 || ext.find('.') != std::string_view::npos) {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == ' '; });
}

}  // namespace

std::set<std::string> Sandbox::names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(work_)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

void Sandbox::check_untouched_outside(const std::set<std::string>& before) const {
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(base_)) {
        check(entry.path().filename() == "work", "a file appeared outside the working directory");
        ++entries;
    }
    // Each entry counted has already passed as "work", so any other count here means that it is
    // missing.
    check(entries == 1, "the working directory is gone");
    for (const std::string& name : names()) {
        if (before.count(name) != 0) {
            continue;
        }
        // The only file the editor creates is a saved track, under a DOS
        // name in upper case: 1..8 characters, and ".TRK" unless a zero byte
        // on the page ended the name early.
        check(is_dos_spelling(name), ("unexpected new file: " + name).c_str());
        check(fs::is_regular_file(work_ / name), "a new entry that is not a file");
        check(fs::file_size(work_ / name) == track::track_size, "a new track of the wrong size");
    }
}

std::vector<std::uint8_t> sample_track(std::uint8_t salt) {
    std::vector<std::uint8_t> bytes(track::track_size);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The salt shifts the pattern, so the samples differ from each other yet are the same in
        // every run. The values stay within 0..200: with salt 1, byte 29 is 204 % 201 = 3.
        bytes[i] = static_cast<std::uint8_t>((i * 7 + salt) % 201);
    }
    // Overwrites the pattern at this one place with 0..4; salt 6 gives 1.
    bytes[track::scenery_byte] = static_cast<std::uint8_t>(salt % 5);
    return bytes;
}

std::vector<std::uint8_t> sample_font() {
    std::vector<std::uint8_t> bytes(4096);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The cast keeps the low eight bits: i = 2 gives 279, stored as 23. As 131 is odd, each
        // stretch of 256 bytes holds every value once.
        bytes[i] = static_cast<std::uint8_t>(i * 131 + 17);
    }
    return bytes;
}

// The set covers mixed case, a name beyond eight characters, a file too short to load (1000 bytes)
// and one with 198 bytes of 0xEE after the 1802 of a track.
void seed_files(const Sandbox& box) {
    box.write("ALPHA.TRK", sample_track(1));
    box.write("beta.trk", sample_track(2));
    box.write("default.trk", sample_track(3));
    box.write("a-rather-long-name.trk", sample_track(4));
    const auto track = sample_track(5);
    box.write("Short.Trk", std::span(track).first(1000));
    std::vector<std::uint8_t> longer = sample_track(6);
    longer.resize(2000, 0xEE);
    box.write("LONGER.trk", longer);
    box.write("zarvel.evf", sample_font());
}

void CheckingFrontEnd::pump(bool wait) {
    // The editor is waiting for a key: whoever hid the pointer has shown it.
    if ((editor_.flags & core::editor_flags::mouse_active) != 0) {
        check(pc_.mouse().counter() == 0, "pointer not shown while waiting for a key");
    }
    // Both checks come before the script is pumped, so they see the state the editor left and not
    // what the next token brings about.
    check(!editor_.files.current, "a file is open while waiting for a key");
    script_.pump(wait);
}

std::optional<platform::FileHandle> CountingDos::open_file(std::span<const std::uint8_t> name, const char* mode) {
    // Any mode but exactly "rb" counts as changing, a null one too; null is tested first because a
    // string_view cannot be made from it. The count rises before the call, so an open that fails
    // is counted as well.
    if (mode == nullptr || std::string_view(mode) != "rb") {
        ++changing_calls_;
    }
    return dos_.open_file(name, mode);
}

platform::pc::Pc& machine(const platform::pc::AdapterProfile& profile, bool mouse) {
    static std::optional<platform::pc::Pc> pc;
    // Every caller gets the same object, so a second Session made while the first is alive would
    // reset the PC under it.
    if (pc) {
        pc->reset(profile, mouse);
    } else {
        pc.emplace(profile, mouse);
    }
    return *pc;
}

const fs::path& kept_copies_folder() {
    // A save that replaces a track keeps the track it replaced: here, never
    // in the user's own state directory.
    static const Sandbox kept;
    // The static Sandbox outlasts every Session, so paths into it stay good from run to run.
    return kept.work();
}

void clear_kept_copies() {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(kept_copies_folder(), ignored)) {
        fs::remove_all(entry.path(), ignored);
    }
}

Session::Session(const Sandbox& box, const platform::pc::AdapterProfile& profile, bool mouse)
    : pc_(machine(profile, mouse)) {
    // Counted before any DOS exists, so that the destructor can expect the same number once they
    // are gone.
    descriptors_before_ = open_descriptors();
    dos_ = std::make_unique<platform::dos::HostDos>(box.work());
    counting_ = std::make_unique<CountingDos>(*dos_);
    // replaced_ points into folder_, which stays put because a Session cannot be copied or moved.
    replaced_ = &folder_.emplace(kept_copies_folder());
    watched_ = std::make_unique<additions::WatchedDos>(*counting_, *replaced_);
    editor_ = std::make_unique<core::Editor>(platform::Services{pc_, *watched_});
}

Session::Session(MemoryDos& dos, MemoryKeptCopies& kept, const platform::pc::AdapterProfile& profile, bool mouse)
    : pc_(machine(profile, mouse)), memory_(&dos) {
    // Both are emptied of the last run's state before anything is built on them. dos_ stays null
    // in this form, so dos() must not be called.
    dos.reset();
    kept.reset();
    counting_ = std::make_unique<CountingDos>(dos);
    replaced_ = &kept;
    watched_ = std::make_unique<additions::WatchedDos>(*counting_, *replaced_);
    editor_ = std::make_unique<core::Editor>(platform::Services{pc_, *watched_});
}

Session::~Session() {
    // The PC outlives this Session and would keep a pointer to front_. The editor then goes before
    // the DOS layers it refers to, each layer before the one beneath, and all of them before the
    // descriptors are counted again.
    pc_.attach(nullptr);
    editor_.reset();
    watched_.reset();
    counting_.reset();
    dos_.reset();
    if (memory_ == nullptr && open_descriptors() != descriptors_before_) {
        fail("a descriptor was left open");
    }
}

std::string Session::status() const { return test_support::status_cells(*editor_); }

void Session::check_invariants() const {
    const shell::Cursor& c = editor_->cursor;
    check(c.offset >= 0 && c.offset < static_cast<int>(display::page_bytes), "CursorOffset outside the page");
    check(c.offset % display::cell_bytes == 0, "CursorOffset odd");
    // The offset is the measure: divided by the bytes of a row it gives the row, and the remainder
    // divided by the bytes of a cell gives the column. Code that moves the cursor must keep all
    // three in step.
    check(c.row == c.offset / display::row_bytes, "cursor row disagrees with CursorOffset");
    check(c.column == (c.offset % display::row_bytes) / display::cell_bytes, "cursor column disagrees with CursorOffset");
    check(pc_.stray_writes() == 0, "a write outside video memory and the BIOS data area");
    check(!editor_->files.current, "a file left open after a pass");
    check(memory_ == nullptr || memory_->open_streams() == 0, "a stream left open after a pass");
    if ((editor_->flags & core::editor_flags::mouse_active) != 0) {
        check(pc_.mouse().counter() == 0, "mouse hides and shows unbalanced");
    }
}

void Session::run(std::vector<const char*> arguments, std::vector<headless::ScriptToken> tokens) {
    // The order matters: the front end refers to the script, and the PC to the front end, until
    // the destructor detaches it.
    script_ = std::make_unique<headless::ScriptFrontEnd>(pc_, std::move(tokens));
    front_ = std::make_unique<CheckingFrontEnd>(pc_, *editor_, *script_);
    pc_.attach(front_.get());

    // Over the DOS in memory no descriptor is ever opened: none is counted.
    const int descriptors = memory_ == nullptr ? open_descriptors() : 0;
    constexpr long max_passes = 1'000'000;  // far more than any script can ask for
    long steps = 0;
    // This is the class in additions, not the one around it. It ends with this call, while editor_
    // stays, so callers can read the status and the track afterwards.
    additions::Session session(*editor_, pc_.mouse(), *watched_, front_.get());
    headless::run_script(session, pc_, *script_, arguments, [&] {
        // The millionth pass is still allowed and the next one aborts, so an editor that loops
        // without using up its script is reported instead of hanging.
        check(++steps <= max_passes, "the editor stopped taking keys");
        check_invariants();
    });
    check(memory_ != nullptr || open_descriptors() == descriptors, "a descriptor was left open by the run");
}

headless::ScriptToken key(std::uint16_t code) {
    headless::ScriptToken token;
    token.kind = headless::ScriptToken::Kind::key;
    token.code = code;
    return token;
}

headless::ScriptToken idle() {
    headless::ScriptToken token;
    token.kind = headless::ScriptToken::Kind::idle;
    return token;
}

headless::ScriptToken click(std::uint16_t buttons, int column, int row, int passes) {
    headless::ScriptToken token;
    token.kind = headless::ScriptToken::Kind::mouse;
    token.buttons = buttons;
    // Cells are turned into mouse units at their centre. Nothing is clamped here, so the caller
    // chooses a cell that lies on the page.
    token.x = platform::presentation::cell_centre_x(column);
    token.y = platform::presentation::cell_centre_y(row);
    token.passes = passes;
    return token;
}

}  // namespace fuzz
