// A whole-year search in the window, from the click on Search to the last line shown, with the
// event loop entered once per time slice beside the literal pass at every candidate; and long
// pastes into the key fields, timed until the window has answered, with a keystroke after them.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "window/qt/qt_window.h"

namespace {

// range(0): the time slice in milliseconds; 0 processes events at every candidate.
void WholeYearSearch(benchmark::State& state) {
  zorvane::QtWindow form(QStringLiteral("benchmark pass phrase"), 2024);
  form.form().SetEventSlice(std::chrono::milliseconds(state.range(0)));
  form.show();
  QApplication::processEvents();
  form.findChild<QLineEdit*>(QStringLiteral("Triad"))->setText(QStringLiteral("BAG"));
  auto* go = form.findChild<QPushButton*>(QStringLiteral("GO"));
  auto* results = form.findChild<QPlainTextEdit*>(QStringLiteral("Results"));
  for (auto _ : state) {
    go->click();
    results->repaint();
  }
  state.counters["lines"] = static_cast<double>(results->blockCount() - 1);
  state.SetItemsProcessed(state.iterations() * 527040);
}
BENCHMARK(WholeYearSearch)
    ->ArgName("slice_ms")
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Sends a key to `field` as a keyboard would, and returns the milliseconds until the window has
// handled it and every event it gave rise to, and drawn the field.
double TimeKey(QWidget* field, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  const auto start = std::chrono::steady_clock::now();
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(field, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(field, &release);
  QApplication::processEvents();
  field->repaint();
  return MillisecondsSince(start);
}

// range(0): the key field, 0 the pass phrase and 1 the hex key; range(1): the pasted text in
// MiB (of UTF-16 characters). The time is the paste's, until the window answers; "keystroke_ms"
// is a character typed after it, "max_rss_MiB" the process's peak memory so far.
void KeyFieldPaste(benchmark::State& state) {
  zorvane::QtWindow form(QStringLiteral("benchmark pass phrase"), 2024);
  form.show();
  QApplication::processEvents();
  auto* field = form.findChild<QWidget*>(state.range(0) == 0 ? QStringLiteral("PassPhrase")
                                                             : QStringLiteral("HexCode"));
  const QString text(static_cast<qsizetype>(state.range(1)) << 20, QLatin1Char('7'));
  double keystroke = 0;
  for (auto _ : state) {
    QApplication::clipboard()->setText(text);
    field->setFocus();
    state.SetIterationTime(TimeKey(field, Qt::Key_V, Qt::ControlModifier, QString()) / 1000);
    keystroke += TimeKey(field, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["keystroke_ms"] = keystroke / static_cast<double>(state.iterations());
  state.counters["max_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(KeyFieldPaste)
    ->ArgNames({"field", "MiB"})
    ->ArgsProduct({{0, 1}, {1, 10}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
