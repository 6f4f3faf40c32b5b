#include "timecode/internal/combination_walk.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

namespace zorvane {
namespace {

// A pattern's combinations as worked out for the first year that has it.
struct Worked {
  int year;
  std::vector<CivilMinute> minutes;  // a sequence's length of minutes per combination
};

// Each partial combination (`length` minute numbers each) followed by each minute of `step`
// after its last one, up to `lastNumber`.
std::vector<std::int64_t> Extend(const std::vector<std::int64_t>& partials, std::size_t length,
                                 const SequenceStep& step, std::int64_t lastNumber,
                                 TriadMinutes& minutes) {
  std::vector<std::int64_t> extended;
  const std::size_t count = partials.size() / length;
  if (count == 0) return extended;
  std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
  std::int64_t highest = std::numeric_limits<std::int64_t>::min();
  for (std::size_t i = 0; i < count; ++i) {
    lowest = std::min(lowest, partials[i * length + length - 1]);
    highest = std::max(highest, partials[i * length + length - 1]);
  }
  const std::int64_t unionFirst = lowest + step.gap.least;
  const std::int64_t unionLast = std::min(highest + step.gap.most, lastNumber);
  if (unionFirst > unionLast) return extended;
  // Windows apart cost their width each; where they overlap, one pass over them all costs less.
  const auto width = static_cast<std::int64_t>(step.gap.most - step.gap.least + 1);
  const bool together = static_cast<std::int64_t>(count) * width > unionLast - unionFirst + 1;
  std::vector<std::int64_t> all, own;
  if (together) minutes.Between(step.triad, unionFirst, unionLast, all);
  for (std::size_t i = 0; i < count; ++i) {
    const auto partial = partials.begin() + static_cast<std::ptrdiff_t>(i * length);
    const std::int64_t first = partial[length - 1] + step.gap.least;
    const std::int64_t last = std::min(partial[length - 1] + step.gap.most, lastNumber);
    if (first > last) continue;
    auto from = own.cbegin(), to = own.cbegin();
    if (together) {
      from = std::lower_bound(all.cbegin(), all.cend(), first);
      to = std::upper_bound(from, all.cend(), last);
    } else {
      own.clear();
      minutes.Between(step.triad, first, last, own);
      from = own.cbegin();
      to = own.cend();
    }
    for (; from != to; ++from) {
      extended.insert(extended.end(), partial, partial + static_cast<std::ptrdiff_t>(length));
      extended.push_back(*from);
    }
  }
  return extended;
}

Worked Work(const SearchSpan& span, const SearchPlan& plan, const Sequence& sequence,
            TriadMinutes& minutes) {
  Worked worked{plan.first.year, {}};
  minutes.OfPlan(plan, sequence.first, worked.minutes);
  if (sequence.next.empty()) return worked;
  std::vector<std::int64_t> partials;
  for (const CivilMinute& m : worked.minutes) partials.push_back(MinuteNumber(m));
  // A later minute past the span's end in this year is past it in every year that shares it.
  const std::int64_t lastNumber = MinuteNumber(span.last);
  std::size_t length = 1;
  for (const SequenceStep& step : sequence.next) {
    partials = Extend(partials, length++, step, lastNumber, minutes);
  }
  worked.minutes.clear();
  for (const std::int64_t number : partials) worked.minutes.push_back(MinuteOfNumber(number));
  return worked;
}

}  // namespace

YearPattern PatternOf(const SearchPlan& plan) {
  const CivilMinute& f = plan.first;
  const CivilMinute& l = plan.last;
  return {f.year % kYearsPerPattern,
          f.month,
          f.day,
          f.hour,
          f.minute,
          l.month,
          l.day,
          l.hour,
          l.minute};
}

void WalkCombinations(const SearchSpan& span, const std::vector<SearchPlan>& plans,
                      const Sequence& sequence, TriadMinutes& minutes,
                      const CombinationsFound& found) {
  // Each plan's pattern, and the last plan that has it, after which its work is let go.
  std::map<YearPattern, std::size_t> known;
  std::vector<std::size_t> patternOfPlan, lastUse;
  for (std::size_t p = 0; p < plans.size(); ++p) {
    const auto [at, added] = known.try_emplace(PatternOf(plans[p]), lastUse.size());
    if (added) lastUse.push_back(p);
    lastUse[at->second] = p;
    patternOfPlan.push_back(at->second);
  }
  std::vector<std::optional<Worked>> work(lastUse.size());
  const std::size_t length = sequence.size();
  std::vector<CivilMinute> dated;
  for (std::size_t p = 0; p < plans.size(); ++p) {
    std::optional<Worked>& worked = work[patternOfPlan[p]];
    if (!worked) worked = Work(span, plans[p], sequence, minutes);
    const int year = plans[p].first.year;
    const int shift = year - worked->year;
    if (shift == 0 && !span.weekdays) {
      found(year, worked->minutes);
    } else {
      dated.clear();
      for (std::size_t c = 0; c < worked->minutes.size(); c += length) {
        const std::size_t start = dated.size();
        bool kept = true;
        for (std::size_t i = c; i < c + length && kept; ++i) {
          CivilMinute m = worked->minutes[i];
          m.year += shift;
          kept = OnWeekdays(span.weekdays, m);
          dated.push_back(m);
        }
        if (!kept || span.last < dated.back()) dated.resize(start);
      }
      found(year, dated);
    }
    if (lastUse[patternOfPlan[p]] == p) worked.reset();
  }
}

}  // namespace zorvane
