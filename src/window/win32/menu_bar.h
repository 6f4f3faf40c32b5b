// The menu bar of the native window, built from the menu table: its menus, the items' command
// ids, and an accelerator table from their shortcuts. A chosen id leads back to its item's row.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "form/menus.h"

namespace zorvane {

// The command id of every item lies in [kFirstMenuItemId, kFirstMenuItemId + 100 * menus), away
// from the controls' ids and the dialog keys' IDOK and IDCANCEL.
inline constexpr WORD kFirstMenuItemId = 1000;

// The menu bar of kMenus: each caption with its '&', a shortcut after a tab.
HMENU BuildMenuBar();

// The item that a command id stands for, or nullptr for an id of no item.
const MenuItem* MenuItemOfId(WORD id);

// The key that a shortcut written as "Ctrl+S" or "F1" stands for; nullopt for one it cannot
// read.
std::optional<ACCEL> AcceleratorOf(std::u16string_view shortcut, WORD command);

// The accelerators of the items' shortcuts. An item that acts on a field leaves its keys to the
// field that has the focus, which copies or selects its own text.
HACCEL BuildAccelerators();

}  // namespace zorvane
