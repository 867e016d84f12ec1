// Parameter names in the rules layer: the design's names for the rules
// functions' parameters pass; any other capitalised parameter is refused,
// and so is a design name of another layer.
#include <cstdint>

namespace naming_sample {

std::int32_t CalcMaxHP(std::int32_t Level, std::int32_t MinHP, std::int32_t MaxHP, std::int32_t Health);
std::int32_t CalcHPAverage(std::int32_t Low, std::int32_t High);
std::int64_t CalcLevelExp(std::int32_t Steps, std::int32_t ChartAdjust);
std::int32_t CPCost(std::int32_t from, std::int32_t to);
std::int32_t Remaining(std::int32_t Available);  // refused
std::int32_t Lookup(std::int32_t Id);            // refused

}  // namespace naming_sample
