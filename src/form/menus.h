// The menu bar, outside the client area: each menu and its items with the shortcut and the
// command an item gives. A binding builds its menu bar from this table and reports a chosen
// item by its row, never asking which item it holds.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "form/fields.h"
#include "form/layout.h"

namespace zorvane {

struct MenuItem {
  // '&' stands before the letter that chooses the item; an empty caption is a separator.
  std::u16string_view caption;
  // Written as "Ctrl+S" or "F1", each part as Qt and Windows' menus spell it; empty for none.
  std::u16string_view shortcut = {};
  Command command = Command::None;
  // The field an edit command acts on, whichever control has the focus.
  std::optional<Field> field = {};
};

struct Menu {
  std::u16string_view caption;
  std::span<const MenuItem> items;
};

inline constexpr std::array<MenuItem, 6> kFileMenu = {{
    {u"&Save Results As...", u"Ctrl+S", Command::SaveResults},
    {u"&Print...", u"Ctrl+P", Command::PrintResults},
    {},
    {u"&New Window", u"Ctrl+N", Command::NewWindow},
    {},
    {u"&Close", u"Ctrl+W", Command::CloseWindow},
}};

inline constexpr std::array<MenuItem, 2> kEditMenu = {{
    {u"&Copy", u"Ctrl+C", Command::Copy, Field::Results},
    {u"Select &All", u"Ctrl+A", Command::SelectAll, Field::Results},
}};

inline constexpr std::array<MenuItem, 3> kHelpMenu = {{
    {u"&Timecode Letters", u"F1", Command::ShowLetters},
    {},
    {u"&About Zorvane", {}, Command::ShowAbout},
}};

inline constexpr std::array<Menu, 3> kMenus = {{
    {u"&File", kFileMenu},
    {u"&Edit", kEditMenu},
    {u"&Help", kHelpMenu},
}};

// A caption without its '&', as a dialog's title or a test names the item.
std::u16string PlainCaption(std::u16string_view caption);

// The item of that plain caption in a menu of that plain caption; throws std::out_of_range for
// none.
const MenuItem& MenuItemOf(std::u16string_view menu, std::u16string_view item);

}  // namespace zorvane
