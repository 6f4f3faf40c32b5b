#include "window/web/web_window.h"

#include <emscripten.h>

#include <chrono>
#include <cstdio>

#include "form/caret.h"
#include "form/layout.h"
#include "form/menus.h"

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
int zorvane_page_selection(int row, int* anchor);
void zorvane_page_select(int row, int anchor, int caret);
void zorvane_page_first_line(int row);
void zorvane_page_edit(int row, int selectAll);
int zorvane_page_upper_case(const char16_t* text, int length, char16_t* out, int capacity);
void zorvane_page_menus(const char* json, int length);
void zorvane_page_offer_format(const char16_t* filter, int filterLength, const char16_t* extension,
                               int extensionLength, const char* bytes, int byteCount);
void zorvane_page_print(const char* json, int length);
void zorvane_page_message(const char* json, int length);
void zorvane_page_open_window();
void zorvane_page_close_window();
void zorvane_page_status_texts(const char* json, int length);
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

// Appends the texts as a JSON array of strings.
template <class Texts>
void AppendJsonTexts(std::string& json, const Texts& texts) {
  char separator = '[';
  for (const auto& text : texts) {
    json += separator;
    AppendJsonText(json, text);
    separator = ',';
  }
  json += separator == '[' ? "[]" : "]";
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

// The menu table as a JSON array in ASCII, for the page's script to build its menu bar from:
// each menu's caption and its items' captions ('&' before the letter that chooses one, an empty
// caption for a separator), shortcuts and commands, and for an edit command the control it acts
// on. The page reports a chosen item by its menu's place and its own.
std::string MenusJson() {
  std::string json;
  char menuSeparator = '[';
  for (const Menu& menu : kMenus) {
    json += menuSeparator;
    menuSeparator = ',';
    json += "{\"caption\":";
    AppendJsonText(json, menu.caption);
    json += ",\"items\":";
    char itemSeparator = '[';
    for (const MenuItem& item : menu.items) {
      json += itemSeparator;
      itemSeparator = ',';
      json += "{\"caption\":";
      AppendJsonText(json, item.caption);
      json += ",\"shortcut\":";
      AppendJsonText(json, item.shortcut);
      json += ",\"command\":\"";
      json += NameOf(item.command);
      json += '"';
      if (item.field) {
        json += ",\"field\":\"";
        json += LayoutOf(*item.field).name;
        json += '"';
      }
      json += '}';
    }
    json += itemSeparator == '[' ? "[]}" : "]}";
  }
  return json + (menuSeparator == '[' ? "[]" : "]");
}

// Gives the field's selection the form's rule for a field that shows its first line.
void ShowFirstLine(std::size_t row) {
  const int at = static_cast<int>(row);
  int anchor = 0;
  const int caret = zorvane_page_selection(at, &anchor);
  const Selection shown = SelectionShowingFirstLine(
      PageText(at),
      {.anchor = static_cast<std::size_t>(anchor), .caret = static_cast<std::size_t>(caret)});
  zorvane_page_select(at, static_cast<int>(shown.anchor), static_cast<int>(shown.caret));
}

WebWindow* current = nullptr;

}  // namespace

// Lets the browser run its pending tasks (input, Stop, repaint) and comes back. A message to
// the page's own port queues a task at once, where a timer would wait 4 ms when nested.
EM_ASYNC_JS(void, zorvane_page_yield, (), { await Module.zorvaneYield(); });

// Offers the formats given by zorvane_page_offer_format in the page's own dialog and, for the
// one chosen, makes the file inside the page and hands it to the browser as a download. Returns
// 1 once the browser has it, 0 when the dialog was cancelled.
EM_ASYNC_JS(int, zorvane_page_save,
            (const char16_t* title, int titleLength, const char16_t* fileName, int fileNameLength),
            { return await Module.zorvaneSave(title, titleLength, fileName, fileNameLength); });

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
  const std::string menus = MenusJson();
  zorvane_page_menus(menus.data(), static_cast<int>(menus.size()));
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

void WebWindow::Disable(Field field) {
  const ControlLayout& row = LayoutOf(field);
  if (Has(row.flags, ControlFlags::ShowsFirstLine)) ShowFirstLine(RowOf(row));
  zorvane_page_disable(PageRow(field));
}

void WebWindow::Focused(const ControlLayout& control, bool byTab) {
  const int row = static_cast<int>(RowOf(control));
  // As a line field does: what is typed next replaces the text.
  if (byTab && IsTextField(control) && !Has(control.flags, ControlFlags::ReadOnly)) {
    zorvane_page_select(row, 0, zorvane_page_text_length(row));
  }
  if (Has(control.flags, ControlFlags::ShowsFirstLine)) ShowFirstLine(RowOf(control));
}

void WebWindow::ReturnToFirstLine(Field field) { zorvane_page_first_line(PageRow(field)); }

void WebWindow::Edit(Field field, EditAction action) {
  zorvane_page_edit(PageRow(field), action == EditAction::SelectAll ? 1 : 0);
}

void WebWindow::ProcessEvents() { zorvane_page_yield(); }

std::u16string WebWindow::UpperCase(std::u16string_view text) {
  // Upper-casing may lengthen a text (German sharp s becomes SS), by at most three times.
  std::u16string upper(text.size() * 3, u'\0');
  upper.resize(static_cast<std::size_t>(
      zorvane_page_upper_case(text.data(), Length(text), upper.data(), Length(upper))));
  return upper;
}

DialogEnd WebWindow::Save(const SaveOffer& offer) {
  for (const SaveFormat& format : offer.formats) {
    zorvane_page_offer_format(format.filter.data(), Length(format.filter), format.extension.data(),
                              Length(format.extension), format.bytes.data(),
                              static_cast<int>(format.bytes.size()));
  }
  return zorvane_page_save(offer.title.data(), Length(offer.title), offer.fileName.data(),
                           Length(offer.fileName)) != 0
             ? DialogEnd::Done
             : DialogEnd::Cancelled;
}

DialogEnd WebWindow::Print(const PrintJob& job) {
  std::string json = "{\"title\":";
  AppendJsonText(json, job.title);
  json += ",\"heading\":";
  AppendJsonTexts(json, job.heading);
  json += ",\"lines\":";
  AppendJsonTexts(json, job.lines);
  json += '}';
  zorvane_page_print(json.data(), static_cast<int>(json.size()));
  // The browser's print dialog never says whether anything was printed, so the status line
  // claims nothing.
  return DialogEnd::Cancelled;
}

void WebWindow::ShowMessage(const MessageText& message) {
  std::string json = "{\"title\":";
  AppendJsonText(json, message.title);
  json += ",\"paragraphs\":";
  AppendJsonTexts(json, message.paragraphs);
  json += '}';
  zorvane_page_message(json.data(), static_cast<int>(json.size()));
}

void WebWindow::OpenWindow() { zorvane_page_open_window(); }

void WebWindow::CloseWindow() { zorvane_page_close_window(); }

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

// The control of `row` took the focus; `byTab` is not 0 where Tab or Shift+Tab brought it.
EMSCRIPTEN_KEEPALIVE void zorvane_focused(int row, int byTab) {
  if (const zorvane::ControlLayout* c = zorvane::ControlAt(static_cast<std::size_t>(row))) {
    zorvane::current->Focused(*c, byTab != 0);
  }
}

// The item at `item` of the menu at `menu` in the menu table was chosen.
EMSCRIPTEN_KEEPALIVE void zorvane_chosen(int menu, int item) {
  if (menu < 0 || static_cast<std::size_t>(menu) >= zorvane::kMenus.size()) return;
  const auto items = zorvane::kMenus[static_cast<std::size_t>(menu)].items;
  if (item < 0 || static_cast<std::size_t>(item) >= items.size()) return;
  zorvane::current->form().Chosen(items[static_cast<std::size_t>(item)]);
}

// For tests: every text the status line may show, handed to the page (window.Zorvane).
EMSCRIPTEN_KEEPALIVE void zorvane_list_status_texts() {
  std::string json;
  zorvane::AppendJsonTexts(json, zorvane::AllStatusTexts());
  zorvane_page_status_texts(json.data(), static_cast<int>(json.size()));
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
