// The ways the search can compute the triads of a day. Every path finds the same minutes; the
// choice is for tests and measurements, and Best suits everything else.
#pragma once

namespace zorvane {

// What each path needs of the processor: Scalar nothing; Vector the baseline vector unit (SSE2
// on x86-64, 16 minutes a step); Avx2 AVX2 (32 minutes a step); Avx2Gfni AVX2 and GFNI, whose
// affine instruction rotates every byte in one step; Avx512 AVX-512BW (64 minutes a step,
// compares into mask registers); Avx512Gfni AVX-512BW, GFNI and BITALG, whose bit shuffle
// tests the third letter in one step. The x86 paths beyond the baseline are chosen at run
// time, so one build runs everywhere; a path this processor lacks falls back to Scalar.
enum class HashPath {
  Scalar,
  Vector,
  Avx2,
  Avx2Gfni,
  Avx512,
  Avx512Gfni,
  Best,  // the fastest path this processor has
};

}  // namespace zorvane
