#include "timecode/batch_search.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "timecode/internal/combination_walk.h"
#include "timecode/internal/day_triads.h"
#include "timecode/internal/day_walk.h"
#include "timecode/triad_check.h"

namespace zorvane {
namespace {

constexpr int kConsonants = 18;
constexpr int kVowels = 6;
constexpr int kTriads = kConsonants * kVowels * kConsonants;

// A triad's place among all of them, by its letters' places among the distinct letters.
int TriadNumber(const Triad& triad) {
  const std::string_view consonants = LettersAllowed(TriadPlace::First);
  const std::string_view vowels = LettersAllowed(TriadPlace::Middle);
  const auto first = static_cast<int>(consonants.find(triad[0]));
  const auto middle = static_cast<int>(vowels.find(triad[1]));
  const auto last = static_cast<int>(consonants.find(triad[2]));
  return (first * kVowels + middle) * kConsonants + last;
}

// The triad number of each code.
const std::array<std::uint16_t, kTriadCodes>& TriadNumbers() {
  static const auto numbers = [] {
    std::array<std::uint16_t, kTriadCodes> n{};
    for (int code = 0; code < kTriadCodes; ++code) {
      n[code] = static_cast<std::uint16_t>(TriadNumber(TriadOfCode(static_cast<TriadCode>(code))));
    }
    return n;
  }();
  return numbers;
}

// A minute within its year, ordered as the minutes are: month, day, minute of the day.
std::uint32_t Packed(const CivilMinute& m) {
  return static_cast<std::uint32_t>(m.month) << 24 | static_cast<std::uint32_t>(m.day) << 16 |
         static_cast<std::uint32_t>(m.hour * 60 + m.minute);
}

CivilMinute Unpacked(int year, std::uint32_t packed) {
  const auto minuteOfDay = static_cast<int>(packed & 0xFFFF);
  return {year, static_cast<int>(packed >> 24), static_cast<int>(packed >> 16 & 0xFF),
          minuteOfDay / 60, minuteOfDay % 60};
}

// The minutes of one plan, grouped by triad and in time order within each.
struct PlanTable {
  std::array<std::uint32_t, kTriads + 1> starts{};
  std::vector<std::uint32_t> minutes;

  std::span<const std::uint32_t> Of(const Triad& triad) const {
    const auto n = static_cast<std::size_t>(TriadNumber(triad));
    return std::span(minutes).subspan(starts[n], starts[n + 1] - starts[n]);
  }
};

PlanTable MakeTable(const SearchPlan& plan, DayTriads& triads) {
  const auto& numbers = TriadNumbers();
  std::vector<std::uint32_t> inOrder;  // the plan's minutes
  std::vector<std::uint16_t> triadOf;  // the triad number of each
  inOrder.reserve(366 * kMinutesPerDay);
  triadOf.reserve(366 * kMinutesPerDay);
  PlanTable table;
  std::array<TriadCode, kMinutesPerDay> codes;
  ForEachDay(plan.first, plan.last, [&](const CivilMinute& day, int from, int to) {
    const TimeBytes bytes = PackMinute(day);
    triads.Find(bytes[2], bytes[3], codes.data());
    const std::uint32_t start = Packed(day);
    ForEachHourStretch(plan.hours, from, to, [&](int first, int end) {
      for (int i = first; i < end; ++i) {
        const std::uint16_t n = numbers[codes[i]];
        inOrder.push_back(start | static_cast<std::uint32_t>(i));
        triadOf.push_back(n);
        ++table.starts[n + 1u];
      }
    });
  });
  for (std::size_t n = 0; n < kTriads; ++n) table.starts[n + 1] += table.starts[n];
  table.minutes.resize(inOrder.size());
  std::array<std::uint32_t, kTriads + 1> next = table.starts;
  for (std::size_t i = 0; i < inOrder.size(); ++i) table.minutes[next[triadOf[i]]++] = inOrder[i];
  return table;
}

}  // namespace

class BatchSearch::Tables final : public TriadMinutes {
 public:
  Tables(const SearchSpan& span, const HashKey& key)
      : span_(span), triads_(key), plans_(YearPlans(span, Triad{})) {
    std::map<YearPattern, std::size_t> known;
    for (const SearchPlan& plan : plans_) {
      patternOfPlan_.push_back(known.try_emplace(PatternOf(plan), known.size()).first->second);
    }
    tables_.resize(known.size());
  }

  const SearchSpan& span() const { return span_; }
  const std::vector<SearchPlan>& plans() const { return plans_; }

  const PlanTable& TableOf(int year) {
    const auto p = static_cast<std::size_t>(year - span_.first.year);
    std::optional<PlanTable>& table = tables_[patternOfPlan_[p]];
    if (!table) table = MakeTable(plans_[p], triads_);
    return *table;
  }

  void OfPlan(const SearchPlan& plan, const Triad& triad,
              std::vector<CivilMinute>& minutes) override {
    for (const std::uint32_t packed : TableOf(plan.first.year).Of(triad)) {
      minutes.push_back(Unpacked(plan.first.year, packed));
    }
  }

  void Between(const Triad& triad, std::int64_t first, std::int64_t last,
               std::vector<std::int64_t>& numbers) override {
    const CivilMinute from = MinuteOfNumber(first), to = MinuteOfNumber(last);
    for (int year = from.year; year <= to.year; ++year) {
      const std::span<const std::uint32_t> minutes = TableOf(year).Of(triad);
      const std::uint32_t lowest = year == from.year ? Packed(from) : 0;
      const std::uint32_t highest =
          year == to.year ? Packed(to) : std::numeric_limits<std::uint32_t>::max();
      const auto begin = std::lower_bound(minutes.begin(), minutes.end(), lowest);
      const auto end = std::upper_bound(begin, minutes.end(), highest);
      for (auto m = begin; m != end; ++m) numbers.push_back(MinuteNumber(Unpacked(year, *m)));
    }
  }

 private:
  SearchSpan span_;
  DayTriads triads_;
  std::vector<SearchPlan> plans_;
  std::vector<std::size_t> patternOfPlan_;
  std::vector<std::optional<PlanTable>> tables_;  // by pattern, made when first needed
};

BatchSearch::BatchSearch(const SearchSpan& span, const HashKey& key)
    : tables_(std::make_unique<Tables>(span, key)) {}

BatchSearch::~BatchSearch() = default;

void BatchSearch::Search(const Sequence& sequence, const CombinationsFound& found) {
  WalkCombinations(tables_->span(), tables_->plans(), sequence, *tables_, found);
}

std::uint64_t BatchSearch::Count(const Sequence& sequence) {
  std::uint64_t count = 0;
  if (sequence.next.empty() && !tables_->span().weekdays) {
    for (const SearchPlan& plan : tables_->plans()) {
      count += tables_->TableOf(plan.first.year).Of(sequence.first).size();
    }
    return count;
  }
  Search(sequence, [&](int, std::span<const CivilMinute> minutes) {
    count += minutes.size() / sequence.size();
  });
  return count;
}

}  // namespace zorvane
