// What identifies the sound code: a key that changes whenever the synthesiser would render
// different samples, so a cache made by older code is rendered again.
//
// The key mixes kSoundVersion, the clip table, the written tunes and a short probe render of
// every instrument and effect, of a one-note-per-part song through the music mix and of a
// finished clip. The clip recipes are not probed: bump kSoundVersion when one changes.
#pragma once

#include <cstddef>
#include <string>

namespace bonbon::sound {

constexpr int kSoundVersion = 2;  // 2: tonal swap, music set under the effects

// 16 lower-case hex digits; computed once per run (about 40 ms).
std::string soundCodeKey();

// FNV-1a 64 of the bytes, as 16 lower-case hex digits.
std::string fnv1aHex(const void* data, std::size_t n);

}  // namespace bonbon::sound
