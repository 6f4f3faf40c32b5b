// The page's entry: the module starts the window with the local clock's year; from then on the
// page's events drive it.
#include <emscripten.h>

#include "window/web/web_window.h"

// The local clock's year.
EM_JS(int, zorvane_page_year, (), { return new Date().getFullYear(); });

int main() {
  static zorvane::WebWindow page(zorvane_page_year());
  return 0;
}
