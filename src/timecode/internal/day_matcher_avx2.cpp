// The AVX2 paths, 32 minutes a step; built with -mavx2, plus -mgfni for the GFNI one, which
// rotates with the affine instruction and tests the first two letters with one affine map and
// one compare.
#include <immintrin.h>

#include "timecode/internal/day_lanes.h"

namespace zorvane {
namespace {

struct Avx2Lanes {
  typedef std::uint8_t Bytes __attribute__((vector_size(32)));
  static constexpr bool kKeepsAcrossDays = false;  // 16 vector registers, all in use

  template <int Left>
  static ZORVANE_LANE_INLINE Bytes RotateLeft(Bytes v) {
#ifdef ZORVANE_GFNI
    return BitCast<Bytes>(_mm256_gf2p8affine_epi64_epi8(
        BitCast<__m256i>(v), _mm256_set1_epi64x(RotateLeftMatrix(Left)), 0));
#else
    return RotateByShifts<Left>(v);
#endif
  }
  static ZORVANE_LANE_INLINE auto Equal(Bytes a, Bytes b) { return a == b; }
  template <class Hit>
  static ZORVANE_LANE_INLINE std::uint32_t Bits(Hit hit) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(BitCast<__m256i>(hit)));
  }

#ifdef ZORVANE_GFNI
  struct Target : ComparedTarget<Avx2Lanes> {
    __m256i firstMap;
    Bytes firstImage;

    explicit ZORVANE_LANE_INLINE Target(const MatchTarget& t)
        : ComparedTarget(t),
          firstMap(_mm256_set1_epi64x(static_cast<long long>(t.firstMap))),
          firstImage(Splat<Bytes>(t.firstImage)) {}

    ZORVANE_LANE_INLINE std::uint32_t Hits(Bytes yRotated, Bytes x) const {
      const Bytes mapped =
          BitCast<Bytes>(_mm256_gf2p8affine_epi64_epi8(BitCast<__m256i>(x), firstMap, 0));
      return Bits((mapped == firstImage) & ThirdMatches(yRotated));
    }
  };
#else
  using Target = ComparedTarget<Avx2Lanes>;
#endif
};

}  // namespace

#ifdef ZORVANE_GFNI
const DayPath kAvx2GfniPath = LanesPath<Avx2Lanes>();
#else
const DayPath kAvx2Path = LanesPath<Avx2Lanes>();
#endif

}  // namespace zorvane
