// Writes each input to a file and runs both file readers on it, so that
// reading from disk (size checks, the one read, the reason lines) is
// fuzzed along with decoding and parsing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "loader_checks.h"

namespace {

// One file in a fresh temporary folder, rewritten for every input; the
// folder goes when the process ends normally. In memory (/dev/shm) where
// there is one: ext4 writes a file rewritten from empty back to disk when
// it is closed, which would cost more than the run itself.
class InputFile {
public:
    InputFile() {
        const std::filesystem::path inMemory = "/dev/shm";
        std::error_code error;
        const std::filesystem::path parent =
            std::filesystem::is_directory(inMemory, error) ? inMemory : std::filesystem::temp_directory_path();
        std::string pattern = (parent / "expcalc-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        dir_ = pattern;
        path_ = dir_ / "tarnrace.xml";
    }
    ~InputFile() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    const std::filesystem::path& Write(const std::uint8_t* Data, std::size_t Size) const {
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        if (file == nullptr) std::abort();
        if (Size != 0 && std::fwrite(Data, 1, Size, file) != Size) std::abort();
        if (std::fclose(file) != 0) std::abort();
        return path_;
    }

private:
    std::filesystem::path dir_;
    std::filesystem::path path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace expcalc;
    static const InputFile input;
    const std::filesystem::path& path = input.Write(data, size);
    fuzz::LoadAndCheck<RaceTable>([&](RaceTable& table) { LoadRaceFile(path, table); });
    fuzz::LoadAndCheck<ClassTable>([&](ClassTable& table) { LoadClassFile(path, table); });
    return 0;
}
