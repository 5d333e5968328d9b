/*
 * Cross-fades two byte rows into a third with whichever kernel the processor has. The kernels are
 * a plain byte loop and, in x86-64 GCC-compatible builds, AVX2 and AVX-512BW kernels that take 32
 * or 64 bytes a step and pass the tail to the plain loop. CrossFadeRow picks its kernel once
 * through BestKernel; CrossFadeRowWith looks it up by the given unit on every call.
 */
#include "graphics/CrossFadeRow.h"

#include "graphics/ovFastAccess.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VECTOR_KERNELS 1
#endif

namespace {

using TKernel = void (*)(std::uint8_t*, const std::uint8_t*, const std::uint8_t*, std::size_t, std::uint8_t);

void PlainRow(std::uint8_t* __restrict target, const std::uint8_t* __restrict from, const std::uint8_t* __restrict to,
              std::size_t bytes, std::uint8_t weight)
{
    for (std::size_t i = 0; i < bytes; ++i)
        target[i] = BlendByWeight(from[i], to[i], weight);
}

#ifdef VECTOR_KERNELS
// from * w + to * (255 - w) splits into 2 * (from * a + to * b) + odd, with
// a = w / 2, b = 127 - a and odd the byte whose weight is odd (from when w is
// odd, else to). from * a + to * b is one multiply-add of the interleaved
// bytes by the pair (a, b), never above 255 * 127, so it cannot saturate.
// The rounded result (2S + odd + 127) >> 8 equals (S + (odd + 127) / 2) >> 7,
// and (odd + 127) / 2 is the rounding-up average of odd and 126.
struct TPairWeights
{
    // Pair's low byte a weights from and its high byte b weights to, matching the from, to order
    // of the interleaved bytes. For weight 200, a = 100 and b = 27, and the odd byte is to: 200 *
    // from + 55 * to = 2 * (100 * from + 27 * to) + to.
    explicit TPairWeights(std::uint8_t weight)
        : Pair(std::int16_t((weight >> 1) | ((127 - (weight >> 1)) << 8))), FromIsOdd((weight & 1) != 0)
    {
    }
    std::int16_t Pair;
    bool FromIsOdd;
};

__attribute__((target("avx512bw"))) inline __m512i FadeHalf512(__m512i pairs, __m512i weights, bool fromIsOdd)
{
    const __m512i sum = _mm512_maddubs_epi16(pairs, weights);
    // In each 16-bit pair the low byte is from and the high byte is to.
    const __m512i odd = fromIsOdd ? _mm512_and_si512(pairs, _mm512_set1_epi16(0xFF)) : _mm512_srli_epi16(pairs, 8);
    return _mm512_srli_epi16(_mm512_add_epi16(sum, _mm512_avg_epu16(odd, _mm512_set1_epi16(126))), 7);
}

__attribute__((target("avx512bw"))) void Avx512Row(std::uint8_t* target, const std::uint8_t* from,
                                                    const std::uint8_t* to, std::size_t bytes, std::uint8_t weight)
{
    const TPairWeights pair(weight);
    const __m512i weights = _mm512_set1_epi16(pair.Pair);
    std::size_t i = 0;
    // A 100-byte row takes one 64-byte step and leaves 36 bytes to PlainRow.
    for (; i + 64 <= bytes; i += 64) {
        const __m512i f = _mm512_loadu_si512(from + i), t = _mm512_loadu_si512(to + i);
        // The unpacks and the pack work within 128-bit lanes alike, so the bytes come back in order.
        const __m512i low = FadeHalf512(_mm512_unpacklo_epi8(f, t), weights, pair.FromIsOdd);
        const __m512i high = FadeHalf512(_mm512_unpackhi_epi8(f, t), weights, pair.FromIsOdd);
        // Each 16-bit result is at most 254, so the saturating pack loses nothing.
        _mm512_storeu_si512(target + i, _mm512_packus_epi16(low, high));
    }
    PlainRow(target + i, from + i, to + i, bytes - i, weight);
}

__attribute__((target("avx2"))) inline __m256i FadeHalf256(__m256i pairs, __m256i weights, bool fromIsOdd)
{
    const __m256i sum = _mm256_maddubs_epi16(pairs, weights);
    const __m256i odd = fromIsOdd ? _mm256_and_si256(pairs, _mm256_set1_epi16(0xFF)) : _mm256_srli_epi16(pairs, 8);
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_avg_epu16(odd, _mm256_set1_epi16(126))), 7);
}

__attribute__((target("avx2"))) void Avx2Row(std::uint8_t* target, const std::uint8_t* from, const std::uint8_t* to,
                                              std::size_t bytes, std::uint8_t weight)
{
    const TPairWeights pair(weight);
    const __m256i weights = _mm256_set1_epi16(pair.Pair);
    std::size_t i = 0;
    // A 100-byte row takes three 32-byte steps and leaves 4 bytes to PlainRow.
    for (; i + 32 <= bytes; i += 32) {
        const __m256i f = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + i));
        const __m256i low = FadeHalf256(_mm256_unpacklo_epi8(f, t), weights, pair.FromIsOdd);
        const __m256i high = FadeHalf256(_mm256_unpackhi_epi8(f, t), weights, pair.FromIsOdd);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), _mm256_packus_epi16(low, high));
    }
    PlainRow(target + i, from + i, to + i, bytes - i, weight);
}
#endif

TKernel KernelOf(TVectorUnit unit)
{
#ifdef VECTOR_KERNELS
    // No processor check happens here; BestKernel asks first.
    if (unit == TVectorUnit::Avx512)
        return Avx512Row;
    if (unit == TVectorUnit::Avx2)
        return Avx2Row;
#endif
    (void)unit;
    return PlainRow;
}

TKernel BestKernel()
{
    // AVX-512BW wins over AVX2 when both are present.
    for (const TVectorUnit unit : {TVectorUnit::Avx512, TVectorUnit::Avx2})
        if (HasVectorUnit(unit))
            return KernelOf(unit);
    return PlainRow;
}

} // namespace

bool HasVectorUnit(TVectorUnit unit)
{
#ifdef VECTOR_KERNELS
    // Answered at run time, so one build serves processors with and without these units.
    if (unit == TVectorUnit::Avx512)
        return __builtin_cpu_supports("avx512bw");
    if (unit == TVectorUnit::Avx2)
        return __builtin_cpu_supports("avx2");
#endif
    // Plain is always available; without vector kernels built in, the other units report false.
    return unit == TVectorUnit::Plain;
}

void CrossFadeRow(std::uint8_t* target, const std::uint8_t* from, const std::uint8_t* to, std::size_t bytes,
                  std::uint8_t weight)
{
    // Set on the first call only, which C++ keeps thread-safe, so later calls skip the feature
    // test.
    static const TKernel kernel = BestKernel();
    kernel(target, from, to, bytes, weight);
}

void CrossFadeRowWith(TVectorUnit unit, std::uint8_t* target, const std::uint8_t* from, const std::uint8_t* to,
                      std::size_t bytes, std::uint8_t weight)
{
    // The lookup runs on every call, so each unit's kernel can be run on the same rows.
    KernelOf(unit)(target, from, to, bytes, weight);
}
