#include "form/form1.h"

#include <array>
#include <cstdio>
#include <optional>
#include <variant>

#include "form/search_fields.h"
#include "key/pass_phrase.h"
#include "key/secret_limit.h"
#include "key/word_ops.h"
#include "timecode/calendar.h"
#include "timecode/search.h"

namespace zorvane {
namespace {

// Clock reads are spaced this many candidates apart: a few microseconds of searching.
constexpr std::uint64_t kCandidatesPerClockRead = 2048;

std::u16string Widen(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

// A month as read: whole (or infinite), though perhaps far outside 1-12, so written without a
// decimal point whatever the locale.
std::string MonthNumber(double month) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.15g", month + 0.0);  // -0 as 0
  return text.data();
}

std::u16string SearchedText(std::uint64_t minutes, int year, double firstMonth, double lastMonth) {
  std::array<char, 16> yearText{};
  std::snprintf(yearText.data(), yearText.size(), "%04d", year);
  return Widen(std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes") + " in " +
               yearText.data() + ", months " + MonthNumber(firstMonth) + " to " +
               MonthNumber(lastMonth));
}

}  // namespace

std::u16string FoundText(std::uint64_t minutes, int year, double firstMonth, double lastMonth) {
  return SearchedText(minutes, year, firstMonth, lastMonth);
}

std::u16string StoppedText(std::uint64_t minutes, int year, double firstMonth, double lastMonth) {
  return u"Stopped after " + SearchedText(minutes, year, firstMonth, lastMonth);
}

std::u16string KeyTextRefusedText(Field keyField) {
  return (keyField == Field::PassPhrase ? u"Pass phrase" : u"Hex key") +
         std::u16string(u" not changed: the text was longer than ") +
         Widen(std::to_string(kMaxSecretLength)) + u" characters";
}

// Binds the search's per-candidate hook to the window: pending events are processed once a
// time slice has passed since the last pass, or at every candidate with a zero slice. Lines
// found between two passes are shown together, since nothing could see them sooner.
class Form1::SearchPacer final : public SearchDriver {
 public:
  explicit SearchPacer(Form1& form) : form_(form), lastPass_(form.clock_()) {}

  Allowance BeforeCandidate() override {
    if (form_.eventSlice_.count() <= 0) {
      ProcessEvents();
      return StopOrAllow(1);
    }
    if (form_.clock_() - lastPass_ >= form_.eventSlice_) {
      ProcessEvents();
      lastPass_ = form_.clock_();
    }
    return StopOrAllow(kCandidatesPerClockRead);
  }

  std::optional<std::u16string_view> TriadTextIfChanged() override {
    std::u16string text = form_.fields_.Text(Field::Triad);
    if (text == triad_) return std::nullopt;
    triad_ = std::move(text);
    return triad_;
  }

  void Matched(const CivilMinute& minute) override {
    const MinuteText line = FormatDateText(minute);
    pending_.append(line.view().begin(), line.view().end());
    pending_ += u"\r\n";
    ++matches_;
  }

  void ShowPending() {
    if (pending_.empty()) return;
    form_.fields_.Append(Field::Results, pending_);
    pending_.clear();
  }

  std::uint64_t matches() const { return matches_; }

 private:
  void ProcessEvents() {
    ShowPending();
    form_.toolkit_.ProcessEvents();
  }

  // A stop request seen at a candidate is used up by the search it ends.
  Allowance StopOrAllow(std::uint64_t candidates) {
    if (!form_.StopRequested) return Allowance::Candidates(candidates);
    form_.StopRequested = false;
    return Allowance::Stop();
  }

  Form1& form_;
  std::chrono::steady_clock::time_point lastPass_;
  std::u16string triad_;
  std::u16string pending_;
  std::uint64_t matches_ = 0;
};

Form1::Form1(FormFields& fields, FormToolkit& toolkit, Clock clock)
    : fields_(fields), toolkit_(toolkit), clock_(std::move(clock)) {}

void Form1::Changed(const ControlLayout& control) {
  if (!control.field || !Has(control.flags, ControlFlags::Secret) || restoring_) return;
  const Field field = *control.field;
  std::u16string text = fields_.Text(field);
  if (text.size() > kMaxSecretLength) {
    // Taking part of the text would show one key and use another; the field gets back what it
    // had, whose key is the current one, without running its change handling again.
    restoring_ = true;
    fields_.SetText(field, AcceptedText(field));
    restoring_ = false;
    fields_.SetText(Field::Status, KeyTextRefusedText(field));
    return;
  }
  AcceptedText(field) = std::move(text);
  if (field == Field::PassPhrase) PassPhrase_Change();
  if (field == Field::HexCode) HexCode_Change();
}

void Form1::Activated(const ControlLayout& control) { Run(control.command); }

// Which handler each command runs, whichever control gave it.
void Form1::Run(Command command) {
  switch (command) {
    case Command::Search:
      GO_Click();
      return;
    case Command::Stop:
      Finish_Click();
      return;
    case Command::TurnToHexKey:
      HexCode_Click();
      return;
    case Command::None:
      return;
  }
}

std::u16string& Form1::AcceptedText(Field keyField) {
  return keyField == Field::PassPhrase ? acceptedPassPhrase_ : acceptedHexCode_;
}

void Form1::Rotate16Left(std::int32_t& x, std::int32_t count) { zorvane::Rotate16Left(x, count); }

void Form1::Rotate16Right(std::int32_t& x, std::int32_t count) { zorvane::Rotate16Right(x, count); }

std::string Form1::FormatHex(std::int32_t x) { return zorvane::FormatHex(x); }

void Form1::DoKey() { KeyBytes = ReadKeyBytes(fields_.Text(Field::HexCode)); }

void Form1::Form_Load(std::u16string_view commandLine, int currentYear) {
  if (!commandLine.empty()) fields_.SetText(Field::PassPhrase, commandLine);
  StopRequested = false;
  // Written with the place of a sign, as a blank before a year of 0 or more.
  fields_.SetText(Field::Ytext,
                  (currentYear >= 0 ? u" " : u"") + Widen(std::to_string(currentYear)));
}

void Form1::PassPhrase_Change() {
  const std::optional<std::string> key = DeriveKey(fields_.Text(Field::PassPhrase));
  if (!key) return;
  KeyHex = *key;
  fields_.SetText(Field::HexCode, Widen(KeyHex) + u"\r\n");
  fields_.SetText(Field::Triad, u"");
  DoKey();
}

void Form1::HexCode_Change() {
  const std::u16string text = fields_.Text(Field::HexCode);
  const std::u16string kept = RemoveBlanks(text);
  if (kept.size() != text.size()) fields_.SetText(Field::HexCode, kept);
  DoKey();
}

void Form1::HexCode_Click() { fields_.SetText(Field::PassPhrase, u""); }

void Form1::GO_Click() {
  // A press during a search ends it at its next candidate; the search then starts over here,
  // with the fields as they stand, so searches never nest.
  if (searching_) {
    restartRequested_ = true;
    StopRequested = true;
    return;
  }
  searching_ = true;
  do {
    restartRequested_ = false;
    SearchDates();
  } while (restartRequested_ && !closing_);
  searching_ = false;
}

void Form1::Finish_Click() { StopRequested = true; }

void Form1::Form_Unload() {
  closing_ = true;
  StopRequested = true;  // a running search ends at its next candidate, and with it the program
}

bool Form1::Form_KeyPress(const ControlLayout* focused, FormKey key) {
  const ControlLayout* button = nullptr;
  switch (key) {
    case FormKey::Enter:
      if (focused == nullptr || !Has(focused->flags, ControlFlags::EnterPressesDefault)) {
        return false;
      }
      button = ControlWith(ControlFlags::DefaultButton);
      break;
    case FormKey::Escape:
      if (!searching_) return false;
      button = ControlWith(ControlFlags::CancelButton);
      break;
  }
  if (button == nullptr) return false;
  Activated(*button);
  return true;
}

void Form1::SearchDates() {
  fields_.SetText(Field::Results, u"");
  fields_.Disable(Field::PassPhrase);
  fields_.Disable(Field::HexCode);
  fields_.SetText(Field::Triad, toolkit_.UpperCase(fields_.Text(Field::Triad)));

  const auto planned = PlanSearch(fields_.Text(Field::Triad), fields_.Text(Field::Ytext),
                                  fields_.Text(Field::StMntext), fields_.Text(Field::EnMnText));
  if (const auto* error = std::get_if<SearchError>(&planned)) {
    fields_.SetText(Field::Results, MessageFor(*error));
    fields_.SetText(Field::Status, u"");
    return;
  }
  const FieldSearch& search = std::get<FieldSearch>(planned);
  fields_.SetText(Field::Status, kSearchingText);
  // A stop requested while no search ran is not carried into this one.
  StopRequested = false;
  SearchPacer pacer(*this);
  const SearchEnd end = RunSearch(search.plan, KeyBytes, pacer);
  pacer.ShowPending();
  const int year = search.plan.first.year;
  fields_.SetText(Field::Status,
                  end == SearchEnd::Completed
                      ? FoundText(pacer.matches(), year, search.firstMonth, search.lastMonth)
                      : StoppedText(pacer.matches(), year, search.firstMonth, search.lastMonth));
}

}  // namespace zorvane
