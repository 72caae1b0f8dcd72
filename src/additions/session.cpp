#include "additions/session.hpp"

#include <array>
#include <cassert>

#include "additions/cell_facts.hpp"
#include "additions/restored_page.hpp"
#include "additions/status_facts.hpp"
#include "additions/watched_dos.hpp"
#include "core/editor.hpp"
#include "platform/front_end.hpp"
#include "platform/keyboard_waits.hpp"
#include "shell/main_loop.hpp"

namespace additions {

Session::Session(core::Editor& e, const platform::HeldButtons& mouse, WatchedDos& dos,
                 platform::FrontEnd* front_end)
    : e_(e), mouse_(mouse), dos_(dos), front_end_(front_end), files_(dos),
      calls_looked_(dos.calls()), failures_looked_(dos.failures()) {
    assert(&e.dos == &dos);
}

void Session::start_up(std::span<const char* const> arguments) {
    shell::start_up(e_, arguments);
    files_.follow(e_);
    current_ = capture(e_, files_.number());
    hand_on_guide();
}

void Session::run(std::span<const char* const> arguments) {
    start_up(arguments);
    while (!e_.ended && !e_.pc.switched_off()) {
        run_pass();
    }
}

bool Session::button_held() const {
    // The poll of this pass found what the driver holds now: nothing pumps
    // the host's input between the poll and here.
    return (e_.flags & core::editor_flags::mouse_bits) != 0 && mouse_.button_held();
}

void Session::run_pass() {
    const bool reads_keyboard = e_.keyboard.repeat_count <= 1;
    if (reads_keyboard && dragging_) {
        drag_end_ = capture(e_, files_.number());  // this pass may be the first after the release
    }
    const std::uint32_t track_reads_before = dos_.track_reads();
    const GridCell typed_at{e_.cursor.column, e_.cursor.row};
    shell::run_pass(e_);
    files_.follow(e_);

    if (reads_keyboard) {
        const bool held = button_held();
        if (dragging_ && !held) {
            close_command(drag_end_, true);
        }
        dragging_ = held;
    }
    const std::uint16_t key = e_.keyboard.key_code;
    if (key == undo_key) {
        undo();
    } else if (key == redo_key) {
        redo();
    } else if (key == guide_key) {
        guide_.shown = !guide_.shown;
    }
    const NotDone not_done = act_on_blocks(key, typed_at, !reads_keyboard, dos_.track_reads() != track_reads_before);
    if (reads_keyboard && (key != platform::keys::nothing_typed || dragging_)) {
        // A new command, not a repeat of its count nor a pass a moved
        // pointer made: whether it did nothing stands until the next one.
        guide_.not_done = not_done;
    }
    if (key == new_track_key && !holds(e_, files_.number(), current_)) {
        // A new track belongs to no file: a save under an old track's name
        // replaces that track, and keeps it first.
        files_.set_number(0);
    }
    if (!dragging_ && e_.keyboard.repeat_count <= 1 && !holds(e_, files_.number(), current_)) {
        close_command(capture(e_, files_.number()), key != save_key);
    }
    hand_on_guide();
}

NotDone Session::act_on_blocks(std::uint16_t key, GridCell typed_at, bool repeated, bool loaded) {
    if (loaded) {
        blocks_.drop();
    }
    const NotDone not_done = blocks_.act(e_, key, typed_at, dos_.host(), repeated);
    if (front_end_ == nullptr) {
        return not_done;
    }
    if (const std::optional<platform::BlockDrag> drag = front_end_->take_block_drag()) {
        blocks_.drag(e_, {drag->from_column, drag->from_row}, {drag->to_column, drag->to_row});
    }
    front_end_->show_block(blocks_.block(e_));
    return not_done;
}

Session::~Session() {
    if (watched_keyboard_ != nullptr) {
        watched_keyboard_->on_empty_buffer(nullptr);
    }
}

void Session::watch_waits(platform::KeyboardWaits& keyboard) {
    watched_keyboard_ = &keyboard;
    keyboard.on_empty_buffer([this] { note_wait(); });
}

void Session::note_wait() {
    // While the reader waits for a count's key, the count it holds so far.
    const std::uint8_t count = e_.keyboard.repeat_count;
    if (count == guide_.pending_count || front_end_ == nullptr || !front_end_->shows_guide()) {
        return;
    }
    guide_.pending_count = count;
    front_end_->show_guide(guide());
}

void Session::hand_on_guide() {
    guide_stale_ = true;
    guide_.pending_count = 0;  // the pass had its key
    if (front_end_ != nullptr && front_end_->shows_guide()) {
        front_end_->show_guide(guide());
    }
}

const platform::GuideState& Session::guide() {
    if (guide_stale_) {
        look();
    }
    return guide_;
}

void Session::close_command(const EditState& after, bool makes_step) {
    if (after == current_) {
        return;
    }
    if (makes_step && after.file != current_.file) {
        // A load: its undo gives the name field back as the track it
        // restores was opened by, not the name typed for the load, so the
        // next Alt-S goes to that track's own file. The name is a step of
        // its own, so the steps before it still fit.
        if (const auto name = files_.name_of(current_.file); name && *name != current_.name) {
            EditState named = current_;
            named.name = *name;
            history_.record(current_, named);
            current_ = named;
        }
    }
    if (makes_step) {
        history_.record(current_, after);
    }
    // A save from the track list takes the listed name into the name field:
    // the state moves on, but there is nothing to take back.
    current_ = after;
}

void Session::undo() { move_to(history_.undo(current_), undone_message); }

void Session::redo() { move_to(history_.redo(current_), redone_message); }

void Session::move_to(const std::optional<EditState>& state, const std::array<std::uint8_t, 11>& message) {
    if (state) {
        current_ = *state;
        restore(e_, current_);
        files_.set_number(current_.file);
        show_restored(e_, message);
    }
}

void Session::look() {
    const bool files_touched = dos_.calls() != calls_looked_;
    const std::uint32_t failures_before = failures_looked_;
    calls_looked_ = dos_.calls();
    failures_looked_ = dos_.failures();
    guide_stale_ = false;
    guide_.cursor = cell_facts(e_, e_.cursor.column, e_.cursor.row);
    guide_.picked = cell_facts(e_, e_.picked.column, e_.picked.row);
    guide_.track_list = (e_.flags & core::editor_flags::track_list) != 0;
    if (files_touched) {
        files_.look_at_file();  // a save, a load or the game may have changed it
    }
    guide_.file = files_.host_name();
    guide_.file_exists = files_.has_file();
    guide_.unsaved = files_.unsaved(e_);
    files_.look_at_target(e_, files_touched);
    guide_.target = files_.target();
    guide_.target_kind = files_.target_kind();
    guide_.target_refusal = files_.target_refusal();
    if (dos_.copies() != copies_seen_) {
        copies_seen_ = dos_.copies();
        guide_.kept = dos_.last_copy().string();
    } else if (files_touched) {
        guide_.kept.clear();
    }
    guide_.block = blocks_.block(e_);
    guide_.clipboard_width = blocks_.clipboard().width;
    guide_.clipboard_height = blocks_.clipboard().height;
    look_at_failure(files_touched, failures_before);
    look_at_surprises();
}

void Session::look_at_surprises() {
    guide_.no_step = e_.cursor.step == 0;
    guide_.game_exit_code = game_exit_code_in_status(e_);
}

void Session::look_at_failure(bool files_touched, std::uint32_t failures_before) {
    const std::optional<display::Message> shown = failure_in_status(e_);
    if (!shown) {
        failure_shown_.reset();
        guide_.failure.clear();
        return;
    }
    const bool failed_now = dos_.failures() != failures_before;
    if (shown == failure_shown_ && !failed_now && !files_touched) {
        return;  // the message of an earlier pass still stands, with its reason
    }
    failure_shown_ = shown;
    if (!failed_now) {
        guide_.failure.clear();  // not a failure of this pass: text shifted there
    } else if (*shown == display::Message::cannot_run) {
        guide_.failure = std::string(dos_.run_failure());
    } else {
        guide_.failure = dos_.track_failure();
    }
}

}  // namespace additions
