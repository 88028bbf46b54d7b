/*
 * Supplies the two strings the sound cache compares: a key fixed at build time and a checksum
 * computed from bytes at run time.
 */
#include "sound/sound_key.h"

#include <fmt/format.h>

#include <cstdint>

#include "sound_code_hash.h"

namespace bonbon::sound {

std::string_view soundCodeKey() {
    return kSoundCodeHash;
}

std::string fnv1aHex(const void* data, std::size_t n) {
    std::uint64_t h = 14695981039346656037ULL;
    const auto* p = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        // XOR comes before the multiplication, which wraps modulo 2^64; swapping them would change
        // every stored hash.
        h ^= p[i];
        h *= 1099511628211ULL;
    }
    return fmt::format("{:016x}", h);
}

}  // namespace bonbon::sound
