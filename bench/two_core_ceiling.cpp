// What two cores give a process of a few milliseconds on this machine: a fixed count of
// multiply-adds, about as long on one core as zorvane-cli's search of 128 year patterns, done on
// one thread or split evenly between two. It reads nothing and writes nothing, so its ratio of
// one core to two is the most any program of that length can have here; process_bench.sh shows
// zorvane-cli's own ratio beside it.
//
//   zorvane_two_core_ceiling THREADS
#include <cstdint>
#include <cstdlib>
#include <thread>

namespace {

constexpr std::uint64_t kMultiplyAdds = 5'000'000;

volatile std::uint64_t sink;

// A chain of multiply-adds, each waiting for the one before, that no compiler can shorten.
void Work(std::uint64_t count) {
  std::uint64_t x = 1;
  for (std::uint64_t i = 0; i < count; ++i) x = x * 6364136223846793005u + 1442695040888963407u;
  sink = x;
}

}  // namespace

int main(int argc, char** argv) {
  const int threads = argc == 2 ? std::atoi(argv[1]) : 0;
  if (threads != 1 && threads != 2) return 2;
  if (threads == 1) {
    Work(kMultiplyAdds);
    return 0;
  }
  std::thread helper([] { Work(kMultiplyAdds / 2); });
  Work(kMultiplyAdds / 2);
  helper.join();
  return 0;
}
