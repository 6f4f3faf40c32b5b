#include "window/win32/win32_window.h"

#include <commctrl.h>
#include <commdlg.h>
#include <oleacc.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "form/caret.h"
#include "form/menus.h"
#include "window/win32/caption_font.h"
#include "window/win32/live_region.h"
#include "window/win32/menu_bar.h"
#include "window/win32/named_accessible.h"
#include "window/win32/save_print.h"
#include "window/win32/system_function.h"

namespace zorvane {
namespace {

constexpr wchar_t kClassName[] = L"ZorvaneForm1";
constexpr UINT_PTR kFieldSubclass = 1;
// Sent by a field to itself: put its first line in view, once the dialog keys are done with it.
constexpr UINT kShowFirstLineMessage = WM_APP + 1;
constexpr int kFirstControlId = 100;
// A live row's announcement waits on the timer of this id plus its row.
constexpr UINT_PTR kAnnounceTimer = 1;
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

const wchar_t* Wide(std::u16string_view text) {
  return reinterpret_cast<const wchar_t*>(text.data());
}

std::wstring WideString(std::u16string_view text) { return {text.begin(), text.end()}; }

// Every window of the program that is open, for the message pump that serves them all; the
// program ends when the last one is destroyed.
std::vector<Win32Window*>& LiveWindows() {
  static std::vector<Win32Window*> windows;
  return windows;
}

// The windows that File, New Window opened, which outlive the call that made them. One is freed
// at the next opening after it was destroyed, never from within its own handlers.
std::vector<std::unique_ptr<Win32Window>>& OpenedWindows() {
  static std::vector<std::unique_ptr<Win32Window>> windows;
  return windows;
}

// COM, in the thread of the windows, for the objects given to screen readers and the common
// dialogs; once, and left for the process's end to undo.
void InitializeCom() {
  static const bool initialized = [] {
    using CoInitializeExFunction = HRESULT WINAPI(LPVOID, DWORD);
    const auto initialize = SystemFunction<CoInitializeExFunction>(L"ole32.dll", "CoInitializeEx");
    return initialize != nullptr && SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
  }();
  (void)initialized;
}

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
  // The menu bar stands above the client area, which keeps the table's size.
  AdjustWindowRectEx(&rect, kWindowStyle, TRUE, 0);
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
      return WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | align |
             (Has(c.flags, ControlFlags::ReadOnly) ? DWORD{ES_READONLY} : 0);
    case ControlKind::MultiLineField: {
      DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL;
      if (Has(c.flags, ControlFlags::VerticalScrollBar)) style |= WS_VSCROLL;
      // A field one line tall scrolls sideways instead of wrapping.
      if (Has(c.flags, ControlFlags::OneLineView)) style |= ES_AUTOHSCROLL;
      // Enter in a field that can be written to is a line break.
      style |= Has(c.flags, ControlFlags::ReadOnly) ? DWORD{ES_READONLY} : DWORD{ES_WANTRETURN};
      return style;
    }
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

// A push button's frame and focus rectangle on each side, in unscaled pixels.
constexpr int kButtonFramePixels = 3;

// An edit control's text as it stands: its lines end in CR LF.
std::u16string WindowText(HWND control) {
  const int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), length + 1)));
  return {text.begin(), text.end()};
}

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

Win32Window::Win32Window(std::u16string_view commandLine, int currentYear)
    : yearNow_([currentYear] { return currentYear; }), form_(*this, *this) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  InitializeCom();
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
                            BuildMenuBar(), instance, this);
  LiveWindows().push_back(this);
  accelerators_ = BuildAccelerators();
  CreateControls();
  ApplyDpi(DpiOf(window_));
  SetFocus(control(*FocusOrder().front()));
  form_.Form_Load(commandLine, currentYear);
}

Win32Window::~Win32Window() {
  if (IsWindow(window_)) DestroyWindow(window_);
  if (tooltip_ != nullptr && IsWindow(tooltip_)) DestroyWindow(tooltip_);
  for (const HFONT font : fonts_) DeleteObject(font);
  if (accelerators_ != nullptr) DestroyAcceleratorTable(accelerators_);
  std::erase(LiveWindows(), this);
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
    const DWORD extended = IsTextField(*c) ? WS_EX_CLIENTEDGE : 0;
    const HWND handle =
        CreateWindowExW(extended, ClassOf(c->kind), WideString(c->text).c_str(), StyleOf(*c), 0, 0,
                        0, 0, window_, reinterpret_cast<HMENU>(id), instance, nullptr);
    controls_.push_back({c, handle});
    handles_[RowOf(*c)] = handle;
    if (IsTextField(*c)) {
      SendMessageW(handle, EM_SETLIMITTEXT, c->capacity, 0);  // 0: no limit
      SetWindowSubclass(handle, FieldProc, kFieldSubclass, reinterpret_cast<DWORD_PTR>(this));
    }
    if (Has(c->flags, ControlFlags::LiveStatus)) MarkPoliteLiveRegion(handle);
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
    const int height = FontHeight(c.layout->font.points, dpi);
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
      handle = MakeFont(WideString(c.layout->font.family), height);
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

const ControlLayout* Win32Window::RowOfHandle(HWND handle) const {
  for (const Control& c : controls_) {
    if (c.handle == handle) return c.layout;
  }
  return nullptr;
}

std::u16string Win32Window::Text(Field field) {
  if (refusedPaste_ && refusedPaste_->first == field) return refusedPaste_->second;
  const HWND handle = control(LayoutOf(field));
  if (LayoutOf(field).kind != ControlKind::LineField) return WindowText(handle);
  const auto known = lineTexts_.find(field);
  if (known != lineTexts_.end()) return known->second;
  return lineTexts_[field] = WindowText(handle);
}

void Win32Window::SetText(Field field, std::u16string_view text) {
  const ControlLayout& row = LayoutOf(field);
  const HWND handle = control(row);
  const std::u16string before = WindowText(handle);
  if (before == text) return;
  DWORD start = 0, end = 0;
  SendMessageW(handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const auto write = [&] {
    writing_ = true;
    SetWindowTextW(handle, WideString(text).c_str());
    writing_ = false;
    const auto caret = static_cast<WPARAM>(CaretAfterRewrite(before, end, text));
    if (IsTextField(row)) SendMessageW(handle, EM_SETSEL, caret, static_cast<LPARAM>(caret));
  };
  if (Has(row.flags, ControlFlags::VerticalScrollBar)) {
    WriteUndrawn(handle, write);
  } else {
    write();
  }
  lineTexts_.erase(field);
  scrolledByReader_[RowOf(row)] = false;
  if (Has(row.flags, ControlFlags::LiveStatus)) {
    SetTimer(window_, kAnnounceTimer + RowOf(row), static_cast<UINT>(kLiveStatusDelayMs), nullptr);
  }
  // Windows reports a program's writes into a multi-line field to nobody, so every write runs
  // the field's change handling here, the same way for all fields.
  form_.Changed(row);
}

void Win32Window::Append(Field field, std::u16string_view text) {
  const ControlLayout& row = LayoutOf(field);
  const HWND handle = control(row);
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
    // The program, not the reader, moves the view here.
    writing_ = true;
    SendMessageW(handle, EM_SETSEL, length, static_cast<LPARAM>(length));
    SendMessageW(handle, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(WideString(text).c_str()));
    if (following) {
      const auto last = static_cast<WPARAM>(GetWindowTextLengthW(handle));
      SendMessageW(handle, EM_SETSEL, last, static_cast<LPARAM>(last));
      SendMessageW(handle, EM_SCROLLCARET, 0, 0);
    } else {
      SendMessageW(handle, EM_SETSEL, start, static_cast<LPARAM>(end));
      SendMessageW(handle, EM_LINESCROLL, 0,
                   firstVisible - SendMessageW(handle, EM_GETFIRSTVISIBLELINE, 0, 0));
    }
    writing_ = false;
  });
  form_.Changed(row);
}

void Win32Window::Disable(Field field) {
  const ControlLayout& row = LayoutOf(field);
  if (Has(row.flags, ControlFlags::ShowsFirstLine)) ShowFirstLine(control(row));
  EnableWindow(control(row), FALSE);
}

void Win32Window::ReturnToFirstLine(Field field) {
  const ControlLayout& row = LayoutOf(field);
  if (!IsTextField(row) || scrolledByReader_[RowOf(row)]) return;
  const HWND handle = control(row);
  writing_ = true;
  SendMessageW(handle, EM_SETSEL, 0, 0);
  SendMessageW(handle, EM_LINESCROLL, 0, -SendMessageW(handle, EM_GETFIRSTVISIBLELINE, 0, 0));
  SendMessageW(handle, EM_SCROLLCARET, 0, 0);
  writing_ = false;
}

void Win32Window::Edit(Field field, EditAction action) {
  const HWND handle = control(LayoutOf(field));
  switch (action) {
    case EditAction::Copy:
      SendMessageW(handle, WM_COPY, 0, 0);
      return;
    case EditAction::SelectAll:
      SetFocus(handle);
      SendMessageW(handle, EM_SETSEL, 0, -1);
      return;
  }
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
  const HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (const Win32Window* window = root != nullptr ? FromHandle(root) : nullptr) {
    if (TranslateAcceleratorW(root, window->accelerators_, &message)) return true;
    if (IsDialogMessageW(root, &message)) return true;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return false;
}

int Win32Window::RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(message);
  return static_cast<int>(message.wParam);
}

void Win32Window::DispatchWaiting() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));  // left for the loop that ends on it
      return;
    }
    Dispatch(message);
  }
}

Win32Window* Win32Window::FromHandle(HWND handle) {
  for (Win32Window* window : LiveWindows()) {
    if (window->window_ == handle) return window;
  }
  return nullptr;
}

DialogEnd Win32Window::Save(const SaveOffer& offer) {
  // Each filter is its text, then its pattern, each ended by a null; a second null ends them.
  std::wstring filters;
  for (const SaveFormat& format : offer.formats) {
    filters += WideString(format.filter) + L'\0' + L"*." + WideString(format.extension) + L'\0';
  }
  filters += L'\0';
  std::wstring path = WideString(offer.fileName) + L"." + WideString(offer.formats.at(0).extension);
  path.resize(std::max<std::size_t>(path.size() + 1, 32768), L'\0');
  const std::wstring title = WideString(offer.title);
  const std::wstring defaultExtension = WideString(offer.formats.at(0).extension);
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = window_;
  dialog.lpstrFilter = filters.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = defaultExtension.c_str();
  dialog.Flags =
      OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  if (!GetSaveFileNameW(&dialog)) {
    return CommDlgExtendedError() == 0 ? DialogEnd::Cancelled : DialogEnd::Failed;
  }
  path.resize(wcslen(path.c_str()));
  const std::size_t chosen = dialog.nFilterIndex >= 1 ? dialog.nFilterIndex - 1 : 0;
  const SaveFormat& format = offer.formats.at(std::min(chosen, offer.formats.size() - 1));
  // A name without an extension gets the chosen format's.
  const std::size_t name = path.find_last_of(L"\\/") + 1;
  if (path.find(L'.', name) == std::wstring::npos) path += L"." + WideString(format.extension);
  return WriteWholeFile(path, format.bytes) ? DialogEnd::Done : DialogEnd::Failed;
}

DialogEnd Win32Window::Print(const PrintJob& job) {
  PRINTDLGW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = window_;
  dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE;
  if (!PrintDlgW(&dialog)) {
    return CommDlgExtendedError() == 0 ? DialogEnd::Cancelled : DialogEnd::Failed;
  }
  const bool printed = PrintOn(dialog.hDC, job);
  DeleteDC(dialog.hDC);
  if (dialog.hDevMode != nullptr) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames != nullptr) GlobalFree(dialog.hDevNames);
  return printed ? DialogEnd::Done : DialogEnd::Failed;
}

void Win32Window::ShowMessage(const MessageText& message) {
  std::wstring text;
  for (const std::u16string& paragraph : message.paragraphs) {
    if (!text.empty()) text += L"\r\n\r\n";
    text += WideString(paragraph);
  }
  MessageBoxW(window_, text.c_str(), WideString(message.title).c_str(), MB_OK | MB_ICONINFORMATION);
}

void Win32Window::OpenWindow() {
  std::erase_if(OpenedWindows(), [](const std::unique_ptr<Win32Window>& w) {
    return !IsWindow(w->window_) && !w->form_.IsSearching();
  });
  auto fresh = std::make_unique<Win32Window>(u"", yearNow_());
  fresh->SetYearSource(yearNow_);
  ShowWindow(fresh->handle(), SW_SHOW);
  UpdateWindow(fresh->handle());
  OpenedWindows().push_back(std::move(fresh));
}

// As the close box does, once the command that asked for it has returned.
void Win32Window::CloseWindow() { PostMessageW(window_, WM_CLOSE, 0, 0); }

void Win32Window::Announce(const ControlLayout& row) {
  const std::u16string text = WindowText(control(row));
  if (text.empty() || text == announced_[RowOf(row)]) return;
  announced_[RowOf(row)] = text;
  AnnounceLiveRegion(control(row));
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
  // A menu item, chosen or given by its shortcut.
  if (from == nullptr) {
    if (const MenuItem* item = MenuItemOfId(id)) {
      RunHandler([&] { form_.Chosen(*item); });
      return;
    }
  }
  // The dialog keys: Enter and Escape in any control arrive as these two commands.
  const HWND focused = GetFocus();
  const ControlLayout* focusedRow = RowOfHandle(focused);
  if (id == IDOK && focusedRow != nullptr && focusedRow->kind == ControlKind::Button) {
    SendMessageW(focused, BM_CLICK, 0, 0);  // Enter presses the focused button
    return;
  }
  if (id == IDOK || id == IDCANCEL) {
    const FormKey key = id == IDOK ? FormKey::Enter : FormKey::Escape;
    RunHandler([&] { form_.Form_KeyPress(focusedRow, key); });
    return;
  }
  const ControlLayout* row = RowOfHandle(from);
  if (row == nullptr) return;
  if (row->kind == ControlKind::Button && code == BN_CLICKED && row->command != Command::None) {
    RunHandler([&] { form_.Activated(*row); });
  }
  if (IsTextField(*row) && row->field && code == EN_CHANGE) {
    lineTexts_.erase(*row->field);
    if (!writing_) form_.Changed(*row);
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
      std::erase(LiveWindows(), this);
      if (LiveWindows().empty()) PostQuitMessage(0);
      return 0;
    case WM_TIMER:
      if (const ControlLayout* row = ControlAt(w - kAnnounceTimer);
          row != nullptr && Has(row->flags, ControlFlags::LiveStatus)) {
        KillTimer(window_, w);
        Announce(*row);
        return 0;
      }
      return DefWindowProcW(window_, message, w, l);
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

LRESULT Win32Window::AccessibleObject(HWND handle, WPARAM flags) {
  const ControlLayout* row = RowOfHandle(handle);
  if (row == nullptr) return 0;
  return NamedAccessibleObject(handle, WideString(AccessibleNameOf(*row)), flags);
}

bool Win32Window::PasteRefused(HWND handle) {
  // Only a key field's capacity lies beyond what the form takes: a text that fills it is
  // refused whole, so the control need never hold it.
  const ControlLayout* row = RowOfHandle(handle);
  if (row == nullptr || !row->field || row->capacity == 0 ||
      !Has(row->flags, ControlFlags::Secret)) {
    return false;
  }
  const std::optional<std::u16string> pasted = ClipboardText(window_);
  if (!pasted) return false;
  DWORD start = 0, end = 0;
  SendMessageW(handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::u16string now = WindowText(handle);
  if (now.size() - (end - start) + pasted->size() < row->capacity) return false;
  // The form sees the text the field would hold, cut to the capacity as the control would cut
  // it, and refuses it; the field keeps what it has.
  std::u16string would = now.substr(0, start) + *pasted + now.substr(end);
  would.resize(row->capacity);
  refusedPaste_.emplace(*row->field, std::move(would));
  form_.Changed(*row);
  refusedPaste_.reset();
  lineTexts_.erase(*row->field);
  return true;
}

LRESULT CALLBACK Win32Window::FieldProc(HWND field, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                        DWORD_PTR self) {
  auto* window = reinterpret_cast<Win32Window*>(self);
  const ControlLayout* row = window->RowOfHandle(field);
  if (row == nullptr || row->kind != ControlKind::MultiLineField || window->writing_ ||
      message == WM_SETTEXT || message == WM_DESTROY || message == WM_NCDESTROY) {
    return window->OnFieldMessage(field, message, w, l);
  }
  // Whatever moved the view, a scroll bar, the wheel or a key, the reader moved it.
  const LRESULT before = DefSubclassProc(field, EM_GETFIRSTVISIBLELINE, 0, 0);
  const LRESULT result = window->OnFieldMessage(field, message, w, l);
  if (!window->writing_ && DefSubclassProc(field, EM_GETFIRSTVISIBLELINE, 0, 0) != before) {
    window->scrolledByReader_[RowOf(*row)] = true;
  }
  return result;
}

LRESULT Win32Window::OnFieldMessage(HWND field, UINT message, WPARAM w, LPARAM l) {
  const bool controlKey = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  const ControlLayout* row = RowOfHandle(field);
  const ControlFlags flags = row != nullptr ? row->flags : ControlFlags::None;
  switch (message) {
    case WM_GETDLGCODE: {
      // Multi-line fields would take every key; Tab and Escape belong to the window, and so
      // does Enter in a read-only field, which cannot take a line break.
      LRESULT code = DefSubclassProc(field, message, w, l);
      const auto* key = reinterpret_cast<const MSG*>(l);
      if (key != nullptr && key->message == WM_KEYDOWN &&
          (key->wParam == VK_TAB || key->wParam == VK_ESCAPE ||
           (key->wParam == VK_RETURN && Has(flags, ControlFlags::ReadOnly)))) {
        code &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
      }
      return code;
    }
    case WM_KEYDOWN:
      if (controlKey && w == 'A') {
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
    case WM_SETTEXT: {
      // A whole text written by another program or a script: reported once, as a typed change
      // is, so that the form may refuse it; a multi-line field would report it to nobody.
      if (writing_ || row == nullptr || !row->field) break;
      writing_ = true;
      const LRESULT result = DefSubclassProc(field, message, w, l);
      writing_ = false;
      lineTexts_.erase(*row->field);
      scrolledByReader_[RowOf(*row)] = false;
      form_.Changed(*row);
      return result;
    }
    case WM_GETOBJECT:
      if (static_cast<LONG>(l) == OBJID_CLIENT) {
        if (const LRESULT object = AccessibleObject(field, w); object != 0) return object;
      }
      break;
    case WM_SETFOCUS: {
      const LRESULT result = DefSubclassProc(field, message, w, l);
      if (Has(flags, ControlFlags::ShowsFirstLine)) {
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
      if (row != nullptr && row->command != Command::None) {
        const LRESULT result = DefSubclassProc(field, message, w, l);
        form_.Activated(*row);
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
