// Where a field's caret goes when the program rewrites the field's whole text, and when a
// field one line tall takes the focus or is disabled; both bindings place it so.
#pragma once

#include <cstddef>
#include <string_view>

namespace zorvane {

// The caret keeps its distance from the end, so that it stays after the character it followed
// when blanks before it are dropped. A final line break keeps the caret before it, unless the
// caret was already past a line break, so that a field one line tall shows its text and not
// the empty line after it. Lines may end in CR LF or in LF alone.
std::size_t CaretAfterRewrite(std::u16string_view before, std::size_t caret,
                              std::u16string_view after);

// A selection in a field's text: the end that stays put, and the caret, which the field keeps
// in view. An empty selection has both at the caret.
struct Selection {
  std::size_t anchor = 0;
  std::size_t caret = 0;
  friend bool operator==(const Selection&, const Selection&) = default;
};

// The selection that puts `text`'s first line in view, for a field whose row shows its first
// line (ControlFlags::ShowsFirstLine). A caret on the first line stays. A
// selection that starts on the first line (such as the whole text, which Tab selects) stays
// whole with its caret turned to that start. Else the caret goes to the end of the first line.
Selection SelectionShowingFirstLine(std::u16string_view text, Selection selection);

}  // namespace zorvane
