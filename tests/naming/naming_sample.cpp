// Names for the naming rules of .clang-tidy: each line marked "refused"
// holds a name the rules must report; every other name here, the design's
// own names included, must pass.
#include <cstdint>

namespace naming_sample {

struct TRaceData {
    std::int32_t MaxHP;
};

constexpr int kLevelCount = 200;
constexpr int levelCount = 200;  // refused
constexpr int abManaBonus = 69;
constexpr int mtKai = 5;

enum TUpDownDirection { updNone, updUp };
enum class TKind { Plain, snake_value };  // refused

int CalcLevelExp(int ChartAdjust, int level) {
    return ChartAdjust + level + kLevelCount + levelCount;
}
int calc_level(int level);    // refused
int Halve(int chart_adjust);  // refused

class TForm {
public:
    void ComboBox1Select(void* Sender);
    void planChanged();
    void UpdateInfo();
    void update_info();  // refused

private:
    int Edit26 = 0;
    int UpDown[6] = {};
    int CurrentLevel = 0;
    int count_ = 0;
    int applyButton = 0;    // refused
    int apply_button_ = 0;  // refused
};

void TForm::UpdateInfo() {
    int GroupBox1 = Edit26 + UpDown[0] + CurrentLevel + count_ + applyButton + apply_button_;
    int firstRow = GroupBox1;
    int Second_Row = firstRow;  // refused
    count_ = Second_Row;
}

}  // namespace naming_sample
