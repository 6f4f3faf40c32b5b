// The window on Windows, in plain Win32: builds each control as its row of the window's
// description says, at the screen's DPI, and the menu bar as the menu table says, gives the form
// its field operations and dialogs, and reports the controls' messages and the chosen menu items
// to the form by their rows. The event pass inside a search is one pass of the message pump,
// which serves every window of the program.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/fields.h"
#include "form/form1.h"
#include "form/layout.h"

namespace zorvane {

class Win32Window final : private FormFields, private FormToolkit {
 public:
  // `commandLine` becomes the pass phrase when not empty; `currentYear` fills the year field.
  Win32Window(std::u16string_view commandLine, int currentYear);
  ~Win32Window() override;

  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  HWND handle() const { return window_; }
  // The control of that row, or of that name, of the layout table.
  HWND control(const ControlLayout& row) const { return handles_[RowOf(row)]; }
  HWND control(std::string_view name) const;
  Form1& form() { return form_; }

  // Where a window opened by File, New Window takes its year from; by default this window's.
  void SetYearSource(std::function<int()> yearNow) { yearNow_ = std::move(yearNow); }

  // Dispatches messages, the menu's shortcuts and the dialog keys (Tab, Enter, Escape) included,
  // until every window of the program is closed; returns the program's exit status.
  int RunMessageLoop();
  // Dispatches the messages waiting, as the message loop does, and returns.
  static void DispatchWaiting();
  // The window of a top-level window handle of the program, or nullptr.
  static Win32Window* FromHandle(HWND handle);

 private:
  struct Control {
    const ControlLayout* layout;
    HWND handle;
  };

  std::u16string Text(Field field) override;
  void SetText(Field field, std::u16string_view text) override;
  void Append(Field field, std::u16string_view text) override;
  void Disable(Field field) override;
  void ReturnToFirstLine(Field field) override;
  void Edit(Field field, EditAction action) override;
  void ProcessEvents() override;
  std::u16string UpperCase(std::u16string_view text) override;
  DialogEnd Save(const SaveOffer& offer) override;
  DialogEnd Print(const PrintJob& job) override;
  void ShowMessage(const MessageText& message) override;
  void OpenWindow() override;
  void CloseWindow() override;

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
  static LRESULT CALLBACK FieldProc(HWND field, UINT message, WPARAM w, LPARAM l, UINT_PTR id,
                                    DWORD_PTR self);
  LRESULT OnMessage(UINT message, WPARAM w, LPARAM l);
  LRESULT OnFieldMessage(HWND field, UINT message, WPARAM w, LPARAM l);
  // Shows the form a paste into a key field that would fill its capacity, which the form
  // refuses; false, and nothing done, for any other paste.
  bool PasteRefused(HWND handle);
  // The field's object for screen readers, named as its caption says; 0 where none can be made.
  LRESULT AccessibleObject(HWND handle, WPARAM flags);
  // The row of a control, or nullptr for a window that is none.
  const ControlLayout* RowOfHandle(HWND handle) const;
  void OnCommand(HWND from, WORD id, WORD code);
  // Runs a handler that may search, and carries out a close that came during the search.
  template <class Handler>
  void RunHandler(Handler handler);

  void CreateControls();
  void ApplyDpi(UINT dpi);
  // Tells a screen reader of the live status line's text, once, unless it was told already.
  void Announce(const ControlLayout& row);
  // Runs a message through the shortcuts and dialog keys of the window it is for, if one of the
  // program's, and dispatches it; true when one of them took it.
  static bool Dispatch(MSG& message);

  HWND window_ = nullptr;
  HWND tooltip_ = nullptr;
  HACCEL accelerators_ = nullptr;
  std::vector<Control> controls_;  // in the order made, which is the tab order
  std::array<HWND, kLayout.size()> handles_{};
  // The texts of the single-line fields as last read. Such a field reports every change of its
  // text, so a read needs the control again only after one; the search reads the triad often.
  std::map<Field, std::u16string> lineTexts_;
  // A paste too long for a key field, shown to the form as the field's text instead of being
  // put into the control, which would take seconds over it under Wine.
  std::optional<std::pair<Field, std::u16string>> refusedPaste_;
  std::vector<HFONT> fonts_;
  bool writing_ = false;  // the form's own writes run their change handling themselves
  // Whether the reader scrolled a field since the program last set its whole text.
  std::array<bool, kLayout.size()> scrolledByReader_{};
  // The text a screen reader was last told of, for each live row.
  std::array<std::u16string, kLayout.size()> announced_{};
  bool destroyAfterSearch_ = false;
  std::optional<int> quitDuringSearch_;
  std::function<int()> yearNow_;
  Form1 form_;
};

}  // namespace zorvane
