// Field texts, a key and triad edits made during the run: the search never faults, stops
// where asked, and reports only minutes of the calendar whose triad is the one compared with.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "cli/triad_case.h"
#include "form/search_fields.h"
#include "fuzz_input.h"
#include "timecode/calendar.h"
#include "timecode/internal/hash_path.h"
#include "timecode/search.h"

namespace {

using namespace zorvane;

// Takes triad edits from the fuzzer at each call and stops after a bounded number of
// candidates, so that every input runs briefly. An edit may give the text already in force.
class FuzzDriver final : public SearchDriver {
 public:
  FuzzDriver(std::u16string triad, std::u16string edits, const HashKey& key)
      : edits_(std::move(edits)), key_(key), triad_(std::move(triad)) {}

  Allowance BeforeCandidate() override {
    if (++calls_ > 40) return Allowance::Stop();
    if (!edits_.empty()) {
      const std::size_t length = std::min<std::size_t>(edits_[0] % 5, edits_.size() - 1);
      triad_ = UpperCaseTriadText(edits_.substr(1, length));
      edited_ = true;
      const auto allowance = static_cast<std::uint64_t>(edits_[0]) * 7 + 1;
      edits_.erase(0, length + 1);
      return Allowance::Candidates(allowance);
    }
    return Allowance::Candidates(500);
  }
  std::optional<std::u16string_view> TriadTextIfChanged() override {
    if (!std::exchange(edited_, false)) return std::nullopt;
    return triad_;
  }
  void Matched(const CivilMinute& minute) override {
    const auto target = ParseTriad(triad_);
    if (!target || !IsCalendarMinute(minute)) std::abort();
    if (ComputeTriad(PackMinute(minute), key_) != *target) std::abort();
  }

 private:
  std::u16string edits_;
  HashKey key_;
  std::u16string triad_;
  bool edited_ = false;
  int calls_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  HashKey key;
  for (std::size_t i = 0; i < 8; ++i) key[i] = data[i];
  // Five texts separated by U+0000: triad, year, first month, last month, triad edits.
  const std::u16string all = Utf16Of(data + 8, size - 8);
  std::u16string parts[5];
  std::size_t part = 0;
  for (const char16_t c : all) {
    if (c == 0 && part < 4) {
      ++part;
    } else {
      parts[part].push_back(c);
    }
  }
  const std::u16string triad = UpperCaseTriadText(parts[0]);
  const auto planned = PlanSearch(triad, parts[1], parts[2], parts[3]);
  const auto* search = std::get_if<FieldSearch>(&planned);
  if (search == nullptr) return 0;
  FuzzDriver driver(triad, parts[4], key);
  const auto path = static_cast<HashPath>(key[0] % std::size(kEveryHashPath));
  RunSearch(search->plan, key, driver, {path});
  return 0;
}
