#include "timecode/batch_search.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <memory>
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

// Hands `visit` the codes of the plan's minutes day by day: the day's first minute packed, and
// the codes of its minutes [first, end) that the plan holds.
template <class Visit>
void ForEachCode(const SearchPlan& plan, DayTriads& triads, Visit&& visit) {
  std::array<TriadCode, kMinutesPerDay> codes;
  ForEachDay(plan.first, plan.last, [&](const CivilMinute& day, int from, int to) {
    const TimeBytes bytes = PackMinute(day);
    triads.Find(bytes[2], bytes[3], codes.data());
    ForEachHourStretch(plan.hours, from, to,
                       [&](int first, int end) { visit(Packed(day), first, end, codes.data()); });
  });
}

// The minutes of one plan, grouped by triad and in time order within each: counted at once,
// listed when a query first needs them, which --count of one triad never does.
class PlanTable {
 public:
  PlanTable(const SearchPlan& plan, DayTriads& triads) : plan_(plan) {
    const auto& numbers = TriadNumbers();
    // Four counts a triad, taken in turn, so that a run of one triad does not wait on itself.
    std::array<std::array<std::uint32_t, kTriads>, 4> counts{};
    ForEachCode(plan, triads, [&](std::uint32_t, int first, int end, const TriadCode* codes) {
      int i = first;
      for (; i + 4 <= end; i += 4) {
        ++counts[0][numbers[codes[i]]];
        ++counts[1][numbers[codes[i + 1]]];
        ++counts[2][numbers[codes[i + 2]]];
        ++counts[3][numbers[codes[i + 3]]];
      }
      for (; i < end; ++i) ++counts[0][numbers[codes[i]]];
    });
    for (std::size_t n = 0; n < kTriads; ++n) {
      starts_[n + 1] = starts_[n] + counts[0][n] + counts[1][n] + counts[2][n] + counts[3][n];
    }
  }

  std::size_t Count(const Triad& triad) const {
    const auto n = static_cast<std::size_t>(TriadNumber(triad));
    return starts_[n + 1] - starts_[n];
  }

  std::span<const std::uint32_t> Of(const Triad& triad, DayTriads& triads) {
    if (!minutes_) List(triads);
    const auto n = static_cast<std::size_t>(TriadNumber(triad));
    return {minutes_.get() + starts_[n], starts_[n + 1] - starts_[n]};
  }

 private:
  // Works the codes out again, as that costs less than keeping them.
  void List(DayTriads& triads) {
    const auto& numbers = TriadNumbers();
    minutes_.reset(new std::uint32_t[starts_[kTriads]]);  // each one written below
    std::array<std::uint32_t, kTriads + 1> next = starts_;
    ForEachCode(plan_, triads, [&](std::uint32_t day, int first, int end, const TriadCode* codes) {
      for (int i = first; i < end; ++i) {
        minutes_[next[numbers[codes[i]]]++] = day | static_cast<std::uint32_t>(i);
      }
    });
  }

  SearchPlan plan_;
  std::array<std::uint32_t, kTriads + 1> starts_{};
  std::unique_ptr<std::uint32_t[]> minutes_;
};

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

  PlanTable& TableOf(int year) {
    const auto p = static_cast<std::size_t>(year - span_.first.year);
    std::optional<PlanTable>& table = tables_[patternOfPlan_[p]];
    if (!table) table.emplace(plans_[p], triads_);
    return *table;
  }

  std::span<const std::uint32_t> MinutesOf(int year, const Triad& triad) {
    return TableOf(year).Of(triad, triads_);
  }

  void OfPlan(const SearchPlan& plan, const Triad& triad,
              std::vector<CivilMinute>& minutes) override {
    for (const std::uint32_t packed : MinutesOf(plan.first.year, triad)) {
      minutes.push_back(Unpacked(plan.first.year, packed));
    }
  }

  void Between(const Triad& triad, std::int64_t first, std::int64_t last,
               std::vector<std::int64_t>& numbers) override {
    const CivilMinute from = MinuteOfNumber(first), to = MinuteOfNumber(last);
    for (int year = from.year; year <= to.year; ++year) {
      const std::span<const std::uint32_t> minutes = MinutesOf(year, triad);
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
      count += tables_->TableOf(plan.first.year).Count(sequence.first);
    }
    return count;
  }
  Search(sequence, [&](int, std::span<const CivilMinute> minutes) {
    count += minutes.size() / sequence.size();
  });
  return count;
}

}  // namespace zorvane
