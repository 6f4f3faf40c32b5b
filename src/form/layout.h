// The window's whole description, for every binding to build from and to report events by:
// each control once, with its kind, text, box, tab place, font, tooltip, the field it is or
// captions, what it does beyond its kind (flags and a capacity), and the command it gives. A
// binding reads these rows and never asks which control it holds. Positions are twips within
// the client area (1440 to the inch, 15 to a pixel at 96 dots per inch).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "form/fields.h"
#include "key/secret_limit.h"

namespace zorvane {

inline constexpr std::u16string_view kWindowCaption = u"Dates for a specified Timecode";

inline constexpr int kTwipsPerInch = 1440;
// Pixels to the inch on a screen at its unscaled size (96 dots per inch, or CSS pixels), and so
// twips to such a pixel.
inline constexpr int kPixelsPerInch = 96;
inline constexpr int kTwipsPerPixel = kTwipsPerInch / kPixelsPerInch;
inline constexpr int kPointsPerInch = 72;
inline constexpr int kClientWidthTwips = 5610;
inline constexpr int kClientHeightTwips = 6735;

// A field the user can write in selects its whole text when Tab brings the focus, so that what
// is typed next replaces it.
enum class ControlKind { Label, LineField, MultiLineField, Button };
enum class TextAlignment { Left, Centre, Right };

// What a control does beyond its kind; a binding turns each into its toolkit's own property.
enum class ControlFlags : std::uint16_t {
  None = 0,
  // The user reads and selects the text but cannot change it; a caret shows where the focus is
  // when it has it, and the arrow keys move it.
  ReadOnly = 1 << 0,
  VerticalScrollBar = 1 << 1,  // always shown
  // A multi-line field one line tall: no scroll bars, no wrapping.
  OneLineView = 1 << 2,
  // Shows its first line whenever it takes the focus, however it comes, and when disabled:
  // a field one line tall whose text ends in a line break (the hex key's CR LF).
  ShowsFirstLine = 1 << 3,
  // A screen reader announces each new text once, politely: after what it is saying, and not
  // a text that a newer one replaced before it could be said.
  LiveStatus = 1 << 4,
  DefaultButton = 1 << 5,        // what Enter in a field that asks for it presses
  CancelButton = 1 << 6,         // what Escape presses while a search runs
  EnterPressesDefault = 1 << 7,  // Enter here presses the default button
  Secret = 1 << 8,               // a key is typed here
  Numeric = 1 << 9,              // a number is typed here: a phone offers its digits
  TypedInCapitals = 1 << 10,     // read in capitals: a phone's keyboard offers them as typed
};

constexpr ControlFlags operator|(ControlFlags a, ControlFlags b) {
  return static_cast<ControlFlags>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
constexpr ControlFlags operator&(ControlFlags a, ControlFlags b) {
  return static_cast<ControlFlags>(static_cast<std::uint16_t>(a) & static_cast<std::uint16_t>(b));
}
// True when `set` holds every flag of `flags`.
constexpr bool Has(ControlFlags set, ControlFlags flags) { return (set & flags) == flags; }

// How long a LiveStatus control waits after its last change before a screen reader is told of
// it, so that a text replaced at once is never said; a binding that waits tells only a
// non-empty text that differs from the last it told.
inline constexpr int kLiveStatusDelayMs = 250;

// What a press of a button, a click into a field or a menu item asks of the form; a shortcut
// that does the same gives the same command.
enum class Command {
  None,
  Search,
  Stop,
  TurnToHexKey,
  SaveResults,
  PrintResults,
  NewWindow,
  CloseWindow,
  Copy,
  SelectAll,
  ShowLetters,
  ShowAbout,
};

struct TwipsRect {
  int left;
  int top;
  int width;
  int height;
};

struct FontSpec {
  std::u16string_view family;
  double points;
};

inline constexpr FontSpec kDefaultFont = {u"MS Sans Serif", 8.25};

inline constexpr int kNoTabPlace = -1;

// What a key field holds at most: room for the longest secret the form takes with a final CR
// LF, and one more, so that an over-long paste, which a binding cuts to this before its toolkit
// takes it, reaches the form still too long and is refused whole, never taken in part.
inline constexpr std::size_t kKeyFieldCapacity = kMaxSecretLength + 3;

struct ControlLayout {
  std::string_view name;
  ControlKind kind = ControlKind::Label;
  std::u16string_view text = {};  // the caption, or a field's initial text
  TwipsRect twips = {};
  int tab = kNoTabPlace;  // place in the tab order; labels hold one but never take the focus
  std::optional<Field> field = {};
  std::optional<Field> names = {};  // the field a label captions
  std::u16string_view tooltip = {};
  TextAlignment alignment = TextAlignment::Left;
  FontSpec font = kDefaultFont;
  ControlFlags flags = ControlFlags::None;
  // The most characters the field holds, 0 for no limit; pastes are cut to it before the
  // toolkit takes them.
  std::size_t capacity = 0;
  // Given by a press of the button or a click into the field; None reports neither.
  Command command = Command::None;
};

// The left column holds the inputs in the order of work, Results the right column, and the
// status line the free strip below both, two lines tall, so that every status text fits whole.
inline constexpr std::array<ControlLayout, 16> kLayout = {{
    {.name = "Label2",
     .kind = ControlKind::Label,
     .text = u"Pass Phrase",
     .twips = {840, 240, 975, 255},
     .tab = 3,
     .names = Field::PassPhrase},
    {.name = "PassPhrase",
     .kind = ControlKind::LineField,
     .twips = {360, 600, 1935, 285},
     .tab = 0,
     .field = Field::PassPhrase,
     .tooltip = u"Pass phrase to generate hex key",
     .flags = ControlFlags::Secret,
     .capacity = kKeyFieldCapacity},
    {.name = "Label1",
     .kind = ControlKind::Label,
     .text = u"Hex Key",
     .twips = {960, 960, 615, 255},
     .tab = 2,
     .names = Field::HexCode},
    {.name = "HexCode",
     .kind = ControlKind::MultiLineField,
     .twips = {360, 1200, 1695, 285},
     .tab = 1,
     .field = Field::HexCode,
     .tooltip = u"Enter key as 16 hex characters (no spaces)",
     .flags = ControlFlags::Secret | ControlFlags::OneLineView | ControlFlags::ShowsFirstLine,
     .capacity = kKeyFieldCapacity,
     .command = Command::TurnToHexKey},
    {.name = "Label3",
     .kind = ControlKind::Label,
     .text = u"Year",
     .twips = {480, 1800, 495, 255},
     .tab = 10,
     .names = Field::Ytext,
     .alignment = TextAlignment::Right},
    {.name = "Ytext",
     .kind = ControlKind::LineField,
     .twips = {1200, 1680, 735, 285},
     .tab = 9,
     .field = Field::Ytext,
     .flags = ControlFlags::EnterPressesDefault | ControlFlags::Numeric},
    {.name = "Label4",
     .kind = ControlKind::Label,
     .text = u"Start Month (1 -12)",
     .twips = {240, 2280, 855, 375},
     .tab = 11,
     .names = Field::StMntext,
     .alignment = TextAlignment::Centre},
    {.name = "StMntext",
     .kind = ControlKind::LineField,
     .text = u"1",
     .twips = {1200, 2280, 735, 285},
     .tab = 12,
     .field = Field::StMntext,
     .flags = ControlFlags::EnterPressesDefault | ControlFlags::Numeric},
    {.name = "Label6",
     .kind = ControlKind::Label,
     .text = u"End Month",
     .twips = {120, 2880, 975, 255},
     .tab = 13,
     .names = Field::EnMnText,
     .alignment = TextAlignment::Right},
    {.name = "EnMnText",
     .kind = ControlKind::LineField,
     .text = u"12",
     .twips = {1200, 2760, 735, 285},
     .tab = 14,
     .field = Field::EnMnText,
     .flags = ControlFlags::EnterPressesDefault | ControlFlags::Numeric},
    {.name = "Label5",
     .kind = ControlKind::Label,
     .text = u"Timecode hash",
     .twips = {600, 3720, 1335, 255},
     .tab = 5,
     .names = Field::Triad},
    {.name = "Triad",
     .kind = ControlKind::LineField,
     .twips = {360, 4080, 1695, 510},
     .tab = 4,
     .field = Field::Triad,
     // The letters each place takes, as the search reads them.
     .tooltip = u"First and last B C D F G H J K L M N P R T V W X Z, middle A E I O U Y",
     .alignment = TextAlignment::Centre,
     .font = {u"MS Sans Serif", 18},
     .flags = ControlFlags::EnterPressesDefault | ControlFlags::TypedInCapitals},
    {.name = "GO",
     .kind = ControlKind::Button,
     .text = u"Search",
     .twips = {600, 4920, 1095, 375},
     .tab = 6,
     .font = {u"Arial", 8.25},
     .flags = ControlFlags::DefaultButton,
     .command = Command::Search},
    {.name = "Finish",
     .kind = ControlKind::Button,
     .text = u"Stop",
     .twips = {600, 5520, 1095, 375},
     .tab = 8,
     .flags = ControlFlags::CancelButton,
     .command = Command::Stop},
    {.name = "Results",
     .kind = ControlKind::MultiLineField,
     .twips = {2640, 240, 2655, 6015},
     .tab = 7,
     .field = Field::Results,
     .flags = ControlFlags::ReadOnly | ControlFlags::VerticalScrollBar},
    {.name = "Status",
     .kind = ControlKind::Label,
     .twips = {360, 6300, 4935, 405},
     .tab = kNoTabPlace,
     .field = Field::Status,
     .flags = ControlFlags::LiveStatus},
}};

constexpr bool TakesFocus(const ControlLayout& control) {
  return control.kind != ControlKind::Label && control.tab != kNoTabPlace;
}

// True for the controls whose text the user edits or reads in a box: line and multi-line fields.
constexpr bool IsTextField(const ControlLayout& control) {
  return control.kind == ControlKind::LineField || control.kind == ControlKind::MultiLineField;
}

inline constexpr std::size_t kFocusableControls = [] {
  std::size_t count = 0;
  for (const ControlLayout& c : kLayout) count += TakesFocus(c) ? 1 : 0;
  return count;
}();

// The controls that take the focus, in tab order.
std::array<const ControlLayout*, kFocusableControls> FocusOrder();

// Every control in the order a binding makes them where that order is the tab order and a
// screen reader's: the focus order, each field after the label that captions it, then the rest
// in the table's order.
std::array<const ControlLayout*, kLayout.size()> ReadingOrder();

// What a screen reader reads for a field: the caption of the label that names it, or, for a
// field that no label captions, the name of its control.
std::u16string AccessibleNameOf(const ControlLayout& field);

// The control of that name, or of that field; throws std::out_of_range for none.
const ControlLayout& LayoutOf(std::string_view name);
const ControlLayout& LayoutOf(Field field);

// The control's place in kLayout, by which a binding that cannot hold a pointer (the page's
// script) names it; and back, nullptr for a place outside the table.
std::size_t RowOf(const ControlLayout& control);
const ControlLayout* ControlAt(std::size_t row);

// The first control that has every flag of `flags`, or nullptr.
const ControlLayout* ControlWith(ControlFlags flags);

// The names of a kind, an alignment and each flag, as they are spelt above: for a binding that
// receives the description as data, and for tests.
std::string_view NameOf(ControlKind kind);
std::string_view NameOf(TextAlignment alignment);
std::string_view NameOf(Command command);
// Calls `each` with the name of every flag in `flags`, lowest first.
template <class Each>
void ForEachFlagName(ControlFlags flags, Each each);

namespace internal {
inline constexpr std::array<std::string_view, 11> kFlagNames = {
    "ReadOnly",   "VerticalScrollBar", "OneLineView",    "ShowsFirstLine",
    "LiveStatus", "DefaultButton",     "CancelButton",   "EnterPressesDefault",
    "Secret",     "Numeric",           "TypedInCapitals"};
}  // namespace internal

template <class Each>
void ForEachFlagName(ControlFlags flags, Each each) {
  for (std::size_t bit = 0; bit < internal::kFlagNames.size(); ++bit) {
    if (Has(flags, static_cast<ControlFlags>(1u << bit))) each(internal::kFlagNames[bit]);
  }
}

}  // namespace zorvane
