#include "form/caret.h"

#include <algorithm>

namespace zorvane {

std::size_t CaretAfterRewrite(std::u16string_view before, std::size_t caret,
                              std::u16string_view after) {
  caret = std::min(caret, before.size());
  const std::size_t fromEnd = before.size() - caret;
  const std::size_t placed = after.size() - std::min(fromEnd, after.size());
  const bool wasPastBreak = before.substr(0, caret).find(u'\n') != std::u16string_view::npos;
  if (placed == after.size() && after.ends_with(u'\n') && !wasPastBreak) {
    return after.ends_with(u"\r\n") ? placed - 2 : placed - 1;
  }
  return placed;
}

Selection SelectionShowingFirstLine(std::u16string_view text, Selection selection) {
  const std::size_t firstEnd = std::min(text.find_first_of(u"\r\n"), text.size());
  selection.anchor = std::min(selection.anchor, text.size());
  selection.caret = std::min(selection.caret, text.size());
  if (selection.caret <= firstEnd) return selection;
  if (selection.anchor <= firstEnd) return {.anchor = selection.caret, .caret = selection.anchor};
  return {.anchor = firstEnd, .caret = firstEnd};
}

}  // namespace zorvane
