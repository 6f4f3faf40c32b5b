/*
 * Answers questions about the fixed control table kLayout by walking it in table order: which
 * controls take the focus and in what order, the order a binding builds them in, a field's
 * accessible name, and a control found by name, field, row or flags. It also gives the enums'
 * spelt names. Nothing here keeps state, and ReadingOrder builds on FocusOrder.
 */
#include "form/layout.h"

#include <algorithm>
#include <stdexcept>

namespace zorvane {

// The array has exactly kFocusableControls slots, counted with the same TakesFocus test, so the
// loop fills each one; sorting by tab gives PassPhrase (0), HexCode (1), Triad (4), and so on up
// to EnMnText (14).
std::array<const ControlLayout*, kFocusableControls> FocusOrder() {
  std::array<const ControlLayout*, kFocusableControls> order{};
  std::size_t n = 0;
  for (const ControlLayout& c : kLayout) {
    if (TakesFocus(c)) order.at(n++) = &c;
  }
  std::sort(order.begin(), order.end(),
            [](const ControlLayout* a, const ControlLayout* b) { return a->tab < b->tab; });
  return order;
}

std::array<const ControlLayout*, kLayout.size()> ReadingOrder() {
  std::array<const ControlLayout*, kLayout.size()> order{};
  std::size_t n = 0;
  for (const ControlLayout* focused : FocusOrder()) {
    for (const ControlLayout& c : kLayout) {
      // A label comes just before the field it captions, and a button's empty field matches no
      // label, so the order begins Label2, PassPhrase, Label1, HexCode.
      if (c.names && c.names == focused->field) order.at(n++) = &c;
    }
    order.at(n++) = focused;
  }
  // Rows that no focusable control drew in, here only Status, follow in table order, so every row
  // appears once.
  for (const ControlLayout& c : kLayout) {
    if (std::find(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), &c) ==
        order.begin() + static_cast<std::ptrdiff_t>(n)) {
      order.at(n++) = &c;
    }
  }
  return order;
}

std::u16string AccessibleNameOf(const ControlLayout& field) {
  for (const ControlLayout& c : kLayout) {
    if (c.names && c.names == field.field) return std::u16string(c.text);
  }
  // No label captions Results, so it is read by its control name, widened character by character.
  return {field.name.begin(), field.name.end()};
}

const ControlLayout& LayoutOf(std::string_view name) {
  for (const ControlLayout& c : kLayout) {
    if (c.name == name) return c;
  }
  throw std::out_of_range("no control of that name");
}

const ControlLayout& LayoutOf(Field field) {
  for (const ControlLayout& c : kLayout) {
    if (c.field == field) return c;
  }
  throw std::out_of_range("no control for that field");
}

std::size_t RowOf(const ControlLayout& control) {
  // Pointer arithmetic, so the reference must be a row of kLayout itself, not a copy.
  return static_cast<std::size_t>(&control - kLayout.data());
}

const ControlLayout* ControlAt(std::size_t row) {
  return row < kLayout.size() ? &kLayout[row] : nullptr;
}

const ControlLayout* ControlWith(ControlFlags flags) {
  for (const ControlLayout& c : kLayout) {
    if (Has(c.flags, flags)) return &c;
  }
  return nullptr;
}

std::string_view NameOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
      return "Label";
    case ControlKind::LineField:
      return "LineField";
    case ControlKind::MultiLineField:
      return "MultiLineField";
    case ControlKind::Button:
      return "Button";
  }
  return {};
}

std::string_view NameOf(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Left:
      return "Left";
    case TextAlignment::Centre:
      return "Centre";
    case TextAlignment::Right:
      return "Right";
  }
  return {};
}

std::string_view NameOf(Command command) {
  switch (command) {
    case Command::None:
      return "None";
    case Command::Search:
      return "Search";
    case Command::Stop:
      return "Stop";
    case Command::TurnToHexKey:
      return "TurnToHexKey";
    case Command::SaveResults:
      return "SaveResults";
    case Command::PrintResults:
      return "PrintResults";
    case Command::NewWindow:
      return "NewWindow";
    case Command::CloseWindow:
      return "CloseWindow";
    case Command::Copy:
      return "Copy";
    case Command::SelectAll:
      return "SelectAll";
    case Command::ShowLetters:
      return "ShowLetters";
    case Command::ShowAbout:
      return "ShowAbout";
  }
  return {};
}

}  // namespace zorvane
