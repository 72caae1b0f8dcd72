#pragma once
// Blocks, the clipboard, the fills and the new track: the commands on the
// keys Alt-B, Alt-C, Alt-K, Alt-V, Alt-F and Alt-N, which do nothing in the
// editor's main table. The session hands each pass's key over after the
// pass, with the cursor's cell from before it: the cell the key was typed
// on, as a placement uses it, before the cursor update moved on. With a
// count the main loop repeats the key, so a paste stamps the piece along
// the step. The session makes each command one step of the history.
//
// The block is the rectangle from the mark to the cursor's grid cell; it is
// shown by the monitors, never written into video memory.

#include <array>
#include <cstdint>
#include <optional>

#include "additions/clipboard.hpp"
#include "additions/grid_area.hpp"
#include "platform/guide_state.hpp"
#include "platform/key_codes.hpp"

namespace core { struct Editor; }
namespace platform { class HostFileView; }

namespace additions {

using platform::NotDone;

inline constexpr std::uint16_t block_key = platform::keys::alt('B');
inline constexpr std::uint16_t copy_key = platform::keys::alt('C');
inline constexpr std::uint16_t cut_key = platform::keys::alt('K');
inline constexpr std::uint16_t paste_key = platform::keys::alt('V');
inline constexpr std::uint16_t fill_key = platform::keys::alt('F');
inline constexpr std::uint16_t new_track_key = platform::keys::alt('N');

// Ten characters each, as the editor's own " LOADED " FBh " ".
inline constexpr std::array<std::uint8_t, 11> copied_message = {' ', 'C', 'O', 'P', 'I', 'E', 'D', ' ', 0xFB, ' ', 0};
inline constexpr std::array<std::uint8_t, 11> new_track_message = {' ', 'N', 'E', 'W', ' ', ' ', ' ', ' ', 0xFB, ' ', 0};

class Blocks {
public:
    // Acts on `key` when it is one of the block keys; `typed_at` is the
    // cursor's page cell before the pass. On the passes that repeat a key
    // for its count (`repeated`) only a paste and a fill act again: a
    // second cut would copy the cells the first one cleared.
    // What it gives back is why the key did nothing, when it did.
    NotDone act(core::Editor& e, std::uint16_t key, GridCell typed_at, const platform::HostFileView& dos,
                bool repeated = false);
    // A load, or a new track: the block goes, the clipboard stays.
    void drop() { mark_.reset(); }
    // An Alt + left drag from `from` to `to` (page cells): the block from
    // the one grid cell to the other, the cursor on `to` with step 0, as a
    // click leaves it. A drag begun on the panel marks nothing.
    void drag(core::Editor& e, GridCell from, GridCell to);

    const std::optional<GridCell>& mark() const { return mark_; }
    // The block as it stands now, to the cursor's grid cell.
    std::optional<GridArea> block(const core::Editor& e) const;
    const Clipboard& clipboard() const { return clipboard_; }

private:
    NotDone toggle_mark(GridCell typed_at);
    void copy(core::Editor& e, GridArea area);
    void cut(core::Editor& e, GridArea area);
    NotDone paste_at(core::Editor& e, GridCell typed_at);
    NotDone fill(core::Editor& e, std::optional<GridArea> area, GridCell typed_at);
    NotDone new_track(core::Editor& e, const platform::HostFileView& dos);

    std::optional<GridCell> mark_;
    Clipboard clipboard_;
};

}  // namespace additions
