#pragma once
// SDL's window, renderer and textures owned as unique_ptr, each with SDL's
// own destroy function, so that every way out of the front-end (a failed
// open half-way, a resize, the end) lets go of exactly what it made.

#include <SDL.h>

#include <memory>

namespace platform::window {

struct SdlDestroy {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDestroy>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDestroy>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDestroy>;

// SDL's video subsystem, quit when the last handle above is gone: declared
// before them, it is destroyed after them.
struct VideoSubsystem {
    VideoSubsystem() = default;
    ~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
};

}  // namespace platform::window
