/*
 * Reads a plain-text table of window scenarios into Scenario records and replays one of them
 * against a ScenarioDriver, collecting failure messages instead of stopping at the first one.
 * ReadScenarios cuts the table into lines, splits each line into words with WordsOf, and files the
 * steps under their scenario. Expectations inside an each-keystroke block are nested in that step
 * until "end". ScenariosFor keeps the scenarios whose only-list admits a binding, and RunScenario
 * gives one scenario to a Runner. The Runner sends each step either to a driver action or to an
 * expectation that compares driver state with a computed value. Steps marked at-first-line are
 * queued, then armed on the next action step so that they run inside the window's
 * first-result-line callback.
 */
#include "scenario.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "form/layout.h"
#include "key/pass_phrase.h"
#include "scenarios_table.h"
#include "timecode/calendar.h"
#include "timecode/search.h"

namespace zorvane {
namespace {

// Keeps units below 0x80 and turns every other unit into '?', so u"é1" becomes "?1"; words are
// compared as plain ASCII.
std::string Narrow(std::u16string_view text) {
  std::string out;
  for (const char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// Copies each char into one char16_t without any decoding.
std::u16string Widen(std::string_view text) { return {text.begin(), text.end()}; }

// A text as a message shows it: escaped as the table writes it.
std::string Shown(std::u16string_view text) {
  std::string out = "\"";
  for (const char16_t c : text) {
    if (c == u'\r') {
      out += "\\r";
    } else if (c == u'\n') {
      out += "\\n";
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      static constexpr char kDigits[] = "0123456789abcdef";
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(c >> shift) & 0xf];
    }
  }
  return out + "\"";
}

// Returns 0 to 15, or -1 for a non-hex character, which the caller treats as an error.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The words of a line: blank-separated, or quoted with escapes.
std::vector<ScenarioWord> WordsOf(std::string_view line, int number) {
  // fail always throws, so no code after a call to it runs; the message carries the table line
  // number.
  const auto fail = [number](const char* what) {
    throw std::invalid_argument("scenarios.txt line " + std::to_string(number) + ": " + what);
  };
  std::vector<ScenarioWord> words;
  std::size_t i = 0;
  // Skips blanks and returns at the end of the line, so a blank line yields no words. An unquoted
  // word runs to the next blank.
  while (true) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i == line.size()) return words;
    ScenarioWord word;
    if (line[i] != '"') {
      while (i < line.size() && line[i] != ' ') word.text += static_cast<char16_t>(line[i++]);
      words.push_back(std::move(word));
      continue;
    }
    // A quoted word is taken literally by Value instead of being read as a keyword.
    word.quoted = true;
    for (++i;; ++i) {
      if (i >= line.size()) fail("a text without its closing quote");
      if (line[i] == '"') break;
      if (line[i] != '\\') {
        // The cast through unsigned char maps bytes above 0x7f to units 0x80 to 0xff instead of
        // sign-extending them.
        word.text += static_cast<char16_t>(static_cast<unsigned char>(line[i]));
        continue;
      }
      if (++i >= line.size()) fail("an escape at the end of the line");
      switch (line[i]) {
        case 'r':
          word.text += u'\r';
          break;
        case 'n':
          word.text += u'\n';
          break;
        case 'u': {
          char16_t unit = 0;
          for (int k = 0; k < 4; ++k) {
            const int digit = i + 1 < line.size() ? HexDigit(line[++i]) : -1;
            if (digit < 0) fail("\\u without four hexadecimal digits");
            unit = static_cast<char16_t>(unit * 16 + digit);
          }
          word.text += unit;
          break;
        }
        default:
          word.text += static_cast<char16_t>(line[i]);
      }
    }
    // Steps past the closing quote; a character right after it starts a new word even with no
    // blank between them.
    ++i;
    words.push_back(std::move(word));
  }
}

// Builds the expected result text from the words at `at`: KEY TRIAD YEAR FIRST LAST. It runs
// FindMatches over the months the triad and numbers select, and ends each formatted match with
// CRLF. With no matches the result is empty.
std::u16string ResultLines(const std::vector<ScenarioWord>& w, std::size_t at) {
  if (w.size() < at + 5) throw std::invalid_argument("results needs KEY TRIAD YEAR FIRST LAST");
  const std::u16string& triad = w[at + 1].text;
  // std::stoi throws on a non-numeric word, and Run reports that as a failure of the step.
  const auto number = [&](std::size_t k) { return std::stoi(Narrow(w[at + k].text)); };
  std::u16string text;
  FindMatches(MonthsOfYear({static_cast<char>(triad[0]), static_cast<char>(triad[1]),
                            static_cast<char>(triad[2])},
                           number(2), number(3), number(4)),
              ReadKeyBytes(w[at].text), [&](const CivilMinute& m) {
                const MinuteText line = FormatDateText(m);
                text.append(line.view().begin(), line.view().end());
                text += u"\r\n";
              });
  return text;
}

// Holds references to the scenario and the driver, not copies, and keeps the state that later
// steps read: the year, the queued first-line events and the snapshot.
class Runner {
 public:
  Runner(const Scenario& scenario, ScenarioDriver& driver) : scenario_(scenario), driver_(driver) {}

  // An exception from a step becomes a failure for that step, and the run goes on with the next
  // step.
  std::vector<std::string> Run() {
    for (const ScenarioStep& step : scenario_.steps) {
      try {
        Do(step);
      } catch (const std::exception& e) {
        Fail(step, e.what());
      }
    }
    return std::move(failures_);
  }

 private:
  std::string Word(const ScenarioStep& step, std::size_t k) const {
    if (k >= step.words.size()) throw std::invalid_argument("a word is missing");
    return Narrow(step.words[k].text);
  }
  // Returns the UTF-16 text as written, unlike Word, so typed or put text keeps its non-ASCII
  // units.
  const std::u16string& TextWord(const ScenarioStep& step, std::size_t k) const {
    if (k >= step.words.size()) throw std::invalid_argument("a text is missing");
    return step.words[k].text;
  }

  void Fail(const ScenarioStep& step, const std::string& what) {
    failures_.push_back("scenarios.txt line " + std::to_string(step.line) + ": " + what);
  }

  // An action step, alone or at the first line of a search.
  bool Act(const ScenarioStep& step) {
    const std::string verb = Word(step, 0);
    if (verb == "type") {
      driver_.Type(Word(step, 1), TextWord(step, 2));
    } else if (verb == "put") {
      driver_.Put(Word(step, 1), TextWord(step, 2));
    } else if (verb == "erase") {
      driver_.Erase(Word(step, 1));
    } else if (verb == "click") {
      driver_.Click(Word(step, 1));
    } else if (verb == "press") {
      driver_.Press(Word(step, 1));
    } else if (verb == "key") {
      // Any word other than "Escape" sends Enter.
      driver_.Key(Word(step, 1), Word(step, 2) == "Escape" ? FormKey::Escape : FormKey::Enter);
    } else if (verb == "tab") {
      // Tab in the control before it in the tab order brings the focus.
      const auto order = FocusOrder();
      // Tabs from the control before the named one, wrapping to the last control; with order A, B,
      // C, "tab A" tabs in C.
      const auto into = std::ranges::find(order, Word(step, 1), &ControlLayout::name);
      if (into == order.end()) throw std::invalid_argument("no control takes the focus so");
      driver_.Tab((into == order.begin() ? order.back() : *(into - 1))->name);
    } else {
      return false;
    }
    return true;
  }

  void Do(const ScenarioStep& step) {
    const std::string verb = Word(step, 0);
    if (verb == "open") {
      // With no argument the window opens with empty text. The returned year feeds year-line.
      // Queued events and the snapshot of an earlier window are dropped.
      year_ = driver_.Open(step.words.size() > 1 ? TextWord(step, 1) : u"");
      atFirstLine_.clear();
      snapshot_.clear();
    } else if (verb == "slice") {
      driver_.SetSlice(std::chrono::milliseconds(std::stoi(Word(step, 1))));
    } else if (verb == "at-first-line") {
      // Drops the verb so the remainder is an action step that Act can run later.
      ScenarioStep event = step;
      event.words.erase(event.words.begin());
      atFirstLine_.push_back(std::move(event));
    } else if (verb == "each-keystroke") {
      const std::string control = Word(step, 1);
      std::u16string typed;
      // Types one unit at a time and checks every nested expectation after each, with "typed" as
      // the prefix so far; "ab" is checked with "a", then with "ab".
      for (const char16_t c : TextWord(step, 2)) {
        driver_.Type(control, std::u16string(1, c));
        typed += c;
        for (const ScenarioStep& expectation : step.each) Expect(expectation, typed);
      }
    } else if (verb == "expect") {
      Expect(step, u"");
    } else if (verb == "expect-at-first-line") {
      const std::string control = Word(step, 1);
      // The snapshot is filled only when the armed callback has run, so a missing entry means it
      // never fired.
      const auto seen = std::ranges::find(snapshot_, control, &Seen::control);
      if (seen == snapshot_.end()) {
        Fail(step, control + " was never seen at a first result line");
      } else if (const std::u16string want = Value(step, 3, u""); seen->text != want) {
        Fail(step, control + " was " + Shown(seen->text) + ", not " + Shown(want));
      }
    } else {
      // Arms the pending events before acting, so the callback is in place before the action can
      // reach the first line.
      if (!atFirstLine_.empty()) ArmFirstLine(step);
      if (!Act(step)) throw std::invalid_argument("no such step: " + verb);
    }
  }

  // The pending first-line events as one event of the window, which first notes the texts that
  // the scenario asks for afterwards.
  void ArmFirstLine(const ScenarioStep& trigger) {
    // Collects the controls named by every expect-at-first-line from the trigger to the scenario's
    // end. The address comparison works because the trigger is an element of scenario_.steps.
    std::vector<std::string> watched;
    bool after = false;
    for (const ScenarioStep& s : scenario_.steps) {
      after = after || &s == &trigger;
      if (after && !s.words.empty() && s.words[0].text == u"expect-at-first-line") {
        watched.push_back(Word(s, 1));
      }
    }
    // The queue is cleared after the move so that it is known to be empty for the next
    // at-first-line steps.
    std::vector<ScenarioStep> events = std::move(atFirstLine_);
    atFirstLine_.clear();
    snapshot_.clear();
    driver_.AtFirstLine([this, events = std::move(events), watched = std::move(watched)] {
      // The watched texts are snapshotted before the events act, so they show the state at the
      // first line.
      for (const std::string& control : watched)
        snapshot_.push_back({control, driver_.Text(control)});
      for (const ScenarioStep& event : events) {
        try {
          if (!Act(event)) Fail(event, "only a press, key or put can come at the first line");
        } catch (const std::exception& e) {
          Fail(event, e.what());
        }
      }
    });
  }

  // The value the words from `at` on stand for.
  std::u16string Value(const ScenarioStep& step, std::size_t at, std::u16string_view typed) {
    if (at >= step.words.size()) throw std::invalid_argument("a value is missing");
    const ScenarioWord& w = step.words[at];
    if (w.quoted) return w.text;
    if (w.text == u"typed") return std::u16string(typed);
    // The year line has a leading blank; year 42 gives u" 42".
    if (w.text == u"year-line") return u" " + Widen(std::to_string(year_));
    if (w.text == u"key-line") {
      // Recurses on the next word, so the phrase may itself be quoted or "typed".
      const std::u16string phrase = Value(step, at + 1, typed);
      const std::optional<std::string> key = DeriveKey(phrase);
      if (!key) throw std::invalid_argument("no key for an empty phrase");
      return Widen(*key) + u"\r\n";
    }
    if (w.text == u"results") return ResultLines(step.words, at + 1);
    if (w.text == u"first-result") {
      const std::u16string all = ResultLines(step.words, at + 1);
      return all.substr(0, all.find(u"\r\n") + 2);
    }
    if (w.text == u"found") {
      const std::u16string all = ResultLines(step.words, at + 1);
      // Word at+1+k follows ResultLines' order, so number(2) is YEAR; the newline count is the
      // number of result lines.
      const auto number = [&](std::size_t k) { return std::stoi(Word(step, at + 1 + k)); };
      return FoundText(static_cast<std::uint64_t>(std::count(all.begin(), all.end(), u'\n')),
                       number(2), number(3), number(4));
    }
    throw std::invalid_argument("no such value: " + Narrow(w.text));
  }

  void Expect(const ScenarioStep& step, std::u16string_view typed) {
    const std::string control = Word(step, 1);
    const std::string what = Word(step, 2);
    if (what == "=") {
      const std::u16string want = Value(step, 3, typed);
      // "key" is not a control: the driver's key bytes are compared with the bytes read from the
      // wanted text.
      if (control == "key") {
        if (driver_.KeyBytes() != ReadKeyBytes(want)) Fail(step, "the key is not " + Shown(want));
        return;
      }
      // "caption" reads the window caption instead of a control's text.
      const std::u16string got = control == "caption" ? driver_.Caption() : driver_.Text(control);
      if (got != want) Fail(step, control + " shows " + Shown(got) + ", not " + Shown(want));
    } else if (what == "enabled" || what == "disabled") {
      if (driver_.Enabled(control) != (what == "enabled")) Fail(step, control + " is not " + what);
    } else if (what == "focused") {
      if (!driver_.Focused(control)) Fail(step, control + " does not have the focus");
    } else if (what == "first-line-in-view") {
      if (!driver_.FirstLineInView(control)) Fail(step, control + " does not show its first line");
    } else if (what == "tooltip") {
      const std::u16string want = Value(step, 3, typed);
      if (driver_.Tooltip(control) != want) {
        Fail(step,
             control + "'s tip is " + Shown(driver_.Tooltip(control)) + ", not " + Shown(want));
      }
    } else if (what == "caret") {
      const std::size_t caret = driver_.Caret(control);
      if (caret != std::stoul(Word(step, 3))) {
        Fail(step, control + "'s caret stands at " + std::to_string(caret));
      }
    } else {
      throw std::invalid_argument("no such expectation: " + what);
    }
  }

  // One watched control and the text it showed when the first result line arrived.
  struct Seen {
    std::string control;
    std::u16string text;
  };

  const Scenario& scenario_;
  ScenarioDriver& driver_;
  // Stays 0 until an open step sets it.
  int year_ = 0;
  std::vector<ScenarioStep> atFirstLine_;
  std::vector<Seen> snapshot_;
  std::vector<std::string> failures_;
};

}  // namespace

std::vector<Scenario> ReadScenarios(std::string_view table) {
  std::vector<Scenario> scenarios;
  ScenarioStep* block = nullptr;  // an each-keystroke step taking its expectations
  int number = 0;
  for (std::size_t start = 0; start < table.size();) {
    // find gives npos when no newline is left, and min clamps it, so a last line without a newline
    // is still read; start then passes the end.
    const std::size_t end = std::min(table.find('\n', start), table.size());
    std::string_view line = table.substr(start, end - start);
    start = end + 1;
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::size_t first = line.find_first_not_of(' ');
    // Blank and '#' lines are skipped but still counted, so messages keep the table's line
    // numbers.
    if (first == std::string_view::npos || line[first] == '#') continue;
    std::vector<ScenarioWord> words = WordsOf(line, number);
    // words is not empty here, because the line has a non-blank character.
    const std::string verb = Narrow(words[0].text);
    if (verb == "scenario") {
      if (words.size() != 2) throw std::invalid_argument("a scenario needs one name");
      scenarios.push_back({Narrow(words[1].text), {}, {}});
      // The pointer is reset before a push into scenarios could move the step it points to.
      block = nullptr;
      continue;
    }
    if (scenarios.empty()) throw std::invalid_argument("a step before the first scenario");
    if (verb == "only") {
      for (std::size_t k = 1; k < words.size(); ++k) {
        // Several only-lines add up to one list.
        scenarios.back().only.push_back(Narrow(words[k].text));
      }
    } else if (verb == "end") {
      block = nullptr;
    } else if (block != nullptr) {
      // While a block is open, steps go into its each list and steps never grows, so the block
      // pointer stays valid.
      block->each.push_back({number, std::move(words), {}});
    } else {
      scenarios.back().steps.push_back({number, std::move(words), {}});
      if (verb == "each-keystroke") block = &scenarios.back().steps.back();
    }
  }
  return scenarios;
}

std::vector<Scenario> ScenariosFor(std::string_view binding) {
  std::vector<Scenario> kept;
  for (Scenario& s : ReadScenarios(kScenarioTable)) {
    // A scenario with no only-list runs for every binding. The table is parsed again on each call.
    if (s.only.empty() || std::ranges::find(s.only, binding) != s.only.end()) {
      kept.push_back(std::move(s));
    }
  }
  return kept;
}

std::vector<std::string> RunScenario(const Scenario& scenario, ScenarioDriver& driver) {
  // A fresh Runner per call, so no state carries over from one scenario to the next.
  return Runner(scenario, driver).Run();
}

}  // namespace zorvane
