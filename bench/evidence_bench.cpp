// What more evidence costs, each beside its measure in the same run: a two-triad sequence over
// years 0-9999 beside one triad; 10,000 one-triad queries of a batch over a year beside one
// such query; and the codes of a span, in minutes a second to output that costs nothing.
// zorvane-cli runs in-process, as bench/evidence_bench.sh times it as whole processes.
#include <benchmark/benchmark.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "timecode/batch_search.h"
#include "timecode/sequence.h"

namespace zorvane {
namespace {

const std::string kKey = "3A5F00C29B17E4D8";

// Output that costs nothing to write, as /dev/null.
class Discarding final : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

void Run(benchmark::State& state, const std::vector<std::string>& args, const std::string& input) {
  for (auto _ : state) {
    Discarding discarding;
    std::ostream out(&discarding);
    std::istringstream in(input);
    std::ostringstream err;
    CliContext context{in, out, err, CivilMinute{2026, 1, 1, 0, 0}};
    if (RunCli(args, context) == 2) state.SkipWithError(err.str().c_str());
  }
}

// find over years 0-9999: BAG alone, and BAG then TOK seven minutes after, both counted and
// both in text. The sequence searches BAG's 128 years of the pattern and checks each match.
void Years(benchmark::State& state, std::vector<std::string> query,
           std::vector<std::string> output) {
  std::vector<std::string> args = {"find", "--key", kKey, "--years", "0-9999"};
  args.insert(args.end(), output.begin(), output.end());
  args.insert(args.end(), query.begin(), query.end());
  Run(state, args, "");
}
BENCHMARK_CAPTURE(Years, OneTriadCount, {"BAG"}, {"--count"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Years, TwoTriadsCount, {"BAG", "+7", "TOK"}, {"--count"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Years, OneTriadText, {"BAG"}, {})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Years, TwoTriadsText, {"BAG", "+7", "TOK"}, {})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Years, TwoTriadsGapRangeCount, {"BAG", "+1..60", "TOK"}, {"--count"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// `queries` one-triad queries over 2026 with --count, every triad in turn: as one find, or as a
// batch on standard input.
void Queries(benchmark::State& state) {
  const auto queries = static_cast<int>(state.range(0));
  std::string batch, triad = "BAG";
  const std::string_view consonants = "BCDFGHJKLMNPRTVWXZ", vowels = "AEIOUY";
  for (int i = 0; i < queries; ++i) {
    const int n = i % (18 * 6 * 18);
    triad = {consonants[n / 108], vowels[n / 18 % 6], consonants[n % 18]};
    batch += triad + "\n";
  }
  std::vector<std::string> args = {"find", "--key", kKey, "--year", "2026", "--count"};
  if (queries == 1) {
    args.push_back("BAG");
  } else {
    args.insert(args.end(), {"--batch", "-"});
  }
  Run(state, args, queries == 1 ? "" : batch);
  state.counters["queries"] = queries;
}
BENCHMARK(Queries)
    ->ArgName("queries")
    ->Arg(1)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// code's span of a whole year in each format; items are minutes.
void CodeSpan(benchmark::State& state, const char* format) {
  Run(state,
      {"code", "--key", kKey, "--from", "2026-01-01", "--to", "2026-12-31", "--format", format},
      "");
  state.SetItemsProcessed(state.iterations() * 525600);
}
BENCHMARK_CAPTURE(CodeSpan, Iso, "iso")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(CodeSpan, Text, "text")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(CodeSpan, Json, "json")->Unit(benchmark::kMillisecond)->UseRealTime();

// The core alone: a batch's tables of a year, made once, and a query read from them.
void BatchTables(benchmark::State& state) {
  const HashKey key = {0xD8, 0xE4, 0x17, 0x9B, 0xC2, 0x00, 0x5F, 0x3A};
  for (auto _ : state) {
    BatchSearch batch(YearsSpan(2026, 2026, 1, 12), key);
    benchmark::DoNotOptimize(batch.Count({{'B', 'A', 'G'}, {}}));
  }
  state.SetItemsProcessed(state.iterations() * 525600);
}
BENCHMARK(BatchTables)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorvane

BENCHMARK_MAIN();
