#include "window/win32/menu_bar.h"

#include <vector>

namespace zorvane {
namespace {

WORD IdOf(std::size_t menu, std::size_t item) {
  return static_cast<WORD>(kFirstMenuItemId + 100 * menu + item);
}

std::wstring Wide(std::u16string_view text) { return {text.begin(), text.end()}; }

}  // namespace

HMENU BuildMenuBar() {
  const HMENU bar = CreateMenu();
  for (std::size_t m = 0; m < kMenus.size(); ++m) {
    const HMENU popup = CreatePopupMenu();
    for (std::size_t i = 0; i < kMenus[m].items.size(); ++i) {
      const MenuItem& item = kMenus[m].items[i];
      if (item.caption.empty()) {
        AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
        continue;
      }
      std::wstring caption = Wide(item.caption);
      if (!item.shortcut.empty()) caption += L"\t" + Wide(item.shortcut);
      AppendMenuW(popup, MF_STRING, IdOf(m, i), caption.c_str());
    }
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), Wide(kMenus[m].caption).c_str());
  }
  return bar;
}

const MenuItem* MenuItemOfId(WORD id) {
  if (id < kFirstMenuItemId) return nullptr;
  const std::size_t menu = (id - kFirstMenuItemId) / 100;
  const std::size_t item = (id - kFirstMenuItemId) % 100;
  if (menu >= kMenus.size() || item >= kMenus[menu].items.size()) return nullptr;
  const MenuItem& found = kMenus[menu].items[item];
  return found.caption.empty() ? nullptr : &found;
}

std::optional<ACCEL> AcceleratorOf(std::u16string_view shortcut, WORD command) {
  ACCEL accel = {.fVirt = FVIRTKEY, .key = 0, .cmd = command};
  constexpr std::u16string_view kControl = u"Ctrl+";
  if (shortcut.starts_with(kControl)) {
    accel.fVirt |= FCONTROL;
    shortcut.remove_prefix(kControl.size());
  }
  if (shortcut.size() == 1 && ((shortcut[0] >= u'A' && shortcut[0] <= u'Z') ||
                               (shortcut[0] >= u'0' && shortcut[0] <= u'9'))) {
    accel.key = shortcut[0];
    return accel;
  }
  if (shortcut.size() >= 2 && shortcut.size() <= 3 && shortcut[0] == u'F') {
    int number = 0;
    for (const char16_t digit : shortcut.substr(1)) {
      if (digit < u'0' || digit > u'9') return std::nullopt;
      number = number * 10 + (digit - u'0');
    }
    if (number < 1 || number > 24) return std::nullopt;
    accel.key = static_cast<WORD>(VK_F1 + number - 1);
    return accel;
  }
  return std::nullopt;
}

HACCEL BuildAccelerators() {
  std::vector<ACCEL> table;
  for (std::size_t m = 0; m < kMenus.size(); ++m) {
    for (std::size_t i = 0; i < kMenus[m].items.size(); ++i) {
      const MenuItem& item = kMenus[m].items[i];
      if (item.field) continue;
      if (const auto accel = AcceleratorOf(item.shortcut, IdOf(m, i))) table.push_back(*accel);
    }
  }
  return CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
}

}  // namespace zorvane
