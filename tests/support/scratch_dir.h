#pragma once
// The one scratch folder of the tests: a fresh folder in the temporary
// folder, removed with everything in it at the end. No Qt, so the data
// tests use it too.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace expcalc::test {

class TScratchDir {
public:
    TScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "expcalc-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        // Searchable by everyone, so that an unreadable file inside fails for
        // its own sake even when checked as another user.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                                std::filesystem::perms::others_exec);
    }
    ~TScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TScratchDir(const TScratchDir&) = delete;
    TScratchDir& operator=(const TScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Copies in every file of `folder` (a fixture); a folder without files
    // is a mistake of the test.
    void CopyFilesOf(const std::filesystem::path& folder) const {
        bool any = false;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                std::filesystem::copy_file(entry.path(), path_ / entry.path().filename());
                any = true;
            }
        }
        if (!any) throw std::runtime_error("empty fixture folder: " + folder.string());
    }

private:
    std::filesystem::path path_;
};

}  // namespace expcalc::test
