// The window front-end's presenting: the rendered page fitted into the
// window, the guide's picture beside it, shown when anything they show changed.
#include <SDL.h>

#include <optional>
#include <utility>

#include "platform/guide_text.hpp"
#include "platform/window/guide_picture.hpp"
#include "platform/window/picture_refit.hpp"
#include "platform/window/renderer.hpp"
#include "platform/window/waiting_banner.hpp"
#include "platform/window/window_front_end.hpp"

namespace platform::window {

// Works only with a layout that layout() made: it leaves the guide rectangle empty while guide_ is
// unset or hidden, so the return below also protects the dereference of guide_. That return keeps
// guide_stale_ as it is, and a change made while there is no room is drawn once there is.
void WindowFrontEnd::update_guide_texture(const GuidedLayout& layout) {
    if (layout.guide.w <= 0 || layout.guide.h <= 0) {
        return;
    }
    if (guide_texture_ != nullptr && !guide_stale_ && layout == guide_layout_) {
        return;
    }
    // A texture's size is fixed when it is created; a guide that only moved or changed its text
    // reuses the one it has.
    if (guide_texture_ != nullptr && (layout.guide.w != guide_layout_.guide.w || layout.guide.h != guide_layout_.guide.h)) {
        guide_texture_.reset();
    }
    if (guide_texture_ == nullptr) {
        guide_texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                               layout.guide.w, layout.guide.h));
    }
    // Recorded even when the creation failed: the null texture alone makes the next call try
    // again.
    guide_layout_ = layout;
    guide_stale_ = false;
    if (guide_texture_ != nullptr) {
        const Image picture = guide_picture(guide_lines(*guide_, layout.columns), layout);
        SDL_UpdateTexture(guide_texture_.get(), nullptr, picture.rgb.data(), picture.width * 3);
    }
}


void WindowFrontEnd::present(bool force) {
    if (renderer_ == nullptr) {
        return;
    }
    const bool blink = blink_on();
    // guide_changed_ also stands for a changed block, which show_block reports through it.
    if (!force && !shown_.differs(pc_, pointer_inside_, blink) && !guide_changed_) {
        return;
    }
    RenderResult frame = render(pc_, glyphs_, blink, Overlays{.cursor = true, .pointer = pointer_inside_, .block = block_});
    if (waiting_) {
        draw_waiting_banner(frame.image);
    }
    // Takes the same pointer and blink values the frame was rendered with, so the next differs()
    // compares against what is really shown.
    shown_.remember(pc_, pointer_inside_, blink, frame.blinks);

    const GuidedLayout placed = layout();
    const Rect r = placed.screen;
    // The texture has the size of the screen's rectangle, so the copy below is one to one and the
    // scaling is left to refit_changed.
    if (texture_ == nullptr || texture_w_ != r.w || texture_h_ != r.h) {
        texture_.reset();
        texture_w_ = r.w;
        texture_h_ = r.h;
        if (texture_w_ > 0 && texture_h_ > 0) {
            texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                             texture_w_, texture_h_));
        }
        // A new texture holds nothing yet: the next fit is whole.
        shown_picture_ = Image();
        fitted_ = Image(texture_w_, texture_h_);
    }
    // SDL does not keep the back buffer across SDL_RenderPresent, so each present clears it and
    // copies both textures again, even one whose pixels did not change.
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    if (texture_ != nullptr) {
        if (const std::optional<Rect> written = refit_changed(shown_picture_, frame.image, fitted_)) {
            const SDL_Rect area{written->x, written->y, written->w, written->h};
            // The source starts at the area's first pixel, but the pitch is a whole row of
            // fitted_: 1920 bytes at a width of 640, however narrow the area.
            SDL_UpdateTexture(texture_.get(), &area, fitted_.rgb.data() + fitted_.index(written->x, written->y),
                              fitted_.width * 3);
        }
        // Only after refit_changed, which needs the previous picture to find what changed.
        shown_picture_ = std::move(frame.image);
        const SDL_Rect destination{r.x, r.y, r.w, r.h};
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &destination);
    }
    update_guide_texture(placed);
    // The texture outlives a guide that is hidden or has no room, so the width decides whether it
    // is drawn.
    if (guide_texture_ != nullptr && placed.guide.w > 0) {
        const SDL_Rect beside{placed.guide.x, placed.guide.y, placed.guide.w, placed.guide.h};
        SDL_RenderCopy(renderer_.get(), guide_texture_.get(), nullptr, &beside);
    }
    guide_changed_ = false;
    SDL_RenderPresent(renderer_.get());
    ++presents_;
}


}  // namespace platform::window
