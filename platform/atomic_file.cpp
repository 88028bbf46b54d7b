/*
 * Writes and reads files whole, reporting trouble as an Error that names a path. A write goes
 * through a uniquely named sibling, is closed and checked, and only then renamed onto the target;
 * a failed write or rename deletes the sibling and leaves the target as it was. A read takes the
 * size first and then expects exactly that many bytes.
 */
#include "platform/atomic_file.h"

#include <fmt/format.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <system_error>
#include <thread>

namespace bonbon {

namespace {

// A temporary name no other writer (thread or process) uses at the same moment.
std::filesystem::path temporaryBeside(const std::filesystem::path& path) {
    // The counter separates writes made by one thread, the thread hash those of different threads.
    static std::atomic<unsigned> counter{0};
    auto thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
    auto name = fmt::format("{}.tmp-{:x}-{}", path.filename().string(), thread, counter++);
    return path.parent_path() / name;
}

}  // namespace

Status writeFileAtomically(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::path tmp = temporaryBeside(path);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            return Error{fmt::format("{}: cannot be created", tmp.string())};
        }
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so a full disk shows in the stream state here,
        // before the rename.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(tmp, ignored);
            return Error{fmt::format("{}: write failed", tmp.string())};
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(tmp, ignored);
        return Error{fmt::format("{}: cannot be replaced: {}", path.string(), ec.message())};
    }
    return {};
}

Result<Bytes> readWholeFile(const std::filesystem::path& path) {
    // A folder opens as a stream on Linux and reports a nonsense size: refuse it first.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return Error{fmt::format("{}: no such file", path.string())};
    }
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        return Error{fmt::format("{}: cannot be opened", path.string())};
    }
    Bytes bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // Fewer bytes than the measured size sets the fail state, so a file that shrank meanwhile is
    // an error, not a zero-filled tail. An empty file gives empty Bytes.
    if (!in) {
        return Error{fmt::format("{}: cannot be read", path.string())};
    }
    return bytes;
}

}  // namespace bonbon
