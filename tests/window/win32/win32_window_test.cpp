// Drives the native window in-process with window messages, as the user's keys and clicks
// would arrive; runs under Wine on a virtual display.
#include "window/win32/win32_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "fixtures.h"
#include "form/dialogs.h"
#include "form/menus.h"
#include "form/status_texts.h"
#include "key/pass_phrase.h"
#include "row_name.h"
#include "scenario.h"
#include "timecode/search.h"
#include "window/win32/live_region.h"
#include "window/win32/save_print.h"

namespace zorvane {

// Rows of the layout table by their names, in test names and failure messages alike.
inline void PrintTo(const ControlLayout& c, std::ostream* os) { *os << c.name; }
inline void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

namespace {

using namespace std::chrono_literals;

std::u16string KeyLine(std::u16string_view phrase) {
  const std::string key = *DeriveKey(phrase);
  return std::u16string(key.begin(), key.end()) + u"\r\n";
}

class Win32WindowTest : public testing::Test {
 public:
  void TearDown() override {
    window.reset();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  void Open(std::u16string_view commandLine = u"") {
    window = std::make_unique<Win32Window>(commandLine, 2026);
    ShowWindow(window->handle(), SW_SHOW);
    UpdateWindow(window->handle());
  }

  HWND Control(const char* name) const { return window->control(name); }

  std::u16string Text(const char* name) const {
    const HWND control = Control(name);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return {text.begin(), text.end()};
  }

  // The tip that the window's tooltip control shows for `control`.
  std::u16string Tip(HWND control) const {
    HWND tips = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM found) {
          wchar_t name[64];
          GetClassNameW(w, name, 64);
          if (std::wstring(name) == TOOLTIPS_CLASSW) *reinterpret_cast<HWND*>(found) = w;
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&tips));
    if (tips == nullptr) return {};
    wchar_t text[256] = {};
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = window->handle();
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text;
    SendMessageW(tips, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
    return {text, text + wcslen(text)};
  }

  LRESULT FirstLineInView(const char* name) const {
    return SendMessageW(Control(name), EM_GETFIRSTVISIBLELINE, 0, 0);
  }

  // A whole text put in at once, as a paste would.
  void Put(const char* name, std::u16string_view text) {
    const std::wstring wide(text.begin(), text.end());
    SendMessageW(Control(name), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
  }

  void Type(const char* name, std::u16string_view text) {
    for (const char16_t c : text) SendMessageW(Control(name), WM_CHAR, c, 1);
  }

  void Press(const char* name) { SendMessageW(Control(name), BM_CLICK, 0, 0); }

  void ClickInto(const char* name) {
    SendMessageW(Control(name), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageW(Control(name), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  }

  // A key as the message pump sees it, through the window's dialog keys.
  void Key(const char* name, WPARAM key) {
    SetFocus(Control(name));
    PostMessageW(Control(name), WM_KEYDOWN, key, 1);
    PostMessageW(Control(name), WM_KEYUP, key, 0xC0000001);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (!IsDialogMessageW(window->handle(), &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
  }

  // The counting key typed into the hex key field, and the search fields filled.
  void Prepare(std::u16string_view triad, std::u16string_view year, std::u16string_view first,
               std::u16string_view last) {
    Open();
    ClickInto("HexCode");
    Type("HexCode", kCountingKey);
    Put("Triad", triad);
    Put("Ytext", year);
    Put("StMntext", first);
    Put("EnMnText", last);
  }

  // Runs `action` at each change the field reports to the window, before the window handles it.
  void WhileChanging(const char* name, std::function<void()> action) {
    watched = Control(name);
    atChange = std::move(action);
    SetWindowSubclass(window->handle(), WatchChanges, 1, reinterpret_cast<DWORD_PTR>(this));
  }

  static LRESULT CALLBACK WatchChanges(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                       DWORD_PTR self) {
    auto* test = reinterpret_cast<Win32WindowTest*>(self);
    if (message == WM_COMMAND && HIWORD(w) == EN_CHANGE &&
        reinterpret_cast<HWND>(l) == test->watched) {
      test->atChange();
    }
    return DefSubclassProc(window, message, w, l);
  }

  // Runs `action` each time result lines have been put into Results, until it returns true.
  void WhileAppending(std::function<bool()> action) {
    atAppend = std::move(action);
    SetWindowSubclass(Control("Results"), WatchResults, 1, reinterpret_cast<DWORD_PTR>(this));
  }

  void AtFirstMatch(std::function<void()> action) {
    WhileAppending([action = std::move(action)] {
      action();
      return true;
    });
  }

  static LRESULT CALLBACK WatchResults(HWND field, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                       DWORD_PTR self) {
    const LRESULT result = DefSubclassProc(field, message, w, l);
    auto* test = reinterpret_cast<Win32WindowTest*>(self);
    if (message == EM_REPLACESEL && test->atAppend && test->atAppend()) test->atAppend = nullptr;
    return result;
  }

  // Runs `event` as an event of the window once the next search shows its first result line.
  void AtFirstLine(std::function<void()> event) {
    posted = std::move(event);
    SetWindowSubclass(window->handle(), RunPosted, 2, reinterpret_cast<DWORD_PTR>(this));
    AtFirstMatch([this] { PostMessageW(window->handle(), kRunPosted, 0, 0); });
  }

  static constexpr UINT kRunPosted = WM_APP + 50;
  static LRESULT CALLBACK RunPosted(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                    DWORD_PTR self) {
    auto* test = reinterpret_cast<Win32WindowTest*>(self);
    if (message != kRunPosted) return DefSubclassProc(window, message, w, l);
    if (test->posted) std::exchange(test->posted, nullptr)();
    return 0;
  }

  std::unique_ptr<Win32Window> window;
  std::function<void()> posted;
  std::function<bool()> atAppend;
  HWND watched = nullptr;
  std::function<void()> atChange;
};

struct KeyFieldCase {
  const char* name;
  Field field;
};

class Win32KeyFieldTest : public Win32WindowTest, public testing::WithParamInterface<KeyFieldCase> {
 protected:
  // Puts `text` on the clipboard and pastes it over the field's selection.
  void Paste(std::u16string_view text) {
    ASSERT_TRUE(OpenClipboard(window->handle()));
    EmptyClipboard();
    const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* chars = static_cast<wchar_t*>(GlobalLock(data));
    std::copy(text.begin(), text.end(), chars);
    chars[text.size()] = L'\0';
    GlobalUnlock(data);
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
    SendMessageW(Control(GetParam().name), WM_PASTE, 0, 0);
  }
};

// A paste longer than the form's limit is refused whole and never held by the field; a paste of
// the limit itself is taken. (A text that long takes Wine's edit control seconds.)
// The scenarios' driver: the real window, driven with window messages as keys and clicks send.
class Win32Driver final : public ScenarioDriver {
 public:
  explicit Win32Driver(Win32WindowTest& test) : test_(test) {}

  int Open(std::u16string_view commandLine) override {
    test_.TearDown();  // the window before, and what it left in the queue
    test_.Open(commandLine);
    return 2026;
  }
  void Type(std::string_view control, std::u16string_view text) override {
    test_.Type(Name(control), text);
  }
  void Put(std::string_view control, std::u16string_view text) override {
    test_.Put(Name(control), text);
  }
  void Erase(std::string_view control) override {
    for (std::size_t n = Text(control).size(); n > 0; --n) {
      SendMessageW(Handle(control), WM_CHAR, VK_BACK, 1);
    }
  }
  void Click(std::string_view control) override { test_.ClickInto(Name(control)); }
  void Press(std::string_view control) override { test_.Press(Name(control)); }
  void Key(std::string_view control, FormKey key) override {
    test_.Key(Name(control), key == FormKey::Enter ? VK_RETURN : VK_ESCAPE);
  }
  void Tab(std::string_view control) override { test_.Key(Name(control), VK_TAB); }
  void SetSlice(std::chrono::milliseconds slice) override {
    test_.window->form().SetEventSlice(slice);
  }
  void AtFirstLine(std::function<void()> event) override { test_.AtFirstLine(std::move(event)); }

  std::u16string Text(std::string_view control) override { return test_.Text(Name(control)); }
  std::u16string Caption() override {
    wchar_t caption[128] = {};
    GetWindowTextW(test_.window->handle(), caption, 128);
    return {caption, caption + wcslen(caption)};
  }
  bool Enabled(std::string_view control) override { return IsWindowEnabled(Handle(control)); }
  bool Focused(std::string_view control) override { return GetFocus() == Handle(control); }
  bool FirstLineInView(std::string_view control) override {
    return test_.FirstLineInView(Name(control)) == 0;
  }
  std::size_t Caret(std::string_view control) override {
    DWORD start = 0, end = 0;
    SendMessageW(Handle(control), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return end;
  }
  HashKey KeyBytes() override { return test_.window->form().CurrentKeyBytes(); }
  std::u16string Tooltip(std::string_view control) override { return test_.Tip(Handle(control)); }

 private:
  const char* Name(std::string_view control) {
    name_ = std::string(control);
    return name_.c_str();
  }
  HWND Handle(std::string_view control) { return test_.Control(Name(control)); }

  Win32WindowTest& test_;
  std::string name_;
};

class Win32ScenarioTest : public Win32WindowTest, public testing::WithParamInterface<Scenario> {};

// The window's scenarios, which every binding's suite runs (tests/window/scenarios.txt).
TEST_P(Win32ScenarioTest, Plays) {
  Win32Driver driver(*this);
  for (const std::string& failure : RunScenario(GetParam(), driver)) ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Win32ScenarioTest, testing::ValuesIn(ScenariosFor("win32")),
                         [](const auto& row) { return row.param.name; });

TEST_P(Win32KeyFieldTest, RefusesAnOverLongText) {
  Open(u"secret");
  const std::u16string before = Text(GetParam().name);
  const HashKey key = window->form().CurrentKeyBytes();
  std::size_t longest = 0;
  WhileChanging(GetParam().name,
                [&] { longest = std::max(longest, Text(GetParam().name).size()); });
  SendMessageW(Control(GetParam().name), EM_SETSEL, 0, 0);
  Paste(std::u16string(kMaxSecretLength + 1000, u'7'));
  EXPECT_EQ(Text(GetParam().name), before);
  EXPECT_EQ(window->form().CurrentKeyBytes(), key);
  EXPECT_EQ(Text("Status"), KeyTextRefusedText(GetParam().field));

  SendMessageW(Control(GetParam().name), EM_SETSEL, 0, -1);
  Paste(std::u16string(kMaxSecretLength, u'7'));
  EXPECT_EQ(Text(GetParam().name).size(), kMaxSecretLength);
  EXPECT_LE(longest, kMaxSecretLength);
}

INSTANTIATE_TEST_SUITE_P(KeyFields, Win32KeyFieldTest,
                         testing::Values(KeyFieldCase{"PassPhrase", Field::PassPhrase},
                                         KeyFieldCase{"HexCode", Field::HexCode}),
                         RowName());

struct FirstLineCase {
  const char* name;
  std::function<void(Win32WindowTest&)> reach;
};

class Win32FirstLineTest : public Win32WindowTest,
                           public testing::WithParamInterface<FirstLineCase> {};

// The hex key shows the key, not the empty line after its line break, however it takes the
// focus and when Search disables it.
TEST_P(Win32FirstLineTest, HexKeyShowsItsFirstLine) {
  Open(u"secret");
  const HWND hexCode = Control("HexCode");
  const auto end = static_cast<WPARAM>(Text("HexCode").size());
  SendMessageW(hexCode, EM_SETSEL, end, static_cast<LPARAM>(end));
  SendMessageW(hexCode, EM_SCROLLCARET, 0, 0);
  ASSERT_EQ(FirstLineInView("HexCode"), 1);
  GetParam().reach(*this);
  EXPECT_EQ(FirstLineInView("HexCode"), 0);
  EXPECT_EQ(Text("HexCode"), KeyLine(u"secret"));
}

INSTANTIATE_TEST_SUITE_P(Reaches, Win32FirstLineTest,
                         testing::Values(FirstLineCase{"TabIntoIt",
                                                       [](Win32WindowTest& fixture) {
                                                         fixture.Key("PassPhrase", VK_TAB);
                                                       }},
                                         FirstLineCase{"ClickIntoIt",
                                                       [](Win32WindowTest& fixture) {
                                                         fixture.ClickInto("HexCode");
                                                       }},
                                         FirstLineCase{"SearchDisablesIt",
                                                       [](Win32WindowTest& fixture) {
                                                         fixture.Put("Triad", u"BQB");
                                                         fixture.Press("GO");
                                                       }}),
                         RowName());

struct ReaderCase {
  const char* name;
  bool scrollsUp;
};

class Win32ReaderTest : public Win32WindowTest, public testing::WithParamInterface<ReaderCase> {};

// Lines come one at a time; once Results can scroll, the reader either stays at the bottom, where
// the view follows the lines, or scrolls near the top and selects a word in view. When the search
// ends, Results shows its first line unless the reader scrolled it.
TEST_P(Win32ReaderTest, AppendingKeepsTheReadersPlace) {
  Prepare(u"BAG", u"2016", u"2", u"2");
  window->form().SetEventSlice(0ms);
  const HWND results = Control("Results");
  const auto bar = [results] {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(results, SB_VERT, &info);
    return info;
  };
  bool followed = false;
  // Seen at the search's next pass of events, once the lines are in.
  posted = [&] {
    const SCROLLINFO now = bar();
    followed = now.nPos > 0 && now.nPos + static_cast<int>(now.nPage) > now.nMax;
  };
  SetWindowSubclass(window->handle(), RunPosted, 2, reinterpret_cast<DWORD_PTR>(this));
  WhileAppending([&] {
    if (const SCROLLINFO now = bar(); now.nMax < static_cast<int>(now.nPage) + 2) return false;
    if (GetParam().scrollsUp) {
      PostMessageW(results, WM_VSCROLL, SB_TOP, 0);
      PostMessageW(results, WM_VSCROLL, SB_LINEDOWN, 0);
      PostMessageW(results, WM_VSCROLL, SB_LINEDOWN, 0);
      const auto third = SendMessageW(results, EM_LINEINDEX, 2, 0);
      PostMessageW(results, EM_SETSEL, third, third + 4);
    } else {
      PostMessageW(window->handle(), kRunPosted, 0, 0);
    }
    return true;
  });
  Press("GO");
  ASSERT_EQ(Text("Results"), CoreResults("BAG", 2016, 2, 2));
  const SCROLLINFO after = bar();
  DWORD start = 0, end = 0;
  SendMessageW(results, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  // The reader who scrolled keeps the place; else the end puts the first line in view.
  EXPECT_EQ(FirstLineInView("Results"), GetParam().scrollsUp ? 2 : 0);
  EXPECT_EQ(after.nPos, GetParam().scrollsUp ? 2 : 0);
  if (GetParam().scrollsUp) {
    const auto third = static_cast<DWORD>(SendMessageW(results, EM_LINEINDEX, 2, 0));
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(third, third + 4));
  } else {
    EXPECT_TRUE(followed);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(DWORD{0}, DWORD{0}));
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, Win32ReaderTest,
                         testing::Values(ReaderCase{"ViewFollowsAReaderAtTheBottom", false},
                                         ReaderCase{"ViewStaysWhereTheReaderScrolled", true}),
                         RowName());

TEST_F(Win32WindowTest, ControlAThenControlCCopiesTheResults) {
  Prepare(u"BAG", u"2016", u"2", u"2");
  Press("GO");
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  SendMessageW(Control("Results"), WM_KEYDOWN, 'A', 1);
  SendMessageW(Control("Results"), WM_CHAR, 1, 1);
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  DWORD start = 0, end = 0;
  SendMessageW(Control("Results"), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, Text("Results").size());
  SendMessageW(Control("Results"), WM_COPY, 0, 0);
  ASSERT_TRUE(OpenClipboard(window->handle()));
  const HANDLE data = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(data, nullptr);
  const std::wstring copied(static_cast<const wchar_t*>(GlobalLock(data)));
  GlobalUnlock(data);
  CloseClipboard();
  EXPECT_EQ(std::u16string(copied.begin(), copied.end()), CoreResults("BAG", 2016, 2, 2));
}

class Win32LayoutTest : public Win32WindowTest,
                        public testing::WithParamInterface<ControlLayout> {};

// The screen's dots per inch: 96, or what the test is run at.
int ScreenDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi;
}

int Pixels(int twips) { return MulDiv(twips, ScreenDpi(), 1440); }

TEST_P(Win32LayoutTest, PlacesTheControlAsTheTableSays) {
  Open();
  const ControlLayout& c = GetParam();
  RECT rect;
  GetWindowRect(Control(std::string(c.name).c_str()), &rect);
  MapWindowPoints(nullptr, window->handle(), reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_EQ(rect.left, Pixels(c.twips.left));
  EXPECT_EQ(rect.top, Pixels(c.twips.top));
  EXPECT_EQ(rect.right - rect.left, Pixels(c.twips.width));
  EXPECT_EQ(rect.bottom - rect.top, Pixels(c.twips.height));
  // The font of the table: at 96 dots per inch 8.25 points are 11 pixels and 18 points 24.
  LOGFONTW font;
  const auto handle =
      reinterpret_cast<HFONT>(SendMessageW(Control(std::string(c.name).c_str()), WM_GETFONT, 0, 0));
  ASSERT_TRUE(GetObjectW(handle, sizeof font, &font));
  if (c.kind != ControlKind::Label && c.kind != ControlKind::Button) {
    EXPECT_EQ(std::wstring(font.lfFaceName),
              std::wstring(c.font.family.begin(), c.font.family.end()));
  }
  EXPECT_EQ(font.lfHeight, -MulDiv(c.font.points == 18 ? 24 : 11, ScreenDpi(), 96));
}

// Every caption, in the font its control really got, broken at blanks as the control breaks
// it, within its box: a label's whole area, a button's inside its frame.
TEST_P(Win32LayoutTest, CaptionFitsItsBox) {
  const ControlLayout& c = GetParam();
  if (c.kind != ControlKind::Label && c.kind != ControlKind::Button) GTEST_SKIP();
  Open();
  const HWND control = Control(std::string(c.name).c_str());
  RECT box;
  GetClientRect(control, &box);
  if (c.kind == ControlKind::Button) InflateRect(&box, -Pixels(45), -Pixels(45));
  const HDC dc = GetDC(control);
  const HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  const std::wstring text(c.text.begin(), c.text.end());
  RECT needed = {0, 0, box.right - box.left, 0};
  DrawTextW(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  const std::string got(face, face + wcslen(face));
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  EXPECT_LE(needed.right, box.right - box.left) << got;
  EXPECT_LE(needed.bottom, box.bottom - box.top) << got;
}

INSTANTIATE_TEST_SUITE_P(Controls, Win32LayoutTest, testing::ValuesIn(kLayout),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Win32WindowTest, WindowHasTheTablesFixedClientArea) {
  Open();
  RECT client;
  GetClientRect(window->handle(), &client);
  EXPECT_EQ(client.right, Pixels(5610));   // 374 pixels at 96 dots per inch
  EXPECT_EQ(client.bottom, Pixels(6735));  // 449
  const auto style = GetWindowLongW(window->handle(), GWL_STYLE);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
}

TEST_F(Win32WindowTest, TabOrderFollowsTheTableAndPassesOverTheLabels) {
  Open();
  std::vector<std::string> visited;
  HWND at = Control("PassPhrase");
  for (std::size_t i = 0; i < FocusOrder().size(); ++i) {
    at = GetNextDlgTabItem(window->handle(), at, FALSE);
    for (const ControlLayout& c : kLayout) {
      if (Control(std::string(c.name).c_str()) == at) visited.emplace_back(c.name);
    }
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"HexCode", "Triad", "GO", "Results", "Finish",
                                               "Ytext", "StMntext", "EnMnText", "PassPhrase"}));
}

struct NameCase {
  const char* name;
  const char* control;
  const wchar_t* accessibleName;
};

class Win32NameTest : public Win32WindowTest, public testing::WithParamInterface<NameCase> {};

// What a screen reader reads for each field: its caption, and for Results its own name.
TEST_P(Win32NameTest, ScreenReadersNameTheField) {
  Open();
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  IAccessible* accessible = nullptr;
  ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(Control(GetParam().control), OBJID_CLIENT,
                                                   __uuidof(IAccessible),
                                                   reinterpret_cast<void**>(&accessible))));
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  accessible->get_accName(self, &name);
  EXPECT_EQ(std::wstring(name != nullptr ? name : L""), GetParam().accessibleName);
  SysFreeString(name);
  accessible->Release();
  CoUninitialize();
}

INSTANTIATE_TEST_SUITE_P(Fields, Win32NameTest,
                         testing::Values(NameCase{"PassPhrase", "PassPhrase", L"Pass Phrase"},
                                         NameCase{"HexCode", "HexCode", L"Hex Key"},
                                         NameCase{"Ytext", "Ytext", L"Year"},
                                         NameCase{"StMntext", "StMntext", L"Start Month (1 -12)"},
                                         NameCase{"EnMnText", "EnMnText", L"End Month"},
                                         NameCase{"Triad", "Triad", L"Timecode hash"},
                                         NameCase{"Results", "Results", L"Results"}),
                         RowName());

TEST_F(Win32WindowTest, FieldsHaveTheirKindsAndTooltips) {
  Open();
  const auto styleOf = [this](const char* name) {
    return GetWindowLongW(Control(name), GWL_STYLE);
  };
  EXPECT_TRUE(styleOf("HexCode") & ES_MULTILINE);
  EXPECT_FALSE(styleOf("HexCode") & (WS_VSCROLL | WS_HSCROLL));
  EXPECT_TRUE(styleOf("Results") & ES_MULTILINE);
  EXPECT_TRUE(styleOf("Results") & WS_VSCROLL);
  EXPECT_TRUE(styleOf("Triad") & ES_CENTER);
  EXPECT_FALSE(styleOf("Label2") & WS_TABSTOP);

  // The tips of the rows that have one, and none for the others.
  for (const ControlLayout& c : kLayout) {
    EXPECT_EQ(Tip(Control(std::string(c.name).c_str())), c.tooltip) << c.name;
  }
}

}  // namespace
}  // namespace zorvane

namespace zorvane {
namespace {

// The texts of a dialog box's static controls, one a line: what a message box says.
std::wstring StaticTexts(HWND dialog) {
  std::wstring texts;
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM all) {
        wchar_t kind[32] = {};
        GetClassNameW(child, kind, 32);
        if (_wcsicmp(kind, L"Static") == 0) {
          wchar_t text[2048] = {};
          GetWindowTextW(child, text, 2048);
          *reinterpret_cast<std::wstring*>(all) += std::wstring(text) + L"\n";
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

std::wstring TitleOf(HWND window) {
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  return title;
}

class Win32MenuTest : public Win32WindowTest {
 public:
  void TearDown() override {
    if (dialogTimer != 0) KillTimer(nullptr, dialogTimer);
    dialogTimer = 0;
    dialogAction = nullptr;
    Win32WindowTest::TearDown();
  }

  // Runs `action` with the next dialog box the thread shows, from within the dialog's own loop.
  void WhenDialogOpens(std::function<void(HWND)> action) {
    dialogAction = std::move(action);
    dialogTimer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
      HWND dialog = nullptr;
      EnumThreadWindows(
          GetCurrentThreadId(),
          [](HWND w, LPARAM found) {
            wchar_t kind[32] = {};
            GetClassNameW(w, kind, 32);
            if (IsWindowVisible(w) && std::wstring(kind) == L"#32770") {
              *reinterpret_cast<HWND*>(found) = w;
              return FALSE;
            }
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&dialog));
      if (dialog == nullptr) return;
      KillTimer(nullptr, id);
      dialogTimer = 0;
      if (dialogAction) std::exchange(dialogAction, nullptr)(dialog);
    });
  }

  // The command id of the item as the menu bar holds it, found by its captions.
  UINT ItemId(std::u16string_view menu, std::u16string_view item) const {
    const HMENU bar = GetMenu(window->handle());
    for (int m = 0; m < GetMenuItemCount(bar); ++m) {
      if (Caption(bar, m) != PlainCaption(menu)) continue;
      const HMENU popup = GetSubMenu(bar, m);
      for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        if (Caption(popup, i) == PlainCaption(item)) return GetMenuItemID(popup, i);
      }
    }
    return 0;
  }

  // Chooses the item, as a click on it in the menu does.
  void Choose(std::u16string_view menu, std::u16string_view item) {
    const UINT id = ItemId(menu, item);
    ASSERT_NE(id, 0u);
    SendMessageW(window->handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    Win32Window::DispatchWaiting();
  }

  // A key pressed with Ctrl or not in the focused control, through the program's message loop.
  void Shortcut(const char* focused, WPARAM key, bool control) {
    SetFocus(Control(focused));
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(keys);
    PostMessageW(Control(focused), WM_KEYDOWN, key, 1);
    Win32Window::DispatchWaiting();
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    PostMessageW(GetFocus(), WM_KEYUP, key, 0xC0000001);
    Win32Window::DispatchWaiting();
  }

  // The menu string at that place, without its '&' and its shortcut.
  static std::u16string Caption(HMENU menu, int place) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(place), text, 128, MF_BYPOSITION);
    std::u16string caption(text, text + wcslen(text));
    caption = caption.substr(0, caption.find(u'\t'));
    return PlainCaption(caption);
  }

  static inline std::function<void(HWND)> dialogAction;
  static inline UINT_PTR dialogTimer = 0;
};

TEST_F(Win32MenuTest, MenuBarFollowsTheMenuTable) {
  Open();
  const HMENU bar = GetMenu(window->handle());
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(GetMenuItemCount(bar), static_cast<int>(kMenus.size()));
  for (std::size_t m = 0; m < kMenus.size(); ++m) {
    wchar_t text[128] = {};
    GetMenuStringW(bar, static_cast<UINT>(m), text, 128, MF_BYPOSITION);
    EXPECT_EQ(std::u16string(text, text + wcslen(text)), kMenus[m].caption);
    const HMENU popup = GetSubMenu(bar, static_cast<int>(m));
    ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(kMenus[m].items.size()));
    for (std::size_t i = 0; i < kMenus[m].items.size(); ++i) {
      const MenuItem& item = kMenus[m].items[i];
      if (item.caption.empty()) {
        EXPECT_TRUE(GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR);
        continue;
      }
      GetMenuStringW(popup, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
      std::u16string expected(item.caption);
      if (!item.shortcut.empty()) expected += u"\t" + std::u16string(item.shortcut);
      EXPECT_EQ(std::u16string(text, text + wcslen(text)), expected);
    }
  }
}

struct SaveCase {
  const char* name;
  int format;  // the place of the dialog's filter
  const char* extension;
};

class Win32SaveTest : public Win32MenuTest, public testing::WithParamInterface<SaveCase> {};

// Save writes exactly the lines Results shows, or them as CSV; a name typed without an
// extension gets the chosen format's.
TEST_P(Win32SaveTest, SaveWritesTheLinesShown) {
  Prepare(u"BAG", u"2016", u"2", u"2");
  Press("GO");
  wchar_t temporary[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temporary);
  const std::filesystem::path folder = std::filesystem::path(temporary) /
                                       (L"zorvane-save-" + std::to_wstring(GetCurrentProcessId()) +
                                        L"-" + std::to_wstring(GetParam().format));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::wstring typed = (folder / L"found").wstring();
  std::wstring title;
  WhenDialogOpens([&](HWND dialog) {
    title = TitleOf(dialog);
    // The type's list, then the name, as a user would choose them; then Save.
    const HWND types = GetDlgItem(dialog, cmb1);
    SendMessageW(types, CB_SETCURSEL, GetParam().format, 0);
    for (const int note : {CBN_SELCHANGE, CBN_SELENDOK}) {
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, static_cast<WORD>(note)),
                   reinterpret_cast<LPARAM>(types));
    }
    for (const int name : {cmb13, edt1}) {
      if (const HWND field = GetDlgItem(dialog, name); field != nullptr) {
        SetWindowTextW(field, typed.c_str());
      }
    }
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  });
  Choose(u"File", u"Save Results As...");
  EXPECT_EQ(title, L"Save Results As");
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry);
  const std::filesystem::path saved =
      typed + L"." + std::wstring(GetParam().extension, GetParam().extension + 3);
  EXPECT_EQ(files, std::vector<std::filesystem::path>{saved});
  std::ifstream file(saved, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  const std::u16string shown = CoreResults("BAG", 2016, 2, 2);
  EXPECT_EQ(bytes, GetParam().format == 0 ? SavedLines(shown) : SavedCsv(shown));
  EXPECT_EQ(Text("Status"), kSavedText);
  file.close();
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Formats, Win32SaveTest,
                         testing::Values(SaveCase{"LinesAsShown", 0, "txt"},
                                         SaveCase{"Csv", 1, "csv"}),
                         RowName());

// Print asks for a printer first; cancelled there, nothing is printed and nothing said.
TEST_F(Win32MenuTest, PrintAsksForAPrinter) {
  Prepare(u"BAG", u"2016", u"2", u"2");
  Press("GO");
  const std::u16string status = Text("Status");
  std::wstring asked;
  WhenDialogOpens([&](HWND dialog) {
    asked = TitleOf(dialog);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
  });
  Choose(u"File", u"Print...");
  EXPECT_EQ(asked, L"Print");
  EXPECT_EQ(Text("Status"), status);
}

// The texts drawn into an enhanced metafile, in the order drawn.
std::vector<std::wstring> TextsOf(HENHMETAFILE recording) {
  std::vector<std::wstring> texts;
  EnumEnhMetaFile(
      nullptr, recording,
      [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM all) {
        if (record->iType == EMR_EXTTEXTOUTW) {
          const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
          const auto* chars = reinterpret_cast<const wchar_t*>(
              reinterpret_cast<const BYTE*>(record) + text->emrtext.offString);
          reinterpret_cast<std::vector<std::wstring>*>(all)->emplace_back(chars,
                                                                          text->emrtext.nChars);
        }
        return 1;
      },
      &texts, nullptr);
  return texts;
}

// What Print prints: the heading, then every line, page after page, and nothing else (the key
// never). Drawn into a recording of the screen's size, which a year's lines fill many times.
TEST(Win32PrintTest, PrintsTheHeadingAndEveryLineNeverTheKey) {
  const std::u16string shown = CoreResults("BAG", 2016, 1, 12);
  const SearchSummary search{u"BAG", 2016, 1, 12, 0, true};
  const PrintJob job = PrintJobFor(search, shown);
  const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, L"Zorvane\0test\0");
  ASSERT_NE(recorder, nullptr);
  int pages = 1;
  const bool drawn = DrawPages(recorder, job, [&] { return ++pages > 0; });
  const HENHMETAFILE recording = CloseEnhMetaFile(recorder);
  ASSERT_TRUE(drawn);
  const std::vector<std::wstring> texts = TextsOf(recording);
  DeleteEnhMetaFile(recording);
  std::vector<std::wstring> expected;
  for (const std::u16string& line : job.heading) expected.emplace_back(line.begin(), line.end());
  expected.emplace_back();
  for (const std::u16string& line : job.lines) expected.emplace_back(line.begin(), line.end());
  EXPECT_EQ(texts, expected);
  EXPECT_GT(pages, 3);
}

TEST_F(Win32MenuTest, NewWindowOpensWithEmptyKeyFields) {
  Open(u"secret phrase");
  Choose(u"File", u"New Window");
  Win32Window* fresh = nullptr;
  for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
    Win32Window* opened = Win32Window::FromHandle(w);
    if (opened != nullptr && opened != window.get()) fresh = opened;
  }
  ASSERT_NE(fresh, nullptr);
  const HWND handle = fresh->handle();
  EXPECT_TRUE(IsWindowVisible(handle));
  const auto textOf = [](HWND control) {
    wchar_t text[64] = {};
    GetWindowTextW(control, text, 64);
    return std::wstring(text);
  };
  EXPECT_EQ(textOf(fresh->control("PassPhrase")), L"");
  EXPECT_EQ(textOf(fresh->control("HexCode")), L"");
  EXPECT_EQ(textOf(fresh->control("Ytext")), L" 2026");
  EXPECT_EQ(Text("PassPhrase"), u"secret phrase");  // the first window keeps its key
  // Closed by its own File, Close, it goes; the first window stays.
  SendMessageW(handle, WM_COMMAND, MAKEWPARAM(ItemId(u"File", u"Close"), 0), 0);
  Win32Window::DispatchWaiting();
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_TRUE(IsWindowVisible(window->handle()));
}

TEST_F(Win32MenuTest, HelpShowsAboutAndTheLetters) {
  Open();
  std::wstring about;
  WhenDialogOpens([&](HWND box) {
    about = TitleOf(box) + L"\n" + StaticTexts(box);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  Choose(u"Help", u"About Zorvane");
  EXPECT_NE(about.find(L"About Zorvane"), std::wstring::npos) << about;
  EXPECT_NE(about.find(L"Zorvane 1.00"), std::wstring::npos) << about;
  EXPECT_NE(about.find(L"never leaves this computer"), std::wstring::npos) << about;

  std::wstring letters;
  WhenDialogOpens([&](HWND box) {
    letters = StaticTexts(box);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  Shortcut("Triad", VK_F1, false);
  EXPECT_NE(letters.find(L"B C D F G H J K L M N P R T V W X Z"), std::wstring::npos) << letters;
  EXPECT_NE(letters.find(L"A E I O U Y"), std::wstring::npos) << letters;
}

// Alt and a menu's letter open that menu from whichever control has the focus.
TEST_F(Win32MenuTest, AltAndALetterOpensItsMenu) {
  Open();
  SetFocus(Control("Triad"));
  static bool inMenu;
  inMenu = false;
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetCurrentThreadId(), &thread);
    inMenu = (thread.flags & GUI_INMENUMODE) != 0;
    KillTimer(nullptr, id);
    EndMenu();
  });
  PostMessageW(Control("Triad"), WM_SYSCHAR, 'f', 1 | (1 << 29));
  Win32Window::DispatchWaiting();
  const auto until = std::chrono::steady_clock::now() + 300ms;
  while (std::chrono::steady_clock::now() < until) {
    Win32Window::DispatchWaiting();
    Sleep(10);
  }
  KillTimer(nullptr, timer);
  EXPECT_TRUE(inMenu);
  EXPECT_EQ(Text("Triad"), u"");
}

struct ShortcutCase {
  const char* name;
  WPARAM key;
  std::u16string_view status;  // what the status line says after it, before any search
};

class Win32ShortcutTest : public Win32MenuTest, public testing::WithParamInterface<ShortcutCase> {};

// Each shortcut gives its item's command from whichever control has the focus.
TEST_P(Win32ShortcutTest, ShortcutGivesItsItem) {
  Open();
  Shortcut("Triad", GetParam().key, true);
  EXPECT_EQ(Text("Status"), GetParam().status);
  EXPECT_TRUE(IsWindow(window->handle()));
}

INSTANTIATE_TEST_SUITE_P(Keys, Win32ShortcutTest,
                         testing::Values(ShortcutCase{"ControlS", 'S', kNothingToSaveText},
                                         ShortcutCase{"ControlP", 'P', kNothingToPrintText}),
                         RowName());

TEST_F(Win32MenuTest, ControlWClosesTheWindow) {
  Open();
  const HWND handle = window->handle();
  Shortcut("PassPhrase", 'W', true);
  EXPECT_FALSE(IsWindow(handle));
}

// The Edit items act on Results whichever control has the focus; in a key field Ctrl+C copies
// the field's own text.
TEST_F(Win32MenuTest, EditMenuSelectsAndCopiesResults) {
  Prepare(u"BAG", u"2016", u"2", u"2");
  Press("GO");
  SetFocus(Control("Triad"));
  Choose(u"Edit", u"Select All");
  EXPECT_EQ(GetFocus(), Control("Results"));
  DWORD start = 0, end = 0;
  SendMessageW(Control("Results"), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(std::make_pair(start, end),
            std::make_pair(DWORD{0}, static_cast<DWORD>(Text("Results").size())));
  ASSERT_TRUE(OpenClipboard(window->handle()));
  EmptyClipboard();
  CloseClipboard();
  SetFocus(Control("Triad"));
  Choose(u"Edit", u"Copy");
  ASSERT_TRUE(OpenClipboard(window->handle()));
  const HANDLE data = GetClipboardData(CF_UNICODETEXT);
  const std::wstring copied(data != nullptr ? static_cast<const wchar_t*>(GlobalLock(data)) : L"");
  if (data != nullptr) GlobalUnlock(data);
  CloseClipboard();
  EXPECT_EQ(std::u16string(copied.begin(), copied.end()), CoreResults("BAG", 2016, 2, 2));
}

// Ctrl+C is the focused field's own, as it always was: a key field copies its own selection,
// never the results.
TEST_F(Win32MenuTest, ControlCInAFieldCopiesThatField) {
  Prepare(u"BAG", u"2016", u"2", u"2");
  Press("GO");
  ASSERT_TRUE(OpenClipboard(window->handle()));
  EmptyClipboard();
  CloseClipboard();
  SendMessageW(Control("Triad"), EM_SETSEL, 0, -1);
  Shortcut("Triad", 'C', true);
  ASSERT_TRUE(OpenClipboard(window->handle()));
  const HANDLE data = GetClipboardData(CF_UNICODETEXT);
  const std::wstring copied(data != nullptr ? static_cast<const wchar_t*>(GlobalLock(data)) : L"");
  if (data != nullptr) GlobalUnlock(data);
  CloseClipboard();
  EXPECT_EQ(copied, L"BAG");
}

// What screen readers are told: the live status line's change event, once for each new text,
// after the text has stood for a moment; a text replaced before then is never told.
class Win32LiveStatusTest : public Win32WindowTest {
 public:
  void SetUp() override {
    told.clear();
    hook = SetWinEventHook(kLiveRegionChangedEvent, kLiveRegionChangedEvent, nullptr, Heard,
                           GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
  }
  void TearDown() override {
    UnhookWinEvent(hook);
    Win32WindowTest::TearDown();
  }

  // Lets the window's events run for a while, as the user waits.
  static void Wait(std::chrono::milliseconds time) {
    const auto until = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < until) {
      Win32Window::DispatchWaiting();
      Sleep(10);
    }
  }

  static void CALLBACK Heard(HWINEVENTHOOK, DWORD, HWND control, LONG object, LONG child, DWORD,
                             DWORD) {
    if (object != OBJID_CLIENT || child != CHILDID_SELF) return;
    wchar_t text[512] = {};
    GetWindowTextW(control, text, 512);
    told.emplace_back(text, text + wcslen(text));
  }

  static inline std::vector<std::u16string> told;
  HWINEVENTHOOK hook = nullptr;
};

TEST_F(Win32LiveStatusTest, EachNewTextIsToldOnce) {
  ASSERT_NE(hook, nullptr);
  Prepare(u"SOT", u"2016", u"2", u"2");
  Press("GO");
  const std::u16string firstPlace = Text("Status");
  Wait(400ms);
  EXPECT_EQ(told, std::vector<std::u16string>{firstPlace});
  Press("GO");  // the same text again is no news
  Wait(400ms);
  EXPECT_EQ(told.size(), 1u);
  // Two texts at once: only the last is told.
  Put("Triad", u"BQB");
  Press("GO");
  const std::u16string middlePlace = Text("Status");
  Put("Triad", u"BAG");
  Press("GO");
  ASSERT_NE(middlePlace, Text("Status"));
  Wait(400ms);
  EXPECT_EQ(told, (std::vector<std::u16string>{firstPlace, Text("Status")}));
}

// Every text the form can show fits the status line whole, in the font the line really got,
// broken at blanks as the label breaks it (run at 144 dots per inch too).
TEST_F(Win32WindowTest, EveryStatusTextFitsTheStatusLine) {
  Open();
  const HWND status = Control("Status");
  RECT box;
  GetClientRect(status, &box);
  const HDC dc = GetDC(status);
  const HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(status, WM_GETFONT, 0, 0)));
  std::vector<std::u16string> cut;
  for (const std::u16string& text : AllStatusTexts()) {
    const std::wstring wide(text.begin(), text.end());
    RECT needed = {0, 0, box.right, 0};
    DrawTextW(dc, wide.c_str(), -1, &needed,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    if (needed.right > box.right || needed.bottom > box.bottom) cut.push_back(text);
  }
  SelectObject(dc, previous);
  ReleaseDC(status, dc);
  std::string first;
  if (!cut.empty()) first.assign(cut.front().begin(), cut.front().end());
  EXPECT_TRUE(cut.empty()) << cut.size() << " cut, the first: " << first;
}

// Results, read-only, shows where the focus is by its caret.
TEST_F(Win32WindowTest, ResultsShowsACaretWhenFocused) {
  Prepare(u"BAG", u"2016", u"2", u"2");
  Press("GO");
  Key("Triad", VK_TAB);
  Key("GO", VK_TAB);
  ASSERT_EQ(GetFocus(), Control("Results"));
  GUITHREADINFO thread = {};
  thread.cbSize = sizeof thread;
  ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &thread));
  EXPECT_EQ(thread.hwndCaret, Control("Results"));
}

}  // namespace
}  // namespace zorvane
