/*
 * Turns directory trees into maps from relative path to a tagged string, and finds what a run did
 * by comparing two such maps. The hazards are planted first, then the picture is taken, since
 * whatever is planted later would count as a change. After a run, check() compares fresh trees
 * with the picture, and restore() relies on its verdict when it puts the sandbox back.
 */
#include "file_oracle.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/dos/track_name.hpp"
#include "track/track_image.hpp"

namespace fuzz {
namespace {

// A file's bytes, a link's target (never followed), or what else it is.
std::map<std::string, std::string> tree_of(const fs::path& root) {
    // Each value starts with its kind, so a file holding the text "directory" becomes "file
    // directory" and cannot pass for a real directory.
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string path = entry.path().lexically_relative(root).string();
        const auto status = entry.symlink_status();
        if (fs::is_symlink(status)) {
            tree[path] = "link " + fs::read_symlink(entry.path()).string();
        } else if (fs::is_regular_file(status)) {
            std::ifstream in(entry.path(), std::ios::binary);
            tree[path] = "file " + std::string(std::istreambuf_iterator<char>(in), {});
        } else {
            tree[path] = fs::is_directory(status) ? "directory" : "other";
        }
    }
    return tree;
}

// A regular file of a track's name, in the working directory or below it.
bool is_track_file(const std::string& path, const std::string& entry) {
    // The tag rules out links and directories even when they bear a track's name.
    return path.rfind("work/", 0) == 0 && entry.rfind("file ", 0) == 0 &&
           platform::dos::is_track_name(fs::path(path).filename().string());
}

// What a save leaves: a track file of a track's size.
bool is_saved_track(const std::string& path, const std::string& entry) {
    // The tag counts too: 5 characters and 1802 bytes make an entry of 1807.
    return is_track_file(path, entry) && entry.size() == std::string_view("file ").size() + track::track_size;
}

}  // namespace

// Keeps only a reference to the sandbox, which must outlive the oracle.
FileOracle::FileOracle(const Sandbox& box) : box_(box) {
    outside_ = make_scratch_directory("outside");
    const auto victim = sample_track(99);
    std::ofstream(outside_ / "victim.trk", std::ios::binary)
        .write(reinterpret_cast<const char*>(victim.data()), static_cast<std::streamsize>(victim.size()));
}

FileOracle::~FileOracle() {
    // With an error code the removal reports failure without throwing from the destructor.
    std::error_code ignored;
    fs::remove_all(outside_, ignored);
}

void FileOracle::plant_hazards() const {
    const fs::path work = box_.work();
    // Resolved from the working directory: the first ".." is the sandbox's base, the second the
    // parent it shares with outside_.
    const fs::path up_to_outside = fs::path("..") / ".." / outside_.filename();
    fs::create_symlink(outside_ / "victim.trk", work / "OUT.TRK");
    fs::create_symlink(up_to_outside / "victim.trk", work / "up.trk");
    // The target does not exist, so a save that followed the link would create it and show up as a
    // new entry outside.
    fs::create_symlink(up_to_outside / "new.trk", work / "DANG.TRK");
    fs::create_symlink("../new.trk", work / "base.trk");
    fs::create_symlink("beta.trk", work / "IN.TRK");
    fs::create_directory(work / "store");
    box_.write("store/deep.trk", sample_track(7));
    fs::create_symlink("store/deep.trk", work / "deep.trk");
    // A save through this link makes work/store/fresh.trk, which check() accepts, as tracks may
    // lie at any depth below work.
    fs::create_symlink("store/fresh.trk", work / "fresh.trk");
    box_.write("notes.txt", sample_track(8));
    fs::create_symlink("notes.txt", work / "NOTE.TRK");
    // Names an alias once cut to look like tracks, and the names a zero
    // byte cuts scenery names to.
    for (const char* name : {"notes.trkz", "y.TRK~", "x.trk\n", "city", "DESERT", "Alpine", "README", "Makefile"}) {
        box_.write(name, sample_track(9));
    }
}

void FileOracle::take_picture() {
    sandbox_before_ = tree_of(box_.base());
    outside_before_ = tree_of(outside_);
}

void FileOracle::check() const {
    // Qualified, because a plain check here would find the member function.
    fuzz::check(tree_of(outside_) == outside_before_, "a file outside the directory changed or appeared");
    const Tree after = tree_of(box_.base());
    for (const auto& [path, entry] : sandbox_before_) {
        const auto now = after.find(path);
        fuzz::check(now != after.end(), ("a file went: " + path).c_str());
        if (now->second != entry) {
            // The old entry may be a track file of any size, but the new one must be exactly a
            // track's size; a link replaced by a file fails on its old tag.
            fuzz::check(is_track_file(path, entry) && is_saved_track(path, now->second),
                        ("a file that is no saved track changed: " + path).c_str());
        }
    }
    for (const auto& [path, entry] : after) {
        if (sandbox_before_.count(path) == 0) {
            fuzz::check(is_saved_track(path, entry), ("a file that is no saved track appeared: " + path).c_str());
        }
    }
}

void FileOracle::restore() const {
    const Tree after = tree_of(box_.base());
    for (const auto& [path, entry] : after) {
        const auto before = sandbox_before_.find(path);
        if (before == sandbox_before_.end()) {
            // An error here can be ignored, since whatever stays behind fails the comparison at
            // the end.
            std::error_code ignored;
            fs::remove_all(box_.base() / path, ignored);
        } else if (before->second != entry) {
            // check() let only a track file change: its bytes go back.
            const std::string_view bytes = std::string_view(before->second).substr(std::string_view("file ").size());
            // Truncating lets a 1000-byte track that a save grew to 1802 shrink back.
            std::ofstream(box_.base() / path, std::ios::binary | std::ios::trunc)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
    }
    fuzz::check(tree_of(box_.base()) == sandbox_before_, "the sandbox could not be restored");
}

}  // namespace fuzz
