// The window on Windows, in plain Win32: builds each control as its row of the window's
// description says, at the screen's DPI, gives the form its field operations and reports the
// controls' messages to the form by their rows. The event pass inside a search is one pass of
// the message pump.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <array>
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

  // Dispatches messages, the dialog keys (Tab, Enter, Escape) included, until the window is
  // closed; returns the program's exit status.
  int RunMessageLoop();

 private:
  struct Control {
    const ControlLayout* layout;
    HWND handle;
  };

  std::u16string Text(Field field) override;
  void SetText(Field field, std::u16string_view text) override;
  void Append(Field field, std::u16string_view text) override;
  void Disable(Field field) override;
  void ProcessEvents() override;
  std::u16string UpperCase(std::u16string_view text) override;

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
  bool Dispatch(MSG& message);

  HWND window_ = nullptr;
  HWND tooltip_ = nullptr;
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
  bool destroyAfterSearch_ = false;
  bool comInitialized_ = false;
  std::optional<int> quitDuringSearch_;
  Form1 form_;
};

}  // namespace zorvane
