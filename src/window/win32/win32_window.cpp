#include "window/win32/win32_window.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cwchar>
#include <string_view>
#include <utility>
#include <vector>

#include "form/caret.h"

namespace zorvane {
namespace {

constexpr wchar_t kClassName[] = L"ZorvaneForm1";
constexpr UINT_PTR kFieldSubclass = 1;
// Sent by a field to itself: put its first line in view, once the dialog keys are done with it.
constexpr UINT kShowFirstLineMessage = WM_APP + 1;
constexpr int kFirstControlId = 100;
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

const wchar_t* Wide(std::u16string_view text) {
  return reinterpret_cast<const wchar_t*>(text.data());
}

std::wstring WideString(std::u16string_view text) { return {text.begin(), text.end()}; }

// The dots per inch of a screen without scaling, at which a pixel is 15 twips.
constexpr UINT kUnscaledDpi = kPixelsPerInch;

int Scaled(int twips, UINT dpi) { return MulDiv(twips, static_cast<int>(dpi), kTwipsPerInch); }

// The window's DPI where the system can tell it per window (Windows 10), else the screen's.
UINT DpiOf(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpiForWindow != nullptr) {
    if (const UINT dpi = getDpiForWindow(window); dpi != 0) return dpi;
  }
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : kUnscaledDpi;
}

RECT WindowRectFor(UINT dpi) {
  RECT rect = {0, 0, Scaled(kClientWidthTwips, dpi), Scaled(kClientHeightTwips, dpi)};
  AdjustWindowRectEx(&rect, kWindowStyle, FALSE, 0);
  return rect;
}

DWORD StyleOf(const ControlLayout& c) {
  const DWORD align = c.alignment == TextAlignment::Centre  ? DWORD{ES_CENTER}
                      : c.alignment == TextAlignment::Right ? DWORD{ES_RIGHT}
                                                            : DWORD{ES_LEFT};
  switch (c.kind) {
    case ControlKind::Label: {
      const DWORD labelAlign = c.alignment == TextAlignment::Centre  ? DWORD{SS_CENTER}
                               : c.alignment == TextAlignment::Right ? DWORD{SS_RIGHT}
                                                                     : DWORD{SS_LEFT};
      return WS_CHILD | WS_VISIBLE | SS_NOPREFIX | labelAlign;
    }
    case ControlKind::LineField:
      return WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | align;
    case ControlKind::MultiLineField:
      // The hex key has no scroll bars; Results scrolls up and down and is only read.
      return c.field == Field::Results ? WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL |
                                             ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY
                                       : WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE |
                                             ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_WANTRETURN;
    case ControlKind::Button:
      return WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  }
  return WS_CHILD | WS_VISIBLE;
}

const wchar_t* ClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
      return WC_STATICW;
    case ControlKind::Button:
      return WC_BUTTONW;
    default:
      return WC_EDITW;
  }
}

// Other fields have no limit (0).
constexpr WPARAM kKeyFieldCap = kKeyFieldCapacity;

// Families that stand in when a caption does not fit in the face the system gave for the
// table's, those closest to MS Sans Serif first: Wine's own Tahoma (package fonts-wine), then
// Arial and the free fonts that a Wine without Windows' fonts falls back on.
constexpr std::wstring_view kStandIns[] = {
    L"Microsoft Sans Serif", L"Tahoma", L"Arial", L"Liberation Sans", L"Liberation Sans Narrow",
    L"DejaVu Sans Condensed"};

// A face may be narrowed to this share of its own width at the most.
constexpr int kNarrowestPercent = 75;

// A push button's frame and focus rectangle on each side, in unscaled pixels.
constexpr int kButtonFramePixels = 3;

HFONT MakeFont(std::wstring_view family, int height, int width) {
  LOGFONTW font = {};
  font.lfHeight = height;
  font.lfWidth = width;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  family.substr(0, LF_FACESIZE - 1).copy(font.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

// The face the system really gave for `font`, and its average character width.
std::pair<std::wstring, int> FaceOf(HDC dc, HFONT font) {
  const HGDIOBJ previous = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  return {face, metrics.tmAveCharWidth};
}

// True when `text`, broken at blanks as a label or button breaks it, fits `box` in `font`.
bool Fits(HDC dc, HFONT font, std::wstring_view text, SIZE box) {
  const HGDIOBJ previous = SelectObject(dc, font);
  RECT needed = {0, 0, box.cx, 0};
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &needed,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, previous);
  return needed.right <= box.cx && needed.bottom <= box.cy;
}

// The font for a caption: the table's where the text fits its box in the face the system
// gave; else the first stand-in that is installed and fits; else the first face, among the one
// given and the stand-ins, that fits once narrowed. Measured in the face really selected,
// since a missing family is quietly replaced by another.
HFONT CaptionFont(HDC dc, const ControlLayout& c, int height, SIZE box) {
  const std::wstring text(c.text.begin(), c.text.end());
  const std::wstring family(c.font.family.begin(), c.font.family.end());
  std::vector<std::pair<std::wstring, int>> faces;  // installed faces, with their natural widths
  const auto tryFace = [&](std::wstring_view wanted) -> HFONT {
    const HFONT font = MakeFont(wanted, height, 0);
    const auto [face, width] = FaceOf(dc, font);
    const bool installed =
        wanted == family || _wcsicmp(face.c_str(), std::wstring(wanted).c_str()) == 0;
    if (installed) {
      faces.emplace_back(wanted, width);
      if (Fits(dc, font, text, box)) return font;
    }
    DeleteObject(font);
    return nullptr;
  };
  if (const HFONT font = tryFace(family)) return font;
  for (const std::wstring_view standIn : kStandIns) {
    if (const HFONT font = tryFace(standIn)) return font;
  }
  for (const auto& [face, natural] : faces) {
    for (int width = natural - 1; width * 100 >= natural * kNarrowestPercent && width > 0;
         --width) {
      const HFONT font = MakeFont(face, height, width);
      if (Fits(dc, font, text, box)) return font;
      DeleteObject(font);
    }
  }
  return MakeFont(family, height, 0);  // fits nowhere: the table's, cut as it must be
}

// An edit control's text as it stands: its lines end in CR LF.
std::u16string WindowText(HWND control) {
  const int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), length + 1)));
  return {text.begin(), text.end()};
}

// A function of a system library that the program does not link, or null where it is missing.
template <class Function>
Function* SystemFunction(const wchar_t* library, const char* name) {
  HMODULE module = GetModuleHandleW(library);
  if (module == nullptr) module = LoadLibraryW(library);
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// What a screen reader asks of a field, as the system answers it, but for the field's name,
// which is the window's own. Where the system makes no object for a field (Wine makes none for
// edit controls), the name and role are all there is.
class NamedAccessible final : public IAccessible {
 public:
  NamedAccessible(IAccessible* system, std::wstring name)
      : system_(system), name_(std::move(name)) {}
  ~NamedAccessible() {
    if (system_ != nullptr) system_->Release();
  }
  NamedAccessible(const NamedAccessible&) = delete;
  NamedAccessible& operator=(const NamedAccessible&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (id != __uuidof(IUnknown) && id != __uuidof(IDispatch) && id != __uuidof(IAccessible)) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) {
      return Ask([&](IAccessible* a) { return a->get_accName(child, name); });
    }
    static const auto allocate =
        SystemFunction<BSTR WINAPI(const OLECHAR*)>(L"oleaut32.dll", "SysAllocString");
    *name = allocate != nullptr ? allocate(name_.c_str()) : nullptr;
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (system_ != nullptr) return system_->get_accRole(child, role);
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_TEXT;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return Ask([&](IAccessible* a) { return a->GetTypeInfoCount(count); });
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return Ask([&](IAccessible* a) { return a->GetTypeInfo(index, locale, info); });
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return Ask([&](IAccessible* a) { return a->GetIDsOfNames(id, names, count, locale, ids); });
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* wrong) override {
    return Ask([&](IAccessible* a) {
      return a->Invoke(member, id, locale, flags, parameters, result, exception, wrong);
    });
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return Ask([&](IAccessible* a) { return a->get_accParent(parent); });
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return Ask([&](IAccessible* a) { return a->get_accChildCount(count); });
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return Ask([&](IAccessible* a) { return a->get_accChild(child, object); });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return Ask([&](IAccessible* a) { return a->get_accValue(child, value); });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return Ask([&](IAccessible* a) { return a->get_accDescription(child, text); });
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return Ask([&](IAccessible* a) { return a->get_accState(child, state); });
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return Ask([&](IAccessible* a) { return a->get_accHelp(child, help); });
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return Ask([&](IAccessible* a) { return a->get_accHelpTopic(file, child, topic); });
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
    return Ask([&](IAccessible* a) { return a->get_accKeyboardShortcut(child, keys); });
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return Ask([&](IAccessible* a) { return a->get_accFocus(child); });
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return Ask([&](IAccessible* a) { return a->get_accSelection(children); });
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return Ask([&](IAccessible* a) { return a->get_accDefaultAction(child, action); });
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG how, VARIANT child) override {
    return Ask([&](IAccessible* a) { return a->accSelect(how, child); });
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return Ask([&](IAccessible* a) { return a->accLocation(left, top, width, height, child); });
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return Ask([&](IAccessible* a) { return a->accNavigate(direction, start, end); });
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
    return Ask([&](IAccessible* a) { return a->accHitTest(left, top, child); });
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return Ask([&](IAccessible* a) { return a->accDoDefaultAction(child); });
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return Ask([&](IAccessible* a) { return a->put_accName(child, name); });
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return Ask([&](IAccessible* a) { return a->put_accValue(child, value); });
  }

 private:
  template <class Question>
  HRESULT Ask(Question question) {
    return system_ != nullptr ? question(system_) : E_NOTIMPL;
  }

  IAccessible* system_;
  std::wstring name_;
  ULONG references_ = 1;
};

// The clipboard's text, if it holds one.
std::optional<std::u16string> ClipboardText(HWND owner) {
  if (!OpenClipboard(owner)) return std::nullopt;
  std::optional<std::u16string> text;
  if (const HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
    if (const auto* chars = static_cast<const char16_t*>(GlobalLock(data)); chars != nullptr) {
      text.emplace(chars);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// Moves the caret so that the field's first line is in view, as the form's rule has it. The
// control tells a selection's ends but not which holds the caret; the rule's answer is the same
// for either, since a caret on the first line stays there.
void ShowFirstLine(HWND edit) {
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const Selection shown =
      SelectionShowingFirstLine(WindowText(edit), {.anchor = start, .caret = end});
  SendMessageW(edit, EM_SETSEL, shown.anchor, static_cast<LPARAM>(shown.caret));
  SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

// Runs `write` with the control's drawing held back, then has the control drawn once, at the
// next event pass. Wine's theme takes milliseconds to draw a scroll bar, and an edit control
// redraws its scroll bar at every change of its text.
template <class Write>
void WriteUndrawn(HWND control, Write write) {
  SendMessageW(control, WM_SETREDRAW, FALSE, 0);
  write();
  SendMessageW(control, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(control, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE);
}

}  // namespace

Win32Window::Win32Window(std::u16string_view commandLine, int currentYear) : form_(*this) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  INITCOMMONCONTROLSEX common = {};
  common.dwSize = sizeof common;
  common.dwICC = ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&common);
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);  // fails harmlessly when a window made it before

  const RECT rect = WindowRectFor(kUnscaledDpi);
  window_ = CreateWindowExW(0, kClassName, Wide(kWindowCaption), kWindowStyle, CW_USEDEFAULT,
                            CW_USEDEFAULT, rect.right - rect.left, rect.bottom - rect.top, nullptr,
                            nullptr, instance, this);
  CreateControls();
  ApplyDpi(DpiOf(window_));
  SetFocus(fields_.at(Field::PassPhrase));
  form_.Form_Load(commandLine, currentYear);
}

Win32Window::~Win32Window() {
  if (IsWindow(window_)) DestroyWindow(window_);
  if (tooltip_ != nullptr && IsWindow(tooltip_)) DestroyWindow(tooltip_);
  for (const HFONT font : fonts_) DeleteObject(font);
  if (comInitialized_) {
    using CoUninitializeFunction = void WINAPI();
    if (const auto uninitialize =
            SystemFunction<CoUninitializeFunction>(L"ole32.dll", "CoUninitialize")) {
      uninitialize();
    }
  }
}

void Win32Window::CreateControls() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // Windows keeps the tab order in the order controls are made.
  const auto order = ReadingOrder();
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance, nullptr);
  for (const ControlLayout* c : order) {
    const auto id = static_cast<std::size_t>(kFirstControlId + (c - kLayout.data()));
    const DWORD extended =
        c->kind == ControlKind::LineField || c->kind == ControlKind::MultiLineField
            ? WS_EX_CLIENTEDGE
            : 0;
    const HWND handle =
        CreateWindowExW(extended, ClassOf(c->kind), WideString(c->text).c_str(), StyleOf(*c), 0, 0,
                        0, 0, window_, reinterpret_cast<HMENU>(id), instance, nullptr);
    controls_.push_back({c, handle});
    if (c->field) fields_[*c->field] = handle;
    if (c->kind == ControlKind::LineField || c->kind == ControlKind::MultiLineField) {
      SendMessageW(handle, EM_SETLIMITTEXT, IsKeyField(*c->field) ? kKeyFieldCap : 0, 0);
      SetWindowSubclass(handle, FieldProc, kFieldSubclass, reinterpret_cast<DWORD_PTR>(this));
    }
    if (!c->tooltip.empty()) {
      const std::wstring tip = WideString(c->tooltip);
      TTTOOLINFOW tool = {};
      tool.cbSize = sizeof tool;
      tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
      tool.hwnd = window_;
      tool.uId = reinterpret_cast<UINT_PTR>(handle);
      tool.lpszText = const_cast<wchar_t*>(tip.c_str());
      SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
  }
}

void Win32Window::ApplyDpi(UINT dpi) {
  const RECT outer = WindowRectFor(dpi);
  SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (const HFONT font : fonts_) DeleteObject(font);
  fonts_.clear();
  for (const Control& c : controls_) {
    const TwipsRect& r = c.layout->twips;
    MoveWindow(c.handle, Scaled(r.left, dpi), Scaled(r.top, dpi), Scaled(r.width, dpi),
               Scaled(r.height, dpi), TRUE);
    const int height = -MulDiv(static_cast<int>(c.layout->font.points * 100 + 0.5),
                               static_cast<int>(dpi), 72 * 100);
    HFONT handle = nullptr;
    if (c.layout->kind == ControlKind::Label || c.layout->kind == ControlKind::Button) {
      SIZE box = {Scaled(r.width, dpi), Scaled(r.height, dpi)};
      if (c.layout->kind == ControlKind::Button) {
        const int frame =
            MulDiv(kButtonFramePixels, static_cast<int>(dpi), static_cast<int>(kUnscaledDpi));
        box = {box.cx - 2 * frame, box.cy - 2 * frame};
      }
      const HDC dc = GetDC(c.handle);
      handle = CaptionFont(dc, *c.layout, height, box);
      ReleaseDC(c.handle, dc);
    } else {
      handle = MakeFont(WideString(c.layout->font.family), height, 0);
    }
    fonts_.push_back(handle);
    SendMessageW(c.handle, WM_SETFONT, reinterpret_cast<WPARAM>(handle), TRUE);
  }
}

HWND Win32Window::control(std::string_view name) const {
  for (const Control& c : controls_) {
    if (c.layout->name == name) return c.handle;
  }
  return nullptr;
}

std::u16string Win32Window::Text(Field field) {
  if (refusedPaste_ && refusedPaste_->first == field) return refusedPaste_->second;
  const HWND handle = fields_.at(field);
  if (LayoutOf(field).kind != ControlKind::LineField) return WindowText(handle);
  const auto known = lineTexts_.find(field);
  if (known != lineTexts_.end()) return known->second;
  return lineTexts_[field] = WindowText(handle);
}

void Win32Window::SetText(Field field, std::u16string_view text) {
  const HWND handle = fields_.at(field);
  const std::u16string before = WindowText(handle);
  if (before == text) return;
  DWORD start = 0, end = 0;
  SendMessageW(handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const auto write = [&] {
    writing_ = true;
    SetWindowTextW(handle, WideString(text).c_str());
    writing_ = false;
    const auto caret = static_cast<WPARAM>(CaretAfterRewrite(before, end, text));
    if (field != Field::Status) SendMessageW(handle, EM_SETSEL, caret, static_cast<LPARAM>(caret));
  };
  if (field == Field::Results) {
    WriteUndrawn(handle, write);
  } else {
    write();
  }
  lineTexts_.erase(field);
  // Windows reports a program's writes into a multi-line field to nobody, so every write runs
  // the field's change handling here, the same way for all fields.
  form_.FieldChanged(field);
}

void Win32Window::Append(Field field, std::u16string_view text) {
  const HWND handle = fields_.at(field);
  // The view follows only a reader who is already at the bottom, and a selection stays.
  SCROLLINFO bar = {};
  bar.cbSize = sizeof bar;
  bar.fMask = SIF_ALL;
  GetScrollInfo(handle, SB_VERT, &bar);
  // At the bottom the last line, the empty one after the final line break, is in view.
  const bool following = bar.nPos + static_cast<int>(bar.nPage) > bar.nMax;
  const auto firstVisible = SendMessageW(handle, EM_GETFIRSTVISIBLELINE, 0, 0);
  DWORD start = 0, end = 0;
  SendMessageW(handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const auto length = static_cast<WPARAM>(GetWindowTextLengthW(handle));
  WriteUndrawn(handle, [&] {
    writing_ = true;
    SendMessageW(handle, EM_SETSEL, length, static_cast<LPARAM>(length));
    SendMessageW(handle, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(WideString(text).c_str()));
    writing_ = false;
    if (following) {
      const auto last = static_cast<WPARAM>(GetWindowTextLengthW(handle));
      SendMessageW(handle, EM_SETSEL, last, static_cast<LPARAM>(last));
      SendMessageW(handle, EM_SCROLLCARET, 0, 0);
    } else {
      SendMessageW(handle, EM_SETSEL, start, static_cast<LPARAM>(end));
      SendMessageW(handle, EM_LINESCROLL, 0,
                   firstVisible - SendMessageW(handle, EM_GETFIRSTVISIBLELINE, 0, 0));
    }
  });
  form_.FieldChanged(field);
}

void Win32Window::Disable(Field field) {
  if (ShowsFirstLine(field)) ShowFirstLine(fields_.at(field));
  EnableWindow(fields_.at(field), FALSE);
}

void Win32Window::ProcessEvents() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Ends the search, and the program once the search has returned.
      quitDuringSearch_ = static_cast<int>(message.wParam);
      form_.Form_Unload();
      return;
    }
    Dispatch(message);
  }
}

std::u16string Win32Window::UpperCase(std::u16string_view text) {
  std::wstring upper = WideString(text);
  CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
  return {upper.begin(), upper.end()};
}

bool Win32Window::Dispatch(MSG& message) {
  if (IsWindow(window_) && IsDialogMessageW(window_, &message)) return true;
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return false;
}

int Win32Window::RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(message);
  return static_cast<int>(message.wParam);
}

std::optional<Field> Win32Window::FocusedField() const {
  const HWND focused = GetFocus();
  for (const auto& [field, handle] : fields_) {
    if (handle == focused) return field;
  }
  return std::nullopt;
}

template <class Handler>
void Win32Window::RunHandler(Handler handler) {
  handler();
  if (form_.IsSearching()) return;  // a nested press: the search that runs carries on
  if (destroyAfterSearch_) {
    destroyAfterSearch_ = false;
    DestroyWindow(window_);
  }
  if (quitDuringSearch_) {
    PostQuitMessage(*quitDuringSearch_);
    quitDuringSearch_.reset();
  }
}

void Win32Window::OnCommand(HWND from, WORD id, WORD code) {
  // The dialog keys: Enter and Escape in any control arrive as these two commands.
  const HWND focused = GetFocus();
  if (id == IDOK && (focused == control("GO") || focused == control("Finish"))) {
    SendMessageW(focused, BM_CLICK, 0, 0);  // Enter presses the focused button
    return;
  }
  if (id == IDOK || id == IDCANCEL) {
    const FormKey key = id == IDOK ? FormKey::Enter : FormKey::Escape;
    RunHandler([&] { form_.Form_KeyPress(FocusedField(), key); });
    return;
  }
  if (from == control("GO") && code == BN_CLICKED) RunHandler([&] { form_.GO_Click(); });
  if (from == control("Finish") && code == BN_CLICKED) form_.Finish_Click();
  if (code == EN_CHANGE) {
    for (const auto& [field, handle] : fields_) {
      if (handle != from) continue;
      lineTexts_.erase(field);
      if (!writing_) form_.FieldChanged(field);
    }
  }
}

LRESULT CALLBACK Win32Window::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_ = window;
  }
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return self != nullptr ? self->OnMessage(message, w, l) : DefWindowProcW(window, message, w, l);
}

LRESULT Win32Window::OnMessage(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(reinterpret_cast<HWND>(l), LOWORD(w), HIWORD(w));
      return 0;
    case WM_CLOSE:
      form_.Form_Unload();
      // During a search the window goes at once and is destroyed once the search has ended.
      if (form_.IsSearching()) {
        ShowWindow(window_, SW_HIDE);
        destroyAfterSearch_ = true;
      } else {
        DestroyWindow(window_);
      }
      return 0;
    case WM_DESTROY:
      SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      PostQuitMessage(0);
      return 0;
    case WM_DPICHANGED: {
      // Where the system suggests; the size follows from the new DPI.
      const auto* suggested = reinterpret_cast<const RECT*>(l);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      ApplyDpi(HIWORD(w));
      return 0;
    }
    default:
      return DefWindowProcW(window_, message, w, l);
  }
}

LRESULT Win32Window::AccessibleObject(HWND control, WPARAM flags) {
  using LresultFromObjectFunction = LRESULT WINAPI(REFIID, WPARAM, LPUNKNOWN);
  using CreateStdAccessibleObjectFunction = HRESULT WINAPI(HWND, LONG, REFIID, void**);
  static const auto lresultFromObject =
      SystemFunction<LresultFromObjectFunction>(L"oleacc.dll", "LresultFromObject");
  static const auto createStandard =
      SystemFunction<CreateStdAccessibleObjectFunction>(L"oleacc.dll", "CreateStdAccessibleObject");
  const auto c =
      std::ranges::find_if(controls_, [&](const Control& k) { return k.handle == control; });
  if (lresultFromObject == nullptr || c == controls_.end()) return 0;
  if (!comInitialized_) {
    // The object goes to the screen reader through COM, in the window's own thread.
    using CoInitializeExFunction = HRESULT WINAPI(LPVOID, DWORD);
    static const auto initialize =
        SystemFunction<CoInitializeExFunction>(L"ole32.dll", "CoInitializeEx");
    comInitialized_ =
        initialize != nullptr && SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
  }
  void* system = nullptr;
  if (createStandard == nullptr ||
      FAILED(createStandard(control, OBJID_CLIENT, __uuidof(IAccessible), &system))) {
    system = nullptr;
  }
  auto* named = new NamedAccessible(static_cast<IAccessible*>(system),
                                    WideString(AccessibleNameOf(*c->layout)));
  const LRESULT object = lresultFromObject(__uuidof(IAccessible), flags, named);
  named->Release();
  return object > 0 ? object : 0;
}

bool Win32Window::PasteRefused(HWND control) {
  const auto key = std::ranges::find_if(
      fields_, [&](const auto& f) { return f.second == control && IsKeyField(f.first); });
  if (key == fields_.end()) return false;
  const std::optional<std::u16string> pasted = ClipboardText(window_);
  if (!pasted) return false;
  DWORD start = 0, end = 0;
  SendMessageW(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  const std::u16string now = WindowText(control);
  if (now.size() - (end - start) + pasted->size() <= kMaxKeyTextLength) return false;
  // The form sees the text the field would hold, cut one beyond its limit as the control would
  // cut it, and refuses it; the field keeps what it has.
  std::u16string would = now.substr(0, start) + *pasted + now.substr(end);
  would.resize(kKeyFieldCap);
  refusedPaste_.emplace(key->first, std::move(would));
  form_.FieldChanged(key->first);
  refusedPaste_.reset();
  lineTexts_.erase(key->first);
  return true;
}

LRESULT CALLBACK Win32Window::FieldProc(HWND field, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                        DWORD_PTR self) {
  return reinterpret_cast<Win32Window*>(self)->OnFieldMessage(field, message, w, l);
}

LRESULT Win32Window::OnFieldMessage(HWND field, UINT message, WPARAM w, LPARAM l) {
  const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  switch (message) {
    case WM_GETDLGCODE: {
      // Multi-line fields would take every key; Tab and Escape belong to the window, and so
      // does Enter in Results, which cannot take a line break.
      LRESULT code = DefSubclassProc(field, message, w, l);
      const auto* key = reinterpret_cast<const MSG*>(l);
      if (key != nullptr && key->message == WM_KEYDOWN &&
          (key->wParam == VK_TAB || key->wParam == VK_ESCAPE ||
           (key->wParam == VK_RETURN && field == fields_.at(Field::Results)))) {
        code &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
      }
      return code;
    }
    case WM_KEYDOWN:
      if (control && w == 'A') {
        SendMessageW(field, EM_SETSEL, 0, -1);
        return 0;
      }
      break;
    case WM_CHAR:
      if (w == 1) return 0;  // Ctrl+A typed as a character
      break;
    case WM_PASTE:
      if (PasteRefused(field)) return 0;
      break;
    case WM_GETOBJECT:
      if (static_cast<LONG>(l) == OBJID_CLIENT) {
        if (const LRESULT object = AccessibleObject(field, w); object != 0) return object;
      }
      break;
    case WM_SETFOCUS: {
      const LRESULT result = DefSubclassProc(field, message, w, l);
      for (const auto& [name, handle] : fields_) {
        if (handle != field || !ShowsFirstLine(name)) continue;
        // Tab selects the whole text just before the focus comes, or in a dialog just after
        // it: the rule runs now and once more when the dialog keys are done.
        ShowFirstLine(field);
        PostMessageW(field, kShowFirstLineMessage, 0, 0);
      }
      return result;
    }
    case kShowFirstLineMessage:
      ShowFirstLine(field);
      return 0;
    case WM_LBUTTONUP:
      if (field == fields_.at(Field::HexCode)) {
        const LRESULT result = DefSubclassProc(field, message, w, l);
        form_.HexCode_Click();
        return result;
      }
      break;
    case WM_SETREDRAW: {
      // Wine's edit control ignores the message; the default handling, which the Windows one
      // runs as well, keeps a control from drawing by taking its visible style away.
      const LRESULT result = DefSubclassProc(field, message, w, l);
      DefWindowProcW(field, message, w, l);
      return result;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(field, FieldProc, kFieldSubclass);
      break;
    default:
      break;
  }
  return DefSubclassProc(field, message, w, l);
}

}  // namespace zorvane
