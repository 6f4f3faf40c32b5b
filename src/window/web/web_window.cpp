#include "window/web/web_window.h"

#include <emscripten.h>

#include <optional>

#include "form/caret.h"
#include "form/layout.h"

// The page's side, in web_window.js. Controls are numbered by their row of the layout table,
// kinds and alignments by their enums' values; texts cross as UTF-16 with line feeds alone
// between lines, as the page holds them.
extern "C" {
void zorvane_page_title(const char16_t* caption, int length);
void zorvane_page_client(int width, int height);
void zorvane_page_add(int row, int kind, const char* name, int nameLength, int field, int captions,
                      const char16_t* text, int textLength, int left, int top, int width,
                      int height, const char16_t* tooltip, int tooltipLength, int alignment,
                      const char16_t* font, int fontLength, double pixels, int flags, int maxLength,
                      const char16_t* spokenName, int spokenNameLength);
void zorvane_page_focus(int row);
int zorvane_page_text_length(int row);
void zorvane_page_read_text(int row, char16_t* out);
int zorvane_page_caret(int row);
void zorvane_page_write_text(int row, const char16_t* text, int length, int caret);
void zorvane_page_append_text(int row, const char16_t* text, int length);
void zorvane_page_disable(int row);
int zorvane_page_upper_case(const char16_t* text, int length, char16_t* out, int capacity);
void zorvane_page_ready();
}

namespace zorvane {
namespace {

int RowOf(Field field) { return static_cast<int>(&LayoutOf(field) - kLayout.data()); }

int Length(std::u16string_view text) { return static_cast<int>(text.size()); }

std::u16string WithLineFeeds(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    out += text[i];
  }
  return out;
}

std::u16string WithCrLf(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 16);
  for (const char16_t c : text) {
    if (c == u'\n') out += u'\r';
    out += c;
  }
  return out;
}

// The text as the page holds it.
std::u16string PageText(int row) {
  std::u16string text(static_cast<std::size_t>(zorvane_page_text_length(row)), u'\0');
  zorvane_page_read_text(row, text.data());
  return text;
}

bool IsMultiLine(Field field) { return LayoutOf(field).kind == ControlKind::MultiLineField; }

// What the page makes of a control beyond its row of the table.
enum PageFlags {
  kReadOnlyScrolled = 1,  // Results: read-only, with a vertical scroll bar
  kNoScrollBars = 2,      // HexCode: one line tall, no scroll bars
  kLiveStatus = 4,        // the status line: announced politely as it changes
};

int FlagsOf(const ControlLayout& c) {
  if (c.field == Field::Results) return kReadOnlyScrolled;
  if (c.field == Field::HexCode) return kNoScrollBars;
  if (c.field == Field::Status) return kLiveStatus;
  return 0;
}

// Other fields have no limit (-1).
int MaxLengthOf(const ControlLayout& c) {
  return c.field && IsKeyField(*c.field) ? static_cast<int>(kKeyFieldCapacity) : -1;
}

// What a screen reader reads for a field; labels and buttons speak for themselves.
std::u16string AccessibleNameFor(const ControlLayout& c) {
  const bool isField = c.kind == ControlKind::LineField || c.kind == ControlKind::MultiLineField;
  return isField ? AccessibleNameOf(c) : std::u16string();
}

}  // namespace

// Lets the browser run its pending tasks (input, Stop, repaint) and comes back. A message to
// the page's own port queues a task at once, where a timer would wait 4 ms when nested.
EM_ASYNC_JS(void, zorvane_page_yield, (), { await Module.zorvaneYield(); });

WebWindow::WebWindow(int currentYear) : form_(*this) {
  zorvane_page_title(kWindowCaption.data(), Length(kWindowCaption));
  zorvane_page_client(kClientWidthTwips / kTwipsPerPixel, kClientHeightTwips / kTwipsPerPixel);
  // The page's order is the tab order, each field after its label, so that the keyboard and a
  // screen reader meet the controls as the table orders them.
  auto add = [](const ControlLayout& c) {
    const auto row = static_cast<int>(&c - kLayout.data());
    const std::u16string spoken = AccessibleNameFor(c);
    zorvane_page_add(row, static_cast<int>(c.kind), c.name.data(), static_cast<int>(c.name.size()),
                     c.field ? static_cast<int>(*c.field) : -1, c.names ? RowOf(*c.names) : -1,
                     c.text.data(), Length(c.text), c.twips.left / kTwipsPerPixel,
                     c.twips.top / kTwipsPerPixel, c.twips.width / kTwipsPerPixel,
                     c.twips.height / kTwipsPerPixel, c.tooltip.data(), Length(c.tooltip),
                     static_cast<int>(c.alignment), c.font.family.data(), Length(c.font.family),
                     c.font.points * kPixelsPerInch / kPointsPerInch, FlagsOf(c), MaxLengthOf(c),
                     spoken.data(), Length(spoken));
  };
  for (const ControlLayout* c : ReadingOrder()) add(*c);
  zorvane_page_focus(static_cast<int>(FocusOrder().front() - kLayout.data()));
  form_.Form_Load(u"", currentYear);
  zorvane_page_ready();
}

std::u16string WebWindow::Text(Field field) {
  const std::u16string text = PageText(RowOf(field));
  return IsMultiLine(field) ? WithCrLf(text) : text;
}

void WebWindow::SetText(Field field, std::u16string_view text) {
  const int row = RowOf(field);
  const std::u16string before = PageText(row);
  const std::u16string after = IsMultiLine(field) ? WithLineFeeds(text) : std::u16string(text);
  if (before == after) return;
  const int caret = IsMultiLine(field)
                        ? static_cast<int>(CaretAfterRewrite(
                              before, static_cast<std::size_t>(zorvane_page_caret(row)), after))
                        : Length(after);
  zorvane_page_write_text(row, after.data(), Length(after), caret);
  // The page reports no program's write, so every write is reported here.
  form_.FieldChanged(field);
}

void WebWindow::Append(Field field, std::u16string_view text) {
  const std::u16string added = WithLineFeeds(text);
  zorvane_page_append_text(RowOf(field), added.data(), Length(added));
}

void WebWindow::Disable(Field field) { zorvane_page_disable(RowOf(field)); }

void WebWindow::ProcessEvents() { zorvane_page_yield(); }

std::u16string WebWindow::UpperCase(std::u16string_view text) {
  // Upper-casing may lengthen a text (German sharp s becomes SS), by at most three times.
  std::u16string upper(text.size() * 3, u'\0');
  upper.resize(static_cast<std::size_t>(
      zorvane_page_upper_case(text.data(), Length(text), upper.data(), Length(upper))));
  return upper;
}

}  // namespace zorvane
