/*
 * Makes the guide's text from a GuideState: first what is true now, then the fixed lists of keys
 * and block commands. guide_lines() goes through the state in a fixed order and adds each sentence
 * to a Lines object, which breaks it to the width and collects the result. Names and reasons that
 * come from outside pass through shown_as_cp437() before they are wrapped, while the fixed
 * sentences go in as they are. Nothing is kept between calls, so the same state and width give the
 * same lines.
 */
#include "platform/guide_text.hpp"

#include <array>
#include <string_view>

#include "platform/cp437.hpp"
#include "platform/guide_hints.hpp"
#include "platform/message_text.hpp"
#include "platform/word_wrap.hpp"

namespace platform {
namespace {

using Kind = GuideCell::Kind;

constexpr std::string_view list_hint =
    "Ctrl-Enter or right click loads the name under the cursor; "
    "Enter or left click edits the track hidden under the list";

// The keys, each line within the 30 columns of the narrowest guide.
// A longer line wraps, the rest of it indented.
constexpr std::array<std::string_view, 13> key_lines = {
    "Alt-L load      Alt-S save",
    "Alt-D list      Alt-R run game",
    "F6 display set-up  Alt-X quit",
    "After 1 F6, F6 gets the page back",
    "Alt-S (or Esc, then S), and so for every Alt key",
    "Ctrl-Enter (or Ctrl-J), right click: pick",
    "Enter, left click: place",
    "Cursor keys set the step",
    "A number first repeats a key",
    "Alt-Z undo      Alt-Y redo",
    "F7 rows down    F8 rows up",
    "Ins cells right Del cells left",
    "F1 shows or hides this guide",
};

// The block commands; the longer ones wrap at the guide's width.
constexpr std::array<std::string_view, 6> block_lines = {
    "Alt-B marks a block at the cursor; again drops it",
    "Alt + left drag marks one too",
    "Alt-C copy      Alt-K cut",
    "Alt-V pastes at the cursor",
    "Alt-F fills the block with the picked source; with no block, the cursor's area",
    "Alt-N new track: empty grid, named NEWn, a name no track has, so a save replaces none",
};

// By NotDone, in its order.
constexpr std::array<std::string_view, 8> not_done_words = {
    "",
    "Alt-N did nothing: NEW1 to NEW99999 all name files already",
    "Alt-V did nothing: the clipboard is empty; Alt-C copies a block into it",
    "Alt-C did nothing: there is no block; Alt-B marks one",
    "Alt-K did nothing: there is no block; Alt-B marks one",
    "Alt-B did nothing: the cursor is not on the grid",
    "Alt-V did nothing: the cursor is not on the grid",
    "Alt-F did nothing: there is no block, and the cursor is not on the grid",
};
// fill_off_grid has the value 7, so the table must have 8 entries. A reason added after it needs
// its sentence at the end of the table and its name in this check.
static_assert(not_done_words.size() == static_cast<std::size_t>(NotDone::fill_off_grid) + 1);

std::string_view kind_name(Kind kind) {
    switch (kind) {
    case Kind::grid: return "grid";
    case Kind::name_field: return "name field";
    case Kind::scenery_field: return "scenery field";
    case Kind::legend: return "legend";
    case Kind::terrain_palette: return "terrain palette";
    case Kind::element_palette: return "element palette";
    case Kind::status_cells: return "status cells";
    }
    // Reached only by a value that is none of the enumerators; each of those has its case above.
    return "";
}

// What the cell holds, or nothing for the text of the panel.
std::string codes(const GuideCell& cell) {
    std::string element = "element " + std::to_string(cell.element);
    switch (cell.kind) {
    case Kind::grid: return element + ", terrain " + std::to_string(cell.terrain);
    case Kind::terrain_palette: return "terrain " + std::to_string(cell.terrain);
    case Kind::element_palette:
    case Kind::status_cells: return element;
    // The empty string tells describe() to leave out the second line.
    default: return {};
    }
}

// Collects the finished lines of the guide in order. A heading too long for the width gives
// several lines, each marked as heading.
class Lines {
public:
    // A width of 0 or less counts as 1; a negative one cast straight to size_t would become a huge
    // width.
    explicit Lines(int width) : width_(width < 1 ? 1 : static_cast<std::size_t>(width)) {}

    // `text` at the width, broken at blanks; a word wider than a line is cut.
    // Lines after the first begin with `indent`.
    void wrapped(std::string_view text, std::string_view indent = "  ", bool heading = false) {
        for (std::string& line : word_wrap(text, width_, indent)) {
            add(std::move(line), heading);
        }
    }
    // Goes to add() directly, without wrapping: one empty line that is no heading.
    void blank() { add({}, false); }

    std::vector<GuideLine> lines;

private:
    void add(std::string text, bool heading) { lines.push_back({std::move(text), heading}); }

    std::size_t width_;
};

// A grid cell in column 5, row 12 gives "Cursor: grid 5,12" and below it its element and terrain;
// a legend cell gives the first line alone.
void describe(Lines& out, std::string_view label, const GuideCell& cell) {
    out.wrapped(std::string(label) + std::string(kind_name(cell.kind)) + " " + std::to_string(cell.column) + "," +
                std::to_string(cell.row));
    if (const std::string held = codes(cell); !held.empty()) {
        out.wrapped("  " + held);
    }
}

// What the next save writes, said before it happens.
std::string target_line(const GuideState& state) {
    // The two cases in which nothing gets written return before the sentence "Alt-S writes" is
    // begun.
    if (state.target_kind == SaveTarget::no_file_name) {
        return "Alt-S writes nothing: " + shown_as_cp437(state.target) + " is no file name";
    }
    if (state.target_kind == SaveTarget::refused) {
        return "Alt-S cannot write " + shown_as_cp437(state.target) + ": " + shown_as_cp437(state.target_refusal);
    }
    std::string line = "Alt-S writes " + shown_as_cp437(state.target);
    switch (state.target_kind) {
    case SaveTarget::new_file: return line + " (new file)";
    case SaveTarget::this_tracks_file: return line + " (this track's file)";
    case SaveTarget::another_track: return line + " (replaces another track)";
    // Both have returned above; they are named here so that the switch covers every SaveTarget.
    case SaveTarget::no_file_name:
    case SaveTarget::refused: break;
    }
    return line;
}

}  // namespace

// Gives one byte for each code point decoded, in code page 437. A "?" stands for what cannot be
// decoded, what the code page lacks, and what maps below 0x20, where a byte could act as a control
// code.
std::string shown_as_cp437(const std::string& utf8) {
    const std::string plain = shown_in_message(utf8);
    std::string shown;
    std::size_t at = 0;
    // The loop ends only if next_utf8 moves `at` forward at every call, also when it finds no
    // valid character.
    while (at < plain.size()) {
        const std::optional<char32_t> code_point = cp437::next_utf8(plain, at);
        const std::optional<std::uint8_t> byte = code_point ? cp437::from_unicode(*code_point) : std::nullopt;
        shown += static_cast<char>(byte && *byte >= 0x20 ? *byte : '?');
    }
    return shown;
}

std::vector<GuideLine> guide_lines(const GuideState& state, int width) {
    Lines out(width);
    out.wrapped("GUIDE  (F1 hides it)", "", true);
    // Both conditions are needed: with the list up but the cursor on the panel, the cell under it
    // is described as usual. On the list, `target` is the name under the cursor, and no_file_name
    // means there is none.
    if (state.track_list && state.cursor.kind == GuideCell::Kind::grid) {
        // On the list the cursor is on a name, not on a square.
        out.wrapped(state.target_kind == SaveTarget::no_file_name
                        ? std::string("Cursor: on no name in the list")
                        : "Cursor: on " + shown_as_cp437(state.target) + " in the list");
    } else {
        describe(out, "Cursor: ", state.cursor);
    }
    describe(out, "Picked: ", state.picked);
    for (const std::string& hint : guide_hints(state)) {
        out.wrapped(hint);
    }
    // `unsaved` reads differently without a file: an edited new track has unsaved changes, an
    // untouched one has nothing to save.
    if (state.file_exists) {
        out.wrapped("File: " + shown_as_cp437(state.file));
        out.wrapped(state.unsaved ? "  unsaved changes" : "  saved");
    } else {
        out.wrapped("File: none yet");
        out.wrapped(state.unsaved ? "  unsaved changes" : "  nothing to save");
    }
    out.wrapped(target_line(state));
    if (!state.kept.empty()) {
        out.wrapped("The track it replaced is kept in " + shown_as_cp437(state.kept));
    }
    // Both corners belong to the block: from 3,4 to 5,9 it is 3 by 6, as width() and height() add
    // the one.
    if (state.block) {
        const GridArea& b = *state.block;
        out.wrapped("Block: " + std::to_string(b.left) + "," + std::to_string(b.top) + " to " +
                    std::to_string(b.right) + "," + std::to_string(b.bottom) + ", " +
                    std::to_string(b.width()) + " by " + std::to_string(b.height()));
    }
    if (state.clipboard_width != 0) {
        out.wrapped("Clipboard: " + std::to_string(state.clipboard_width) + " by " +
                    std::to_string(state.clipboard_height));
    }
    if (state.track_list) {
        out.blank();
        // The empty indent keeps the continuation lines flush left, unlike those of the other
        // sentences.
        out.wrapped(list_hint, "");
    }
    if (!state.failure.empty()) {
        out.blank();
        out.wrapped("Why: " + shown_as_cp437(state.failure));
    }
    if (state.not_done != NotDone::none) {
        out.blank();
        // The enumerator's value is the index, so the table must keep the enum's order; the empty
        // entry for `none` is never printed, as the test above excludes it.
        out.wrapped(not_done_words[static_cast<std::size_t>(state.not_done)]);
    }
    out.blank();
    // From here on nothing depends on the state: only the width changes how these lines come out.
    out.wrapped("KEYS", "", true);
    for (const std::string_view line : key_lines) {
        out.wrapped(line);
    }
    out.blank();
    out.wrapped("BLOCKS", "", true);
    for (const std::string_view line : block_lines) {
        out.wrapped(line);
    }
    return out.lines;
}

}  // namespace platform
