#include "form/menus.h"

#include <algorithm>
#include <stdexcept>

namespace zorvane {

std::u16string PlainCaption(std::u16string_view caption) {
  std::u16string plain(caption);
  plain.erase(std::remove(plain.begin(), plain.end(), u'&'), plain.end());
  return plain;
}

const MenuItem& MenuItemOf(std::u16string_view menu, std::u16string_view item) {
  for (const Menu& m : kMenus) {
    if (PlainCaption(m.caption) != menu) continue;
    for (const MenuItem& i : m.items) {
      if (!i.caption.empty() && PlainCaption(i.caption) == item) return i;
    }
  }
  throw std::out_of_range("no such menu item");
}

}  // namespace zorvane
