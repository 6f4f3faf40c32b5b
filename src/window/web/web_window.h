// The window as a web page: hands the page each control's row of the window's description as
// data to build it from, gives the form its field operations, and reports the page's events
// (zorvane_changed, zorvane_clicked and zorvane_key, which the page's script calls) to the form
// by the controls' rows. One window a page.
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

 private:
  std::u16string Text(Field field) override;
  void SetText(Field field, std::u16string_view text) override;
  void Append(Field field, std::u16string_view text) override;
  void Disable(Field field) override;
  void ProcessEvents() override;
  std::u16string UpperCase(std::u16string_view text) override;

  Form1 form_;
};

}  // namespace zorvane
