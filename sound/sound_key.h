// What identifies the sound code: a key that changes whenever the synthesiser could render
// different samples, so a cache made by other code is rendered again.
//
// The key is the hash of the sound code itself: SHA-256 of every source file of sound/ (the
// instruments, the effects, the clip recipes, the written tunes, the sample rate), made by the
// build into a generated header.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bonbon::sound {

// 64 lower-case hex digits.
std::string_view soundCodeKey();

// FNV-1a 64 of the bytes, as 16 lower-case hex digits.
std::string fnv1aHex(const void* data, std::size_t n);

}  // namespace bonbon::sound
