// Parameter names in the data layer: the design's names for the loader's
// parameters pass; any other capitalised parameter is refused, and so is
// a design name of another layer.
#include <cstdint>
#include <string>

namespace naming_sample {

struct TRecord {};

bool HasAbility(std::int32_t Id, const std::int32_t* Ids);
std::int16_t GetAbilityValue(std::int32_t Id, const std::int32_t* Ids, const std::int16_t* Values);
int MagicTypeFromName(const std::string& Text);
bool NodeExists(const std::string& Name, const TRecord& Node);
TRecord ReadRecord(const std::string& label, int maxBytes);
TRecord ReadFile(const std::string& Path);  // refused
std::int32_t MaxHPOf(std::int32_t MaxHP);   // refused

}  // namespace naming_sample
