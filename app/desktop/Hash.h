#pragma once
// A 32-bit integer scramble for the front end's drawn patterns and per-object noise: every input
// bit moves about half the output bits, so neighbouring inputs give unrelated outputs.
#include <cstdint>

namespace desktop {

inline uint32_t Scramble(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352du;
    v ^= v >> 15;
    v *= 0x846ca68bu;
    v ^= v >> 16;
    return v;
}

}  // namespace desktop
