/*
 * Converts clips to and from WAV bytes in memory, with thin wrappers that add the file access.
 * Integers are assembled byte by byte, low byte first, so the result does not depend on the host's
 * byte order. The encoder always emits the same 44-byte layout, while the decoder walks the chunks
 * in whatever order they come, needing only the format before the data. The small get and tag
 * helpers do no bounds checks; decodeWav checks lengths before calling them.
 */
#include "sound/wav_file.h"

#include <fmt/format.h>

#include <cstring>
#include <optional>

namespace bonbon::sound {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::size_t kFmtChunkSize = 16;
// 12 bytes of RIFF/WAVE, 8 + 16 for the fmt chunk and 8 for the data chunk's tag and size.
constexpr std::size_t kHeaderSize = 44;

void put16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
    }
}

void putTag(Bytes& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

std::uint16_t get16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t get32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

bool tagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

Bytes encodeWav(const PcmClip& clip) {
    // The sample count covers all channels. A stereo clip of 50 frames has 100 samples, so 200
    // data bytes, a block align of 4 and a RIFF size of 236, which leaves out the first 8 bytes.
    auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    auto channels = static_cast<std::uint16_t>(clip.channels);
    auto blockAlign = static_cast<std::uint16_t>(channels * 2);
    Bytes out;
    out.reserve(kHeaderSize + dataBytes);
    putTag(out, "RIFF");
    put32(out, static_cast<std::uint32_t>(kHeaderSize - 8) + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, kFmtChunkSize);
    put16(out, kFormatPcm);
    put16(out, channels);
    put32(out, static_cast<std::uint32_t>(clip.sampleRate));
    put32(out, static_cast<std::uint32_t>(clip.sampleRate) * blockAlign);
    put16(out, blockAlign);
    put16(out, kBitsPerSample);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::int16_t s : clip.samples) {
        put16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}

Result<PcmClip> decodeWav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) {
        return Error{"not a RIFF/WAVE file"};
    }
    std::optional<PcmClip> format;
    std::size_t at = 12;
    // Fewer than 8 trailing bytes cannot hold a chunk header and are ignored. The RIFF size field
    // is not consulted; the span's length is the limit.
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = get32(bytes, at + 4);
        std::size_t body = at + 8;
        // The loop condition guarantees body <= bytes.size(), so the subtraction cannot wrap,
        // whereas body + size could where size_t is 32 bits.
        if (size > bytes.size() - body) {
            return Error{fmt::format("chunk at byte {} runs past the end of the file", at)};
        }
        if (tagIs(bytes, at, "fmt ")) {
            // The reads below reach body + 15, so 16 bytes are enough; a longer chunk is accepted
            // and its extra bytes are skipped.
            if (size < kFmtChunkSize) {
                return Error{"fmt chunk too short"};
            }
            std::uint16_t formatTag = get16(bytes, body);
            std::uint16_t channels = get16(bytes, body + 2);
            std::uint32_t rate = get32(bytes, body + 4);
            std::uint16_t bits = get16(bytes, body + 14);
            if (formatTag != kFormatPcm || bits != kBitsPerSample) {
                return Error{fmt::format("format {} with {} bits: only 16-bit PCM is read",
                                         formatTag, bits)};
            }
            if (channels < 1 || channels > 2) {
                return Error{fmt::format("{} channels: only mono or stereo is read", channels)};
            }
            if (rate == 0 || rate > 384000) {
                return Error{fmt::format("sample rate {} is not usable", rate)};
            }
            format = PcmClip{static_cast<int>(rate), channels, {}};
        } else if (tagIs(bytes, at, "data")) {
            if (!format) {
                return Error{"data chunk before the fmt chunk"};
            }
            std::size_t frameBytes = 2U * static_cast<std::size_t>(format->channels);
            // A stereo frame takes 4 bytes, so a size of 6 is refused. A size of 0 passes and
            // gives a clip without samples.
            if (size % frameBytes != 0) {
                return Error{"data chunk does not hold whole frames"};
            }
            format->samples.resize(size / 2);
            for (std::size_t i = 0; i < format->samples.size(); ++i) {
                // The cast restores the sign: 0xFFFE becomes -2.
                format->samples[i] = static_cast<std::int16_t>(get16(bytes, body + 2 * i));
            }
            // The first data chunk ends the parse, so later chunks are not looked at. Moving
            // avoids copying the samples.
            return std::move(*format);
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1U);
    }
    return Error{format ? "no data chunk" : "no fmt chunk"};
}

Status writeWav(const std::filesystem::path& path, const PcmClip& clip) {
    return writeFileAtomically(path, encodeWav(clip));
}

// Decoding errors gain the path here because decodeWav sees only bytes; a read error is passed on
// as it is.
Result<PcmClip> readWav(const std::filesystem::path& path) {
    auto bytes = readWholeFile(path);
    if (!bytes) {
        return Error{bytes.error()};
    }
    auto clip = decodeWav(bytes.value());
    if (!clip) {
        return Error{fmt::format("{}: {}", path.string(), clip.error())};
    }
    return clip;
}

}  // namespace bonbon::sound
