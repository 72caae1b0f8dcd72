#pragma once
// The track in memory when the session ends without Alt-X: the terminal hung
// up, or the editor was told to terminate. If it differs from the file it was
// last loaded from or saved to, it is written to a rescue track of its own,
// never over that file, so an hour of editing survives a dropped connection.

#include <cstdint>
#include <string>
#include <string_view>

namespace core {
struct Editor;
}

namespace additions {

// The `n`th rescue track's name, as the editor's DOS names spell it:
// RESCUE.TRK, RESCUE1.TRK ... RESCUE99.TRK, then the number eats into the
// name (RESCU100.TRK), so the names never run out.
std::string rescue_name(std::uint32_t n);

// How many rescue tracks in a row may refuse to be written before the rescue
// gives up: one refused name (a link that leads elsewhere) moves on to the
// next, but a disk that takes nothing is not asked a million times.
inline constexpr int rescue_write_attempts = 16;

struct RescueResult {
    enum class Outcome {
        nothing_to_keep,  // no edits, or the track is as its file holds it
        kept,             // written to `name`
        not_written,      // no rescue track could be written
    };
    Outcome outcome = Outcome::nothing_to_keep;
    std::string name;
};

// The track in memory written to the rescue track `name`, a new one or one
// this session wrote before. True only when all 1802 bytes went out, the
// close succeeded and no disk error struck on the way: DOS, told by the
// critical-error guard to ignore one, may still give the full count and a
// good close, and only the cleared disk-ok bit tells.
bool write_rescue_track(core::Editor& e, std::string_view name);

// Writes the track to the first rescue track that does not exist yet; an
// existing one is kept. Nothing while a file is open.
RescueResult rescue_track(core::Editor& e);

// The same, when the track differs from the file named by the
// FileNameBuffer, or, with no such file, holds anything: for a session of
// the editor alone. With the additions beside it, their one meaning of
// "unsaved" decides and rescue_track() writes.
RescueResult rescue_unsaved_track(core::Editor& e);

}  // namespace additions
