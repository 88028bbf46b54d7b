/*
 * Reads a file whole and turns each reason for refusing it into a short message. The path is
 * checked first for kind and size, then the bytes are read in chunks under the same limit, and the
 * finished text is searched for NUL bytes.
 */
#include "base/text_file.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace bonbon {

namespace fs = std::filesystem;

std::string inputFileSizeFault(std::uintmax_t bytes) {
    // The limit itself passes: 4194304 bytes are accepted, 4194305 are not.
    if (bytes <= kMaxInputFileBytes) {
        return {};
    }
    return fmt::format("too large: {0} bytes, more than the {1} MiB an input file may have", bytes,
                       kMaxInputFileBytes / (1024 * 1024));
}

std::string inputTextFault(std::string_view text) {
    if (std::string fault = inputFileSizeFault(text.size()); !fault.empty()) {
        return fault;
    }
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        return fmt::format("not a text file: a NUL byte at offset {0}", nul);
    }
    return {};
}

Result<std::string> readTextFile(const fs::path& file) {
    std::error_code ec;
    const auto status = fs::status(file, ec);
    if (ec || !fs::exists(status)) {
        return Error{"missing file"};
    }
    if (!fs::is_regular_file(status)) {
        return Error{"not a regular file"};
    }
    // A failed size query is not an error here, since the read loop counts the bytes itself.
    if (const std::uintmax_t size = fs::file_size(file, ec); !ec) {
        if (std::string fault = inputFileSizeFault(size); !fault.empty()) {
            return Error{std::move(fault)};
        }
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Error{fmt::format("cannot be read: {}", std::strerror(errno))};
    }
    // Read up to one byte past the limit, for a file that grows while it is read.
    std::string text;
    char buffer[64 * 1024];
    // The last, partial chunk makes read fail yet still has bytes to keep: 100000 bytes arrive as
    // 65536, then 34464, and the next gcount of 0 ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxInputFileBytes) {
            return Error{inputFileSizeFault(text.size())};
        }
    }
    // Reaching the end sets only the eof and fail bits, so bad means a real read error.
    if (in.bad()) {
        return Error{"cannot be read: read error"};
    }
    if (std::string fault = inputTextFault(text); !fault.empty()) {
        return Error{std::move(fault)};
    }
    return text;
}

}  // namespace bonbon
