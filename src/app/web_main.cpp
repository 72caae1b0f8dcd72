// The web page's program: the editor on the emulated PC, its monitor the
// page's canvas, its DOS over the browser's file system (the tracks kept in
// the browser's storage, or a folder of the user's that the page mirrors).
// Each session runs until Alt-X, or until the page opens another folder;
// the next key or click then starts a session again.

#include <emscripten.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "additions/rescue.hpp"
#include "additions/session.hpp"
#include "additions/watched_dos.hpp"
#include "app/editor_session.hpp"
#include "core/editor.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/dos/replaced_folder.hpp"
#include "platform/pc/pc.hpp"
#include "platform/web/guide_json.hpp"
#include "platform/web/page_bridge.hpp"
#include "platform/web/web_front_end.hpp"

namespace {

namespace pc = platform::pc;
namespace web = platform::web;

// Where the tracks kept in the browser live: the page mounts its storage here.
constexpr const char* browser_tracks = "/tracks";
// And where what the editor keeps beside the tracks lives (XDG_STATE_HOME),
// in the browser's storage too.
constexpr const char* browser_state = "/state";

struct Running {
    pc::Pc& machine;
    core::Editor& editor;
    const additions::Session& session;
    web::WebFrontEnd& front_end;
    app::SessionRescue& rescue;
    std::string directory;
};

Running* running = nullptr;
std::string next_directory = browser_tracks;
bool directory_asked = false;
// The track the last rescue of a hidden page kept, and where, so that a
// page hidden twice keeps it once, and a later version of the same work goes
// over it rather than into a rescue track of its own each time.
std::optional<track::TrackImage> last_kept;
std::string last_kept_name;

EM_JS(void, trkedit_unsaved_kept, (const char* json), { Module.trkedit.unsavedKept(UTF8ToString(json)); });
EM_JS(void, trkedit_session_started, (const char* directory),
      { Module.trkedit.sessionStarted(UTF8ToString(directory)); });
EM_JS(void, trkedit_session_ended, (const char* json), { Module.trkedit.sessionEnded(UTF8ToString(json)); });

std::string rescue_json(const additions::RescueResult& result, const std::string& directory) {
    const char* outcome = result.outcome == additions::RescueResult::Outcome::kept          ? "kept"
                          : result.outcome == additions::RescueResult::Outcome::not_written ? "not_written"
                                                                                            : "nothing";
    return std::string("{\"outcome\":\"") + outcome + "\",\"name\":" + web::json_string(result.name) +
           ",\"directory\":" + web::json_string(directory) + "}";
}

void run_one_session(const std::string& directory) {
    pc::Pc machine(pc::vga_profile, true);
    web::WebFrontEnd screen(machine, platform::window::GlyphSource());
    machine.attach(&screen);
    platform::dos::HostDos dos(directory);
    dos.set_front_end(&screen);
    platform::dos::ReplacedFolder replaced;
    additions::WatchedDos watched{dos, replaced};
    core::Editor editor{platform::Services{machine, watched}};
    additions::Session session{editor, machine.mouse(), watched, &screen};
    app::SessionRescue rescue(editor, session);
    Running now{machine, editor, session, screen, rescue, directory};
    running = &now;
    last_kept.reset();
    last_kept_name.clear();
    trkedit_session_started(directory.c_str());
    app::run_session(editor, session, rescue, {});
    running = nullptr;
    machine.attach(nullptr);
    const std::string why = editor.ended ? "quit" : "folder";
    const std::string rescued =
        rescue.result() ? rescue_json(*rescue.result(), directory) : std::string("null");
    std::string quit = "null";
    if (const auto& kept = rescue.quit_result()) {
        quit = "{\"path\":" + web::json_string(kept->path.string()) + ",\"failure\":" + web::json_string(kept->failure) + "}";
    }
    web::files_settled();
    trkedit_session_ended(
        ("{\"why\":\"" + why + "\",\"rescue\":" + rescued + ",\"quit\":" + quit + "}").c_str());
}

}  // namespace

extern "C" {

// A key press from the page: 1 when the PC keyboard has the key, so the
// page keeps it from the browser. `modifiers`: 1 Shift, 2 Ctrl, 4 Alt, 8 Meta.
EMSCRIPTEN_KEEPALIVE int trkedit_key(const char* code, const char* key, int modifiers) {
    if (running == nullptr) {
        return 0;
    }
    const web::Modifiers held{(modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0, (modifiers & 8) != 0};
    return running->front_end.key(code, key, held) ? 1 : 0;
}

// The pointer at picture pixel (x, y), `buttons` as the mouse driver counts
// them; `alt` not 0 while the Alt key is down.
EMSCRIPTEN_KEEPALIVE void trkedit_pointer(int x, int y, int buttons, int alt) {
    if (running != nullptr) {
        running->front_end.pointer(x, y, static_cast<std::uint16_t>(buttons & 7), alt != 0);
    }
}

EMSCRIPTEN_KEEPALIVE void trkedit_pointer_left() {
    if (running != nullptr) {
        running->front_end.pointer_left();
    }
}

EMSCRIPTEN_KEEPALIVE void trkedit_repaint() {
    if (running != nullptr) {
        running->front_end.repaint();
    }
}

// The page is hidden or closed: an unsaved track is kept as a rescue track
// beside the others, once for each version of it, at the editor's next
// pump; the page hears of it through Module.trkedit.unsavedKept.
EMSCRIPTEN_KEEPALIVE void trkedit_keep_unsaved() {
    if (running == nullptr) {
        return;
    }
    running->front_end.run_soon([] {
        if (running == nullptr || (last_kept && last_kept->bytes == running->editor.track.bytes)) {
            return;
        }
        core::Editor& e = running->editor;
        additions::RescueResult result;
        // A later version goes over the rescue track the last hiding wrote,
        // an older version of the same work; if the disk fails it in any way,
        // the track goes to a rescue track of its own.
        if (!last_kept_name.empty() && additions::write_rescue_track(e, last_kept_name)) {
            result = {additions::RescueResult::Outcome::kept, last_kept_name};
        } else {
            // A rescue of its own: the session's one rescue is kept for the
            // session's end.
            app::SessionRescue rescue(e, running->session);
            result = rescue.keep();
        }
        if (result.outcome == additions::RescueResult::Outcome::kept) {
            last_kept = e.track;
            last_kept_name = result.name;
        }
        trkedit_unsaved_kept(rescue_json(result, running->directory).c_str());
    });
}

// The 1802 bytes of the track in memory, for the page's Download.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* trkedit_track() {
    return running == nullptr ? nullptr : running->editor.track.bytes.data();
}

// The editor's directory now.
EMSCRIPTEN_KEEPALIVE const char* trkedit_directory() { return next_directory.c_str(); }

// The page has filled `directory` (a folder it mirrors): the session ends,
// keeping an unsaved track as the rescue in the old directory, and the next
// works there.
EMSCRIPTEN_KEEPALIVE void trkedit_change_directory(const char* directory) {
    next_directory = directory;
    directory_asked = true;
    if (running != nullptr) {
        running->machine.switch_off();
    }
}

}  // extern "C"

int main() {
    ::setenv("XDG_STATE_HOME", browser_state, 1);
    for (;;) {
        directory_asked = false;
        run_one_session(next_directory);
        if (!directory_asked) {
            // Ended by Alt-X: the next key or click starts the editor again.
            web::wait_for_input(-1);
        }
    }
}
