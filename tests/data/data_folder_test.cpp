// A data folder's fingerprint and marks: the fingerprint plans keep stays
// the same digits for the same bytes, and the marks tell any change of
// either file, from one read and one hash of each byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "data/data_folder.h"

namespace expcalc {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = EXPCALC_EXAMPLES_DIR;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class DataFolderMarksTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("expcalc_marks_" + std::to_string(std::random_device{}()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        races_ = Read(RaceFilePath(kExamples));
        classes_ = Read(ClassFilePath(kExamples));
        WriteBoth(races_, classes_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    void WriteBoth(const std::string& races, const std::string& classes) {
        Write(RaceFilePath(folder_), races);
        Write(ClassFilePath(folder_), classes);
    }

    fs::path folder_;
    std::string races_;
    std::string classes_;
};

// Plans saved with the example data hold these digits; they must keep
// opening as made with the data on show.
TEST(DataFolderFingerprint, TheExampleDataKeepsTheDigitsPlansHold) {
    const TDataFolder data = LoadDataFolder(kExamples);
    ASSERT_TRUE(data.Loaded()) << data.Fault;
    EXPECT_EQ(data.Fingerprint, "9187f9e7364dddb3");
    EXPECT_EQ(DataFolderMarks(kExamples), data.Marks);
}

TEST_F(DataFolderMarksTest, AnyChangeOfEitherFileChangesTheMarks) {
    const TDataFolder before = LoadDataFolder(folder_);
    ASSERT_TRUE(before.Loaded()) << before.Fault;
    EXPECT_EQ(DataFolderMarks(folder_), before.Marks);

    struct TCase {
        const char* What;
        std::string Races;
        std::string Classes;
    };
    std::string flipped = classes_;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 1);
    const TCase cases[] = {
        {"one byte of the class file", races_, flipped},
        {"a byte moved from one file to the other", races_ + classes_.substr(0, 1), classes_.substr(1)},
        {"the same size, a byte of the race file swapped", std::string(races_).replace(races_.size() / 3, 1, "#"),
         classes_},
    };
    for (const TCase& change : cases) {
        SCOPED_TRACE(change.What);
        WriteBoth(change.Races, change.Classes);
        const std::string marks = DataFolderMarks(folder_);
        EXPECT_NE(marks, before.Marks);
        EXPECT_EQ(LoadDataFolder(folder_).Marks, marks);
    }
    WriteBoth(races_, classes_);
    EXPECT_EQ(DataFolderMarks(folder_), before.Marks);

    // A file gone is a change too, and no fingerprint stands for half the data.
    fs::remove(ClassFilePath(folder_));
    EXPECT_NE(DataFolderMarks(folder_), before.Marks);
    EXPECT_TRUE(LoadDataFolder(folder_).Fingerprint.empty());
}

}  // namespace
}  // namespace expcalc
