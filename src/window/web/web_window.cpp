#include "window/web/web_window.h"

#include <emscripten.h>

#include <chrono>
#include <cstdio>

#include "form/caret.h"
#include "form/layout.h"

// The page's side, in web_window.js. Controls are numbered by their row of the layout table;
// each row crosses once, as a JSON object in ASCII that names its kind, alignment and flags;
// texts cross as UTF-16 with line feeds alone between lines, as the page holds them.
extern "C" {
void zorvane_page_title(const char16_t* caption, int length);
void zorvane_page_client(int width, int height);
void zorvane_page_add(const char* json, int length);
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

int PageRow(Field field) { return static_cast<int>(RowOf(LayoutOf(field))); }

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

// Appends `text` as a JSON string in ASCII: other characters, and those JSON reserves, as \uXXXX.
void AppendJsonText(std::string& json, std::u16string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  json += '"';
  for (const char16_t c : text) {
    if (c >= 0x20 && c < 0x7f && c != u'"' && c != u'\\') {
      json += static_cast<char>(c);
      continue;
    }
    json += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) json += kHex[(c >> shift) & 0xf];
  }
  json += '"';
}

void AppendJsonNumber(std::string& json, double value) {
  char digits[32];
  const int length = std::snprintf(digits, sizeof digits, "%.17g", value);
  json.append(digits, static_cast<std::size_t>(length));
}

// A control's row as a JSON object in ASCII, for the page's script to build the control from:
// names for its kind, alignment, flags and command, its box and font size in CSS pixels.
std::string RowJson(const ControlLayout& c) {
  std::string json = "{\"row\":";
  AppendJsonNumber(json, static_cast<double>(RowOf(c)));
  const auto key = [&json](std::string_view name) {
    json += ",\"";
    json += name;
    json += "\":";
  };
  const auto name = [&](std::string_view field, std::string_view value) {
    key(field);
    json += '"';
    json += value;
    json += '"';
  };
  const auto text = [&](std::string_view field, std::u16string_view value) {
    key(field);
    AppendJsonText(json, value);
  };
  name("name", c.name);
  name("kind", NameOf(c.kind));
  text("text", c.text);
  key("box");
  char separator = '[';
  for (const int twips : {c.twips.left, c.twips.top, c.twips.width, c.twips.height}) {
    json += separator;
    AppendJsonNumber(json, twips / kTwipsPerPixel);
    separator = ',';
  }
  json += ']';
  // The row of the field a label captions.
  if (c.names) {
    key("captions");
    AppendJsonNumber(json, static_cast<double>(RowOf(LayoutOf(*c.names))));
  }
  text("tooltip", c.tooltip);
  name("alignment", NameOf(c.alignment));
  text("font", c.font.family);
  key("pixels");
  AppendJsonNumber(json, c.font.points * kPixelsPerInch / kPointsPerInch);
  key("flags");
  separator = '[';
  ForEachFlagName(c.flags, [&](std::string_view flag) {
    json += separator;
    json += '"';
    json += flag;
    json += '"';
    separator = ',';
  });
  json += separator == '[' ? "[]" : "]";
  if (c.capacity > 0) {
    key("capacity");
    AppendJsonNumber(json, static_cast<double>(c.capacity));
  }
  if (c.command != Command::None) name("command", NameOf(c.command));
  // What a screen reader reads for a field; labels and buttons speak for themselves.
  if (IsTextField(c)) text("spokenName", AccessibleNameOf(c));
  return json + '}';
}

WebWindow* current = nullptr;

}  // namespace

// Lets the browser run its pending tasks (input, Stop, repaint) and comes back. A message to
// the page's own port queues a task at once, where a timer would wait 4 ms when nested.
EM_ASYNC_JS(void, zorvane_page_yield, (), { await Module.zorvaneYield(); });

WebWindow::WebWindow(int currentYear) : form_(*this, *this) {
  current = this;
  zorvane_page_title(kWindowCaption.data(), Length(kWindowCaption));
  zorvane_page_client(kClientWidthTwips / kTwipsPerPixel, kClientHeightTwips / kTwipsPerPixel);
  // The page's order is the tab order, each field after its label, so that the keyboard and a
  // screen reader meet the controls as the table orders them.
  for (const ControlLayout* c : ReadingOrder()) {
    const std::string row = RowJson(*c);
    zorvane_page_add(row.data(), static_cast<int>(row.size()));
  }
  zorvane_page_focus(static_cast<int>(RowOf(*FocusOrder().front())));
  form_.Form_Load(u"", currentYear);
  zorvane_page_ready();
}

std::u16string WebWindow::Text(Field field) {
  const std::u16string text = PageText(PageRow(field));
  return IsMultiLine(field) ? WithCrLf(text) : text;
}

void WebWindow::SetText(Field field, std::u16string_view text) {
  const int row = PageRow(field);
  const std::u16string before = PageText(row);
  const std::u16string after = IsMultiLine(field) ? WithLineFeeds(text) : std::u16string(text);
  if (before == after) return;
  const int caret = IsMultiLine(field)
                        ? static_cast<int>(CaretAfterRewrite(
                              before, static_cast<std::size_t>(zorvane_page_caret(row)), after))
                        : Length(after);
  zorvane_page_write_text(row, after.data(), Length(after), caret);
  // The page reports no program's write, so every write is reported here.
  form_.Changed(LayoutOf(field));
}

void WebWindow::Append(Field field, std::u16string_view text) {
  const std::u16string added = WithLineFeeds(text);
  zorvane_page_append_text(PageRow(field), added.data(), Length(added));
  if (!added.empty()) form_.Changed(LayoutOf(field));
}

void WebWindow::Disable(Field field) { zorvane_page_disable(PageRow(field)); }

void WebWindow::ProcessEvents() { zorvane_page_yield(); }

std::u16string WebWindow::UpperCase(std::u16string_view text) {
  // Upper-casing may lengthen a text (German sharp s becomes SS), by at most three times.
  std::u16string upper(text.size() * 3, u'\0');
  upper.resize(static_cast<std::size_t>(
      zorvane_page_upper_case(text.data(), Length(text), upper.data(), Length(upper))));
  return upper;
}

}  // namespace zorvane

// The page's events, reported by the control's row.
extern "C" {

EMSCRIPTEN_KEEPALIVE void zorvane_changed(int row) {
  if (const zorvane::ControlLayout* c = zorvane::ControlAt(static_cast<std::size_t>(row))) {
    zorvane::current->form().Changed(*c);
  }
}

EMSCRIPTEN_KEEPALIVE void zorvane_clicked(int row) {
  if (const zorvane::ControlLayout* c = zorvane::ControlAt(static_cast<std::size_t>(row))) {
    zorvane::current->form().Activated(*c);
  }
}

// Enter, or Escape where `escape` is not 0, in the control of `row` (-1 for none). Returns 1
// when the key was used.
EMSCRIPTEN_KEEPALIVE int zorvane_key(int row, int escape) {
  return zorvane::current->form().Form_KeyPress(
             zorvane::ControlAt(static_cast<std::size_t>(row)),
             escape != 0 ? zorvane::FormKey::Escape : zorvane::FormKey::Enter)
             ? 1
             : 0;
}

// For tests and the benchmark: the time slice between two passes of event processing.
EMSCRIPTEN_KEEPALIVE void zorvane_set_event_slice(int milliseconds) {
  zorvane::current->form().SetEventSlice(std::chrono::milliseconds(milliseconds));
}

}  // extern "C"
