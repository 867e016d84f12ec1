// Writes each input as both data files of a folder and loads the folder as
// the program does, so that reading from disk (size checks, the one read,
// the reason lines) is fuzzed along with decoding and parsing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/data_folder.h"
#include "loader_checks.h"

namespace {

// The data files of a fresh temporary folder, rewritten for every input; the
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
    }
    ~InputFile() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // Both files hold the input; the class file is parsed only when the race
    // file loads (loader_fuzzer covers both parsers over memory).
    const std::filesystem::path& Write(const std::uint8_t* Data, std::size_t Size) const {
        for (const std::filesystem::path& path : {expcalc::RaceFilePath(dir_), expcalc::ClassFilePath(dir_)}) {
            std::FILE* file = std::fopen(path.c_str(), "wb");
            if (file == nullptr) std::abort();
            if (Size != 0 && std::fwrite(Data, 1, Size, file) != Size) std::abort();
            if (std::fclose(file) != 0) std::abort();
        }
        return dir_;
    }

private:
    std::filesystem::path dir_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace expcalc;
    static const InputFile input;
    const TDataFolder folder = LoadDataFolder(input.Write(data, size));
    fuzz::CheckMessage(folder.Fault);
    fuzz::CheckTable(folder.Races);
    fuzz::CheckTable(folder.Classes);
    return 0;
}
