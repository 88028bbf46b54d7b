// Reading whole input files: what is refused, and the size limit checked before reading.
#include "base/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/temp_dir.h"

namespace bonbon {
namespace {

namespace fs = std::filesystem;

// Each case makes its input in a fresh folder, reads it and compares either the size of the text
// or the exact wording of the fault.
TEST(TextFile, ReadsAWholeFileUpToTheSizeLimit) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::uintmax_t size;  // of the text read
        std::string fault;    // empty: read
    };
    // The closing [1] takes 3 bytes, so the file has exactly the size asked for; bytes must be at
    // least 3.
    auto spaces = [](std::uintmax_t bytes) {
        return [bytes](const fs::path& f) {
            std::ofstream(f) << std::string(bytes - 3, ' ') << "[1]";
        };
    };
    // Sparse files, refused before they are read: their size costs no disk.
    auto sized = [](std::uintmax_t bytes) {
        // The file grows from 3 bytes by zeros. A fault that names the size and not a NUL byte
        // therefore shows that the size is checked before the content.
        return [bytes](const fs::path& f) {
            std::ofstream(f) << "[1]";
            fs::resize_file(f, bytes);
        };
    };
    const Case cases[] = {
        {"a level", [](const fs::path& f) { std::ofstream(f) << R"({"moveLimit": 20})"; }, 17, ""},
        {"empty", [](const fs::path& f) { std::ofstream{f}; }, 0, ""},
        {"at the limit", spaces(kMaxInputFileBytes), kMaxInputFileBytes, ""},
        {"one byte over", sized(kMaxInputFileBytes + 1), 0,
         "too large: 4194305 bytes, more than the 4 MiB an input file may have"},
        {"a 100 MB array", sized(100 * 1024 * 1024), 0,
         "too large: 104857600 bytes, more than the 4 MiB an input file may have"},
        {"a NUL and garbage after the JSON",
         [](const fs::path& f) {
             // The explicit length keeps what follows the NUL: 17 characters of JSON at offsets 0
             // to 16, the NUL at 17 and the bracket at 18.
             std::ofstream(f, std::ios::binary) << std::string("{\"moveLimit\": 20}\0[", 19);
         },
         0, "not a text file: a NUL byte at offset 17"},
        {"a folder", [](const fs::path& f) { fs::create_directories(f); }, 0, "not a regular file"},
        {"missing", [](const fs::path&) {}, 0, "missing file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path file = dir / "input.json";
        c.make(file);
        const auto text = readTextFile(file);
        // The size is compared only for cases that are read; the 0 of a refused case is a filler.
        if (c.fault.empty()) {
            ASSERT_TRUE(text.ok()) << text.error();
            EXPECT_EQ(text.value().size(), c.size);
        } else {
            ASSERT_FALSE(text.ok());
            EXPECT_EQ(text.error(), c.fault);
        }
    }
}

}  // namespace
}  // namespace bonbon
