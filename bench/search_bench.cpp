// Candidates per second of the reverse search over a whole leap year on every hash path, and of
// zorvane-cli's search over ranges of years, beside the plain loop that packs and hashes one
// minute at a time; and what zorvane-cli's lines cost in each format beside counting them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "timecode/calendar.h"
#include "timecode/internal/day_matcher.h"
#include "timecode/internal/hash_path.h"
#include "timecode/search.h"
#include "timecode/year_search.h"

namespace zorvane {
namespace {

constexpr HashKey kKey = {0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01};
constexpr int kYear = 2024;
constexpr std::int64_t kCandidates = 527040;
constexpr Triad kTriad = {'B', 'A', 'G'};

// Packs and hashes one minute at a time, as the program first did: the measure of the rest.
void StraightforwardSearch(int firstYear, int lastYear) {
  std::vector<std::string> lines;
  for (int year = firstYear; year <= lastYear; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        for (int hour = 0; hour < 24; ++hour) {
          for (int minute = 0; minute < 60; ++minute) {
            const CivilMinute m{year, month, day, hour, minute};
            if (ComputeTriad(PackMinute(m), kKey) == kTriad) {
              lines.emplace_back(FormatDateText(m).view());
            }
          }
        }
      }
    }
  }
  benchmark::DoNotOptimize(lines.data());
}

void StraightforwardLoop(benchmark::State& state) {
  for (auto _ : state) StraightforwardSearch(kYear, kYear);
  state.SetItemsProcessed(state.iterations() * kCandidates);
}
BENCHMARK(StraightforwardLoop)->Unit(benchmark::kMillisecond);

// Years 0-127, beside YearRange below and `zorvane-cli find --years 0-127`.
void StraightforwardYears(benchmark::State& state) {
  const int years = static_cast<int>(state.range(0));
  for (auto _ : state) StraightforwardSearch(0, years - 1);
  state.SetItemsProcessed(state.iterations() * (years * 525600LL + (years + 3) / 4 * 1440LL));
}
BENCHMARK(StraightforwardYears)
    ->ArgName("years")
    ->Arg(128)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

class CollectingDriver final : public SearchDriver {
 public:
  // Room for a year's lines from the start: what the driver keeps is not the search's work.
  explicit CollectingDriver(std::uint64_t allowance) : allowance_(allowance) {
    lines.reserve(2048);
  }
  Allowance BeforeCandidate() override { return Allowance::Candidates(allowance_); }
  void Matched(const CivilMinute& minute) override { lines.push_back(minute); }
  void MatchedMany(std::span<const CivilMinute> minutes) override {
    lines.insert(lines.end(), minutes.begin(), minutes.end());
  }
  std::vector<CivilMinute> lines;

 private:
  std::uint64_t allowance_;
};

// `allowance`: candidates between two calls of the driver; UINT64_MAX calls it once.
void Search(benchmark::State& state, HashPath path, std::uint64_t allowance) {
  if (!HashPathAvailable(path)) {
    state.SkipWithError("not on this processor");
    return;
  }
  const SearchPlan plan = MonthsOfYear(kTriad, kYear, 1, 12);
  for (auto _ : state) {
    CollectingDriver driver(allowance);
    RunSearch(plan, kKey, driver, {path});
    benchmark::DoNotOptimize(driver.lines.data());
  }
  state.SetItemsProcessed(state.iterations() * kCandidates);
}
BENCHMARK_CAPTURE(Search, Scalar, HashPath::Scalar, UINT64_MAX)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, Vector, HashPath::Vector, UINT64_MAX)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, Avx2, HashPath::Avx2, UINT64_MAX)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, Avx2Gfni, HashPath::Avx2Gfni, UINT64_MAX)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, Avx512, HashPath::Avx512, UINT64_MAX)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, Avx512Gfni, HashPath::Avx512Gfni, UINT64_MAX)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, BestDriverEveryCandidate, HashPath::Best, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, BestDriverEvery1024, HashPath::Best, 1024)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, Best, HashPath::Best, UINT64_MAX)->Unit(benchmark::kMillisecond);

// The day loop alone over the days of Search/Best's year, with everything it needs worked out
// ahead: two matchers, so that neither works its year byte's table out again.
class DayLoop {
 public:
  DayLoop() {
    for (DayMatcher& matcher : matchers_) matcher.SetTarget(TargetOf(kTriad));
    Run();
  }
  void Run() {
    for (int month = 1; month <= 12; ++month) {
      const TimeBytes bytes = PackMinute({kYear, month, 1, 0, 0});
      matchers_[month / 8].Find(bytes[2], bytes[3], DaysInMonth(kYear, month), run_);
    }
    benchmark::DoNotOptimize(run_.words.data());
  }

 private:
  DayMatcher matchers_[2] = {{kKey, HashPath::Best}, {kKey, HashPath::Best}};
  DayRun run_;
};

void Kernel(benchmark::State& state) {
  DayLoop loop;
  for (auto _ : state) loop.Run();
  state.SetItemsProcessed(state.iterations() * kCandidates);
}
BENCHMARK(Kernel)->Unit(benchmark::kMillisecond);

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// The kernel's share of Search/Best: the day loop alone beside the whole search, one after
// the other in each iteration, as the median of their ratios.
void KernelShare(benchmark::State& state) {
  DayLoop loop;
  const SearchPlan plan = MonthsOfYear(kTriad, kYear, 1, 12);
  std::vector<double> shares;
  double bestKernel = 1, bestWhole = 1;
  for (auto _ : state) {
    CollectingDriver driver(UINT64_MAX);
    const double kernel = Seconds([&] { loop.Run(); });
    const double whole = Seconds([&] { RunSearch(plan, kKey, driver); });
    shares.push_back(kernel / whole);
    bestKernel = std::min(bestKernel, kernel);
    bestWhole = std::min(bestWhole, whole);
  }
  state.counters["kernel_share"] = Median(shares);
  state.counters["kernel_share_best"] = bestKernel / bestWhole;
}
BENCHMARK(KernelShare)->Unit(benchmark::kMillisecond);

#if defined(__x86_64__) && defined(__GNUC__)
// Seconds per cycle of this core at this moment: additions that each wait for the one before,
// one a cycle on every x86-64.
double SecondsPerCycle() {
  double best = 1;
  for (int run = 0; run < 5; ++run) {
    best = std::min(best, Seconds([] {
                            long n = 2000;
                            __asm__ volatile("1:\n.rept 10\nadd $1, %%rax\n.endr\ndec %0\njnz 1b"
                                             : "+r"(n)::"rax");
                          }) / 20000);
  }
  return best;
}

// The Avx512Gfni kernel's loop (objdump -d of its object) does this per 64 lanes: 15 byte
// additions and xors, 11 affine rotations and maps, one bit shuffle and one compare into mask
// registers, 28 vector instructions; a Zen 4 core issues two 512-bit ones a cycle (four 256-bit
// pipes, the affine ones and the compares on two of them), so no schedule runs it in fewer than
// 14 cycles.
constexpr double kLimitCyclesPer64Lanes = 14;
constexpr double kStepsPerYear = 366.0 * kLanesPerDay / 64;

// Search/Best beside that limit, each search timed beside the core's clock of the moment.
void EngineOfLimit(benchmark::State& state) {
  if (ResolveHashPath(HashPath::Best) != HashPath::Avx512Gfni) {
    state.SkipWithError("the limit is counted for the Avx512Gfni path");
    return;
  }
  const SearchPlan plan = MonthsOfYear(kTriad, kYear, 1, 12);
  std::vector<double> cycles;
  double bestSearch = 1, bestCycle = 1;
  for (auto _ : state) {
    CollectingDriver driver(UINT64_MAX);
    const double search = Seconds([&] { RunSearch(plan, kKey, driver); });
    const double cycle = SecondsPerCycle();
    cycles.push_back(search / cycle / kStepsPerYear);
    bestSearch = std::min(bestSearch, search);
    bestCycle = std::min(bestCycle, cycle);
  }
  // The median, and the fastest search at the fastest clock: a busy machine's other work on
  // the same core slows some searches more than the additions that time the clock.
  state.counters["cycles_per_64_lanes"] = Median(cycles);
  state.counters["limit_cycles"] = kLimitCyclesPer64Lanes;
  state.counters["of_limit"] = kLimitCyclesPer64Lanes / Median(cycles);
  state.counters["of_limit_best"] = kLimitCyclesPer64Lanes * bestCycle * kStepsPerYear / bestSearch;
}
BENCHMARK(EngineOfLimit)->Unit(benchmark::kMillisecond);

// The same 28 instructions without the chains between them, as the core issues them when
// nothing waits: what the count above stands for, measured. Interleaved as in the kernel; each
// result register feeds only its own next use.
__attribute__((target("avx512bw,gfni,avx512bitalg"))) void RunKernelMix(long blocks) {
#define ZORVANE_GF(r) "vgf2p8affineqb $0, %%zmm0, %%zmm" #r ", %%zmm" #r "\n"
#define ZORVANE_ADD(r) "vpaddb %%zmm0, %%zmm" #r ", %%zmm" #r "\n"
  __asm__ volatile("vpxorq %%zmm0, %%zmm0, %%zmm0\n1:\n" ZORVANE_ADD(1) ZORVANE_GF(2) ZORVANE_ADD(3)
                       ZORVANE_GF(4) ZORVANE_ADD(5) ZORVANE_ADD(6) ZORVANE_GF(7) ZORVANE_ADD(8)
                           ZORVANE_GF(9) ZORVANE_ADD(10) ZORVANE_ADD(11) ZORVANE_GF(12)
                               ZORVANE_ADD(1) ZORVANE_GF(2) ZORVANE_ADD(3) ZORVANE_ADD(4)
                                   ZORVANE_GF(5) ZORVANE_ADD(6) ZORVANE_GF(7) ZORVANE_ADD(8)
                                       ZORVANE_ADD(9) ZORVANE_GF(10) ZORVANE_ADD(11)
                                           ZORVANE_GF(12) ZORVANE_ADD(1) ZORVANE_GF(2)
                   "vpshufbitqmb %%zmm0, %%zmm3, %%k1\n"
                   "vpcmpeqb %%zmm0, %%zmm4, %%k2%{%%k1%}\n"
                   "dec %0\njnz 1b"
                   : "+r"(blocks)
                   :
                   : "zmm0", "zmm1", "zmm2", "zmm3", "zmm4", "zmm5", "zmm6", "zmm7", "zmm8",
                     "zmm9", "zmm10", "zmm11", "zmm12", "k1", "k2");
#undef ZORVANE_GF
#undef ZORVANE_ADD
}

void KernelMix(benchmark::State& state) {
  if (!HashPathAvailable(HashPath::Avx512Gfni)) {
    state.SkipWithError("not on this processor");
    return;
  }
  constexpr long kBlocks = 4000;
  std::vector<double> cycles;
  for (auto _ : state) {
    cycles.push_back(Seconds([] { RunKernelMix(kBlocks); }) / SecondsPerCycle() / kBlocks);
  }
  state.counters["cycles_per_28"] = Median(cycles);
}
BENCHMARK(KernelMix);
#endif

// zorvane-cli's search over a range of years, counting the matches: range(0) years from year 0,
// on range(1) threads. Past 128 years the year patterns repeat and are not searched again.
void YearRange(benchmark::State& state) {
  std::vector<SearchPlan> plans;
  for (int year = 0; year < state.range(0); ++year)
    plans.push_back(MonthsOfYear(kTriad, year, 1, 12));
  std::int64_t candidates = 0;
  for (const SearchPlan& plan : plans) candidates += plan.first.year % 4 == 0 ? 527040 : 525600;
  for (auto _ : state) {
    std::size_t found = 0;
    SearchYears(plans, kKey,
                [&](const YearMatches& matches, std::string_view) { found += matches.size(); },
                {static_cast<unsigned>(state.range(1))});
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * candidates);
}
BENCHMARK(YearRange)
    ->ArgNames({"years", "threads"})
    ->Args({128, 1})
    ->Args({128, 2})
    ->Args({10000, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Output that costs nothing to write, as /dev/null: what is left is zorvane-cli's own work.
class Discarding final : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// `zorvane-cli find --key ... --years 0-9999 BAG` with each output beside --count: the lines
// of a format should cost no more than the search that finds them.
void FindYears(benchmark::State& state, std::vector<std::string> output) {
  std::vector<std::string> args = {"find", "--key", "3A5F00C29B17E4D8", "--years", "0-9999"};
  args.insert(args.end(), output.begin(), output.end());
  args.push_back("BAG");
  for (auto _ : state) {
    Discarding discarding;
    std::ostream out(&discarding);
    std::istringstream in;
    std::ostringstream err;
    CliContext context{in, out, err, CivilMinute{2026, 1, 1, 0, 0}};
    if (RunCli(args, context) != kExitPrinted) state.SkipWithError(err.str().c_str());
  }
}
BENCHMARK_CAPTURE(FindYears, Count, {"--count"})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(FindYears, Text, {})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(FindYears, Iso, {"--format", "iso"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(FindYears, Csv, {"--format", "csv"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(FindYears, Json, {"--format", "json"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace zorvane

// The report opens with the processor's paths, so that its figures can be read against them.
int main(int argc, char** argv) {
  std::string paths;
  for (const zorvane::HashPath path : zorvane::kEveryHashPath) {
    if (zorvane::HashPathAvailable(path)) paths += std::string(zorvane::HashPathName(path)) + " ";
  }
  benchmark::AddCustomContext("hash_paths", paths);
  benchmark::AddCustomContext(
      "best_path",
      std::string(zorvane::HashPathName(zorvane::ResolveHashPath(zorvane::HashPath::Best))));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
