#pragma once
// The editor's session with the additions around it: the start-up and the
// passes of the main loop as the editor runs them, and after every pass the
// history's bookkeeping, undo and redo on Alt-Z and Alt-Y, the guide's
// facts handed to the monitor, and F1 showing or hiding the guide. The
// editor itself is not changed: these keys do nothing in its main table.
//
// A step of the history is one command as the user gave it: one key with
// its count, one press of a mouse button to its release (a drag that places
// along the way), one character typed into a field, one load. Whether a
// button is still held is asked of the mouse driver's state on the host
// side, never through a driver call of the editor's.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "additions/blocks.hpp"
#include "additions/edit_state.hpp"
#include "additions/history.hpp"
#include "additions/track_file.hpp"
#include "display/message_table.hpp"
#include "platform/guide_state.hpp"
#include "platform/held_buttons.hpp"
#include "platform/key_codes.hpp"

namespace core { struct Editor; }
namespace platform { class FrontEnd; }
namespace platform { class KeyboardWaits; }

namespace additions {

class WatchedDos;

inline constexpr std::uint16_t undo_key = platform::keys::alt('Z');
inline constexpr std::uint16_t redo_key = platform::keys::alt('Y');
inline constexpr std::uint16_t guide_key = platform::keys::function(1);
inline constexpr std::uint16_t save_key = platform::keys::alt('S');  // changes no track, makes no step

class Session {
public:
    // `e` calls its DOS through `dos`. `front_end` may be null: the guide is
    // then kept but shown nowhere.
    Session(core::Editor& e, const platform::HeldButtons& mouse, WatchedDos& dos,
            platform::FrontEnd* front_end);

    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The guide follows `pc`'s waits for a key too, so a count typed shows
    // while the reader waits for its key. Until the session ends.
    void watch_waits(platform::KeyboardWaits& keyboard);

    // The editor's start-up; what it leaves is where the history begins.
    void start_up(std::span<const char* const> arguments);
    // One pass of the editor's main loop, then the additions.
    void run_pass();
    // The start-up, then passes until Alt-X or the machine is switched off.
    void run(std::span<const char* const> arguments);

    const core::Editor& editor() const { return e_; }
    const History& history() const { return history_; }
    // The guide's facts as they stand after the last pass, gathered now if
    // no monitor took them since.
    const platform::GuideState& guide();
    const Blocks& blocks() const { return blocks_; }
    // The files of the session: the track's own, and whether the track is
    // unsaved, as the guide, the quit and the rescue all take it.
    const TrackFiles& files() const { return files_; }

private:
    bool button_held() const;
    // The command that left `after` is over: a step, unless it made no
    // change or is one that makes none.
    void close_command(const EditState& after, bool makes_step);
    void undo();
    void redo();
    // The state an undo or a redo gives, if any, on the page with `message`.
    void move_to(const std::optional<EditState>& state, const std::array<std::uint8_t, 11>& message);
    // The block keys, a load dropping the block, an Alt + drag marking one;
    // the block handed to the monitor. Why the key did nothing, when it did.
    NotDone act_on_blocks(std::uint16_t key, GridCell typed_at, bool repeated, bool loaded);
    // After the start-up and every pass: the facts may have changed; a
    // monitor that shows a guide is handed them, gathered anew.
    void hand_on_guide();
    // The guide's facts gathered again; `files_touched` when DOS was called
    // since they were last gathered.
    void look();
    void look_at_failure(bool files_touched, std::uint32_t failures_before);
    // The facts of the page only this session sees: the step and the
    // game's exit code.
    void look_at_surprises();
    void note_wait();

    core::Editor& e_;
    const platform::HeldButtons& mouse_;
    WatchedDos& dos_;
    platform::FrontEnd* front_end_;
    History history_;
    Blocks blocks_;
    EditState current_;       // the state at the end of the last command
    bool dragging_ = false;   // the last pass that read the keyboard found a button held
    EditState drag_end_;      // the state before this pass, while dragging
    TrackFiles files_;
    std::uint32_t copies_seen_ = 0;
    std::optional<display::Message> failure_shown_;
    platform::GuideState guide_;
    platform::KeyboardWaits* watched_keyboard_ = nullptr;
    bool guide_stale_ = true;        // a pass ran since the facts were gathered
    std::uint32_t calls_looked_;     // the DOS calls when they were gathered
    std::uint32_t failures_looked_;  // and the failures among them
};

}  // namespace additions
