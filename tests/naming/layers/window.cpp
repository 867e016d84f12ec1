// Parameter names in the window layer: the design's names for the form's
// methods and handlers pass; any other capitalised parameter is refused
// (a near miss of a design name too), and so is a design name of another
// layer.
#include <cstdint>

namespace naming_sample {

class TObject {};
class TListItem {};
enum TUpDownDirection { updNone, updUp, updDown };

class TForm {
public:
    void BuildExpList(std::int32_t ChartAdjust);
    void SetLevel(std::int32_t Level);
    void ListView1SelectItem(TObject* Sender, TListItem* Item, bool Selected);
    void ListView1KeyPress(TObject* Sender, char16_t& Key);
    void UpDown1ChangingEx(TObject* Sender, bool& AllowChange, std::int16_t NewValue, TUpDownDirection Direction);
    void UpdateCPUsed(TObject* Sender, std::int32_t value);
    void ShowRow(std::int32_t row, bool keepSelection);
    void ShowValue(std::int32_t Value);    // refused
    void ShowLevels(std::int32_t Levels);  // refused
    void ShowKeys(char16_t* TheKey);       // refused
    void ShowHP(std::int32_t MaxHP);       // refused
    void ShowAbility(std::int32_t Id);     // refused
};

}  // namespace naming_sample
