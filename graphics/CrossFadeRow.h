#pragma once

#include <cstddef>
#include <cstdint>

// The cross-fade of two rows of bytes into a third: every byte becomes
// BlendByWeight(from, to, weight), exactly. The kernel is picked once for the
// running processor; all of them give the same bytes.
void CrossFadeRow(std::uint8_t* target, const std::uint8_t* from, const std::uint8_t* to, std::size_t bytes,
                  std::uint8_t weight);

// The kernels by vector unit, so each can be checked on a processor that has it.
enum class TVectorUnit { Plain, Avx2, Avx512 };
bool HasVectorUnit(TVectorUnit unit);
// The same as CrossFadeRow through the given unit's kernel, which the
// processor must have.
void CrossFadeRowWith(TVectorUnit unit, std::uint8_t* target, const std::uint8_t* from, const std::uint8_t* to,
                      std::size_t bytes, std::uint8_t weight);
