#include "graphics/CrossFadeRow.h"
#include "graphics/ovFastAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

const char* UnitName(TVectorUnit unit)
{
    return unit == TVectorUnit::Avx512 ? "512-bit" : unit == TVectorUnit::Avx2 ? "256-bit" : "plain";
}

} // namespace

// Every (from, to) byte pair at every weight goes through each kernel the
// processor has, cut into rows of every length up to beyond two of the widest
// vectors (short rows, whole vectors and a rest); each byte must equal
// BlendByWeight, and the byte after each row stays as it was.
TEST(CrossFadeRow, EqualsBlendByWeightForEveryBytePairWeightAndRowLength)
{
    constexpr std::size_t Pairs = 256 * 256;
    std::vector<std::uint8_t> from(Pairs), to(Pairs);
    for (std::size_t i = 0; i < Pairs; ++i)
        from[i] = std::uint8_t(i), to[i] = std::uint8_t(i >> 8);
    for (const TVectorUnit unit : {TVectorUnit::Plain, TVectorUnit::Avx2, TVectorUnit::Avx512}) {
        if (!HasVectorUnit(unit))
            continue;
        SCOPED_TRACE(UnitName(unit));
        std::vector<std::uint8_t> target(Pairs + 1);
        for (int weight = 0; weight < 256; ++weight) {
            std::size_t length = 1;
            for (std::size_t at = 0; at < Pairs; at += length, length = length % 160 + 1) {
                const std::size_t bytes = std::min(length, Pairs - at);
                target[at + bytes] = 0xA5;
                CrossFadeRowWith(unit, &target[at], &from[at], &to[at], bytes, std::uint8_t(weight));
                ASSERT_EQ(target[at + bytes], 0xA5) << "after a row of " << bytes << ", weight " << weight;
            }
            for (std::size_t i = 0; i < Pairs; ++i)
                ASSERT_EQ(target[i], BlendByWeight(from[i], to[i], std::uint8_t(weight)))
                    << "from " << int(from[i]) << " to " << int(to[i]) << " weight " << weight;
        }
    }
}
