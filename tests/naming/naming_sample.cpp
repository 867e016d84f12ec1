// Names for the naming rules of .clang-tidy: each line marked "refused"
// holds a name the rules must report; every other name here, the design's
// own names included, must pass.
#include <cstdint>

namespace naming_sample {

struct TRaceData {
    std::int32_t MaxHP;
};
struct RaceData {};  // refused
class Converter {};  // refused
using TTable = int;
using Table = int;  // refused

constexpr int kLevelCount = 200;
constexpr int levelCount = 200;  // refused
constexpr int abManaBonus = 69;
constexpr int mtKai = 5;

enum TUpDownDirection { updNone, updUp };
enum class TKind { Plain, snake_value };  // refused
enum Field { fdName };                    // refused

// Outside the three layers no parameter takes the design's capitalised
// style (each layer's own .clang-tidy lets its design names through).
int CalcLevelExp(int chartAdjust, int level) {
    return chartAdjust + level + kLevelCount + levelCount;
}
int Halve(int ChartAdjust);   // refused
int calc_level(int level);    // refused
int Twice(int chart_adjust);  // refused

class TForm {
public:
    void ComboBox1Select(void* sender);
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
