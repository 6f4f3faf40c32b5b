// The AVX-512 paths, 64 minutes a step with compares into mask registers; built with
// -mavx512bw, plus -mgfni -mavx512bitalg for the GFNI one, which rotates with the affine
// instruction, tests the first two letters with one affine map and one compare and the third
// with one bit shuffle.
#include <immintrin.h>

#include "timecode/internal/day_lanes.h"

namespace zorvane {
namespace {

struct Avx512Lanes {
  typedef std::uint8_t Bytes __attribute__((vector_size(64)));
  static constexpr bool kKeepsAcrossDays = true;  // 32 vector registers

  template <int Left>
  static ZORVANE_LANE_INLINE Bytes RotateLeft(Bytes v) {
#ifdef ZORVANE_GFNI
    return BitCast<Bytes>(_mm512_gf2p8affine_epi64_epi8(
        BitCast<__m512i>(v), _mm512_set1_epi64(RotateLeftMatrix(Left)), 0));
#else
    return RotateByShifts<Left>(v);
#endif
  }
  static ZORVANE_LANE_INLINE std::uint64_t Equal(Bytes a, Bytes b) {
    return _mm512_cmpeq_epi8_mask(BitCast<__m512i>(a), BitCast<__m512i>(b));
  }
  static ZORVANE_LANE_INLINE std::uint64_t Bits(std::uint64_t hit) { return hit; }

#ifdef ZORVANE_GFNI
  struct Target {
    __m512i firstMap;
    __m512i firstImage;
    __m512i thirdSlots;

    explicit ZORVANE_LANE_INLINE Target(const MatchTarget& t)
        : firstMap(_mm512_set1_epi64(static_cast<long long>(t.firstMap))),
          firstImage(_mm512_set1_epi8(static_cast<char>(t.firstImage))),
          thirdSlots(_mm512_set1_epi64(static_cast<long long>(t.thirdSlots))) {}

    ZORVANE_LANE_INLINE std::uint64_t Hits(Bytes yRotated, Bytes x) const {
      const __mmask64 third = _mm512_bitshuffle_epi64_mask(thirdSlots, BitCast<__m512i>(yRotated));
      return _mm512_mask_cmpeq_epi8_mask(
          third, _mm512_gf2p8affine_epi64_epi8(BitCast<__m512i>(x), firstMap, 0), firstImage);
    }
  };
#else
  using Target = ComparedTarget<Avx512Lanes>;
#endif
};

}  // namespace

#ifdef ZORVANE_GFNI
const DayPath kAvx512GfniPath = LanesPath<Avx512Lanes>();
#else
const DayPath kAvx512Path = LanesPath<Avx512Lanes>();
#endif

}  // namespace zorvane
