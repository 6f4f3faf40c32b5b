// The page's entry points: the module starts the window, and the page's event listeners call
// the functions below.
#include <emscripten.h>

#include <chrono>
#include <optional>
#include <string_view>

#include "form/layout.h"
#include "window/web/web_window.h"

namespace {

zorvane::WebWindow* window = nullptr;

bool IsRow(int row, std::string_view name) {
  return &zorvane::LayoutOf(name) == &zorvane::kLayout.at(static_cast<std::size_t>(row));
}

}  // namespace

// The local clock's year.
EM_JS(int, zorvane_page_year, (), { return new Date().getFullYear(); });

extern "C" {

EMSCRIPTEN_KEEPALIVE void zorvane_changed(int field) {
  window->form().FieldChanged(static_cast<zorvane::Field>(field));
}

EMSCRIPTEN_KEEPALIVE void zorvane_clicked(int row) {
  if (IsRow(row, "GO")) window->form().GO_Click();
  if (IsRow(row, "Finish")) window->form().Finish_Click();
  if (IsRow(row, "HexCode")) window->form().HexCode_Click();
}

// `field` is the focused field, or -1; `key` 0 for Enter and 1 for Escape. Returns 1 when the
// key was used.
EMSCRIPTEN_KEEPALIVE int zorvane_key(int field, int key) {
  const std::optional<zorvane::Field> focused =
      field < 0 ? std::nullopt : std::optional(static_cast<zorvane::Field>(field));
  return window->form().Form_KeyPress(focused,
                                      key == 0 ? zorvane::FormKey::Enter : zorvane::FormKey::Escape)
             ? 1
             : 0;
}

// For tests and the benchmark: the time slice between two passes of event processing.
EMSCRIPTEN_KEEPALIVE void zorvane_set_event_slice(int milliseconds) {
  window->form().SetEventSlice(std::chrono::milliseconds(milliseconds));
}

}  // extern "C"

int main() {
  static zorvane::WebWindow page(zorvane_page_year());
  window = &page;
  return 0;
}
