// The window as a web page: hands the page each control's row of the window's description and
// the menu table as data to build them from, gives the form its field operations and dialogs,
// and reports the page's events (zorvane_changed, zorvane_clicked, zorvane_focused, zorvane_key
// and zorvane_chosen, which the page's script calls) to the form by the controls' rows and the
// menu items' places. One window a page.
#pragma once

#include <string>
#include <string_view>

#include "form/fields.h"
#include "form/form1.h"

namespace zorvane {

class WebWindow final : private FormFields, private FormToolkit {
 public:
  // Builds the controls in the page and loads the form; `currentYear` fills the year field.
  explicit WebWindow(int currentYear);

  Form1& form() { return form_; }

  // The control of `control`'s row took the focus, by Tab (or Shift+Tab) where `byTab`: a field
  // to write in then selects its whole text, and a field that shows its first line shows it.
  void Focused(const ControlLayout& control, bool byTab);

 private:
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

  Form1 form_;
};

}  // namespace zorvane
