// What the form needs of a window toolkit: the field operations (reading, writing, appending
// to and disabling a field, putting its first line in view, its edit actions), and apart from
// them what the toolkit does for the window as a whole (processing pending events once, its own
// upper-case form of a text, the menu's dialogs, other windows). A binding implements both. The
// operations that came with the menu bar do nothing unless a binding has them.
#pragma once

#include <string>
#include <string_view>

#include "form/dialogs.h"

namespace zorvane {

enum class Field { PassPhrase, HexCode, Ytext, StMntext, EnMnText, Triad, Results, Status };

// What a field's own edit commands do, as its toolkit does them.
enum class EditAction {
  Copy,       // copies the selection to the clipboard
  SelectAll,  // selects the whole text and gives the field the focus
};

// How a dialog that writes or prints ended.
enum class DialogEnd { Done, Cancelled, Failed };

// Texts are UTF-16, with CR LF between the lines of a multi-line field.
class FormFields {
 public:
  virtual ~FormFields() = default;

  virtual std::u16string Text(Field field) = 0;

  // A write that changes the text runs the field's change handling before it returns.
  virtual void SetText(Field field, std::u16string_view text) = 0;

  // Writes Text(field) + text without rebuilding what is already there. It is a write like
  // SetText: a non-empty text runs the field's change handling before it returns.
  virtual void Append(Field field, std::u16string_view text) = 0;

  virtual void Disable(Field field) = 0;

  // Puts the field's first line in view, unless the reader has scrolled the field since the
  // program last set its whole text: where the reader went stays theirs.
  virtual void ReturnToFirstLine(Field /*field*/) {}

  virtual void Edit(Field /*field*/, EditAction /*action*/) {}
};

class FormToolkit {
 public:
  virtual ~FormToolkit() = default;

  // Lets the window process its pending events once.
  virtual void ProcessEvents() = 0;

  virtual std::u16string UpperCase(std::u16string_view text) = 0;

  // Asks where to save, offering each of `offer`'s formats, and writes the chosen one's bytes.
  virtual DialogEnd Save(const SaveOffer& /*offer*/) { return DialogEnd::Cancelled; }
  // Asks for a printer and prints the job on it.
  virtual DialogEnd Print(const PrintJob& /*job*/) { return DialogEnd::Cancelled; }
  // Shows the message with an OK button.
  virtual void ShowMessage(const MessageText& /*message*/) {}
  // Opens another window of the program, as at start-up without a pass phrase.
  virtual void OpenWindow() {}
  // Closes this window, as its close box does.
  virtual void CloseWindow() {}
};

}  // namespace zorvane
