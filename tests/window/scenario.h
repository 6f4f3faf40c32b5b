// The window's scenarios (tests/window/scenarios.txt) for the suites of the native windows: the
// table read into steps, and a runner that plays them through a binding's driver and says
// which expectations failed.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "form/form1.h"
#include "key/key_bytes.h"

namespace zorvane {

struct ScenarioWord {
  std::u16string text;
  bool quoted = false;
};

struct ScenarioStep {
  int line = 0;
  std::vector<ScenarioWord> words;
  std::vector<ScenarioStep> each;  // the expectations of each-keystroke
};

struct Scenario {
  std::string name;
  std::vector<std::string> only;  // the bindings it is kept to; empty for all
  std::vector<ScenarioStep> steps;
};

// The scenarios of `table`; throws std::invalid_argument for a line it cannot read.
std::vector<Scenario> ReadScenarios(std::string_view table);

// The scenarios of tests/window/scenarios.txt that `binding` ("qt", "win32") runs.
std::vector<Scenario> ScenariosFor(std::string_view binding);

// What a scenario does to a window and reads from it. Controls are named as in the layout
// table; texts are the form's, with CR LF between the lines of a multi-line field.
class ScenarioDriver {
 public:
  virtual ~ScenarioDriver() = default;

  // Opens a new window; returns the year it opened in.
  virtual int Open(std::u16string_view commandLine) = 0;
  virtual void Type(std::string_view control, std::u16string_view text) = 0;
  virtual void Put(std::string_view control, std::u16string_view text) = 0;
  virtual void Erase(std::string_view control) = 0;
  virtual void Click(std::string_view control) = 0;
  virtual void Press(std::string_view control) = 0;
  virtual void Key(std::string_view control, FormKey key) = 0;
  // Presses Tab in the control, which has the focus first.
  virtual void Tab(std::string_view control) = 0;
  virtual void SetSlice(std::chrono::milliseconds slice) = 0;
  // Runs `event` as an event of the window once the next search shows its first result line.
  virtual void AtFirstLine(std::function<void()> event) = 0;

  virtual std::u16string Text(std::string_view control) = 0;
  virtual std::u16string Caption() = 0;
  virtual bool Enabled(std::string_view control) = 0;
  virtual bool Focused(std::string_view control) = 0;
  virtual bool FirstLineInView(std::string_view control) = 0;
  virtual std::size_t Caret(std::string_view control) = 0;
  virtual std::u16string Tooltip(std::string_view control) = 0;
  virtual HashKey KeyBytes() = 0;
};

// Plays `scenario` through `driver`; one message for each expectation that failed.
std::vector<std::string> RunScenario(const Scenario& scenario, ScenarioDriver& driver);

}  // namespace zorvane
