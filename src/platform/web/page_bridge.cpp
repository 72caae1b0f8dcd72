#include "platform/web/page_bridge.hpp"

#include <emscripten.h>

// The page's script defines Module.trkedit (trkedit-page.js) before the
// program starts; each call here is one of its methods.

EM_JS(void, trkedit_show_frame, (const std::uint8_t* rgba, int width, int height),
      { Module.trkedit.showFrame(rgba, width, height); });

EM_JS(void, trkedit_show_guide, (const char* json), { Module.trkedit.showGuide(UTF8ToString(json)); });

EM_ASYNC_JS(void, trkedit_wait_for_input, (int timeout_ms), { await Module.trkedit.waitForInput(timeout_ms); });

EM_JS(void, trkedit_files_settled, (), { Module.trkedit.filesSettled(); });

namespace platform::web {

void show_frame(const std::uint8_t* rgba, int width, int height) { trkedit_show_frame(rgba, width, height); }
void show_guide(const char* json) { trkedit_show_guide(json); }
void wait_for_input(int timeout_ms) { trkedit_wait_for_input(timeout_ms); }
void files_settled() { trkedit_files_settled(); }
double now_ms() { return emscripten_get_now(); }

}  // namespace platform::web
