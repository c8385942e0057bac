#pragma once
// What the fuzz targets share: a scratch folder on a memory file system (a
// book rewrite syncs to disk, and a real disk would make every run wait for
// it) and a stop that libFuzzer reports as a crash with the broken rule.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace zorbly::fuzz {

namespace fs = std::filesystem;

[[noreturn]] inline void fail(const char *rule, const char *file, int line) {
    std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", file, line, rule);
    std::abort();
}

#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond))                                                                               \
            ::zorbly::fuzz::fail(#cond, __FILE__, __LINE__);                                       \
    } while (0)

// One folder per process, emptied by the caller between runs.
inline const fs::path &scratchRoot() {
    static const fs::path root = [] {
        std::error_code ec;
        fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path dir = base / ("zorbly-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(dir, ec);
        fs::create_directories(dir);
        // Removed when the run ends normally; a crash leaves it for a look.
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(scratchRoot(), ignored);
        });
        return dir;
    }();
    return root;
}

// A fresh, empty folder under the scratch root.
inline fs::path freshFolder(const std::string &name) {
    fs::path dir = scratchRoot() / name;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir;
}

inline void writeFile(const fs::path &path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    FUZZ_CHECK(out.good());
}

inline std::string readFile(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// FNV-1a: a cheap, stable way to derive choices from the input itself, so
// that a saved crash input replays the same choices.
inline std::uint64_t hashOf(std::string_view bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace zorbly::fuzz
