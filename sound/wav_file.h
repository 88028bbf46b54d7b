// 16-bit PCM WAV files: the form in which rendered sounds are cached and handed to the mixer.
#pragma once

#include <filesystem>
#include <span>

#include "base/result.h"
#include "platform/atomic_file.h"
#include "sound/pcm_clip.h"

namespace bonbon::sound {

Bytes encodeWav(const PcmClip& clip);

// Accepts RIFF/WAVE with a PCM 16-bit "fmt " chunk of 1 or 2 channels and a "data" chunk;
// other chunks are skipped. Anything else is an error naming what is wrong.
Result<PcmClip> decodeWav(std::span<const std::uint8_t> bytes);

Status writeWav(const std::filesystem::path& path, const PcmClip& clip);
Result<PcmClip> readWav(const std::filesystem::path& path);

}  // namespace bonbon::sound
