#pragma once
// Building blocks for the loader tests: documents assembled from complete
// entries in which every field has its own value, so that a field stored
// in the wrong member, or read in the wrong order, shows.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "data/game_data_loader.h"

namespace expcalc::test {

inline constexpr std::string_view kLabel = "test.xml";

inline std::filesystem::path Fixture(std::string_view Name) {
    return std::filesystem::path(EXPCALC_FIXTURE_DIR) / Name;
}

inline std::string ReadBytes(const std::filesystem::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fixture given to the parser as the folder loader gives it a data file:
// its bytes, named in messages by its path.
inline void LoadRaceFixture(const std::filesystem::path& Path, RaceTable& Table) {
    LoadRaceXml(ReadBytes(Path), Path.string(), Table);
}
inline void LoadClassFixture(const std::filesystem::path& Path, ClassTable& Table) {
    LoadClassXml(ReadBytes(Path), Path.string(), Table);
}

// Text with the first From replaced by To.
inline std::string Replace(std::string Text, std::string_view From, std::string_view To) {
    const std::size_t at = Text.find(From);
    if (at != std::string::npos) Text.replace(at, From.size(), To);
    return Text;
}

inline std::string Document(std::string_view Root, std::string_view Body) {
    return "<?xml version=\"1.0\"?>\n<" + std::string(Root) + ">" + std::string(Body) + "</" + std::string(Root) + ">";
}

// The fifteen race integers in read order, valued 1..15.
inline constexpr std::string_view kRaceIntegerFields[] = {"chart",   "cp",      "hpperlevel", "basestr", "maxstr",
                                                          "baseint", "maxint",  "basewil",    "maxwil",  "baseagl",
                                                          "maxagl",  "basehea", "maxhea",     "basecha", "maxcha"};

inline std::string RaceIntegers() {
    std::string text;
    for (std::size_t k = 0; k < std::size(kRaceIntegerFields); ++k) {
        const std::string field(kRaceIntegerFields[k]);
        text += "<" + field + ">" + std::to_string(k + 1) + "</" + field + ">";
    }
    return text;
}

inline std::string RaceEntry(std::string_view Name, std::string_view Extra = "") {
    return "<race><name>" + std::string(Name) + "</name>" + RaceIntegers() + std::string(Extra) + "</race>";
}

// The record of RaceEntry(Name) with only the first IntegersRead integers filled.
inline TRaceData RaceRecord(std::string_view Name, std::size_t IntegersRead = std::size(kRaceIntegerFields)) {
    TRaceData r{};
    r.Name = Name;
    std::int32_t* const members[] = {&r.Chart,   &r.CP,      &r.HPPerLevel, &r.BaseStr, &r.MaxStr,
                                     &r.BaseInt, &r.MaxInt,  &r.BaseWil,    &r.MaxWil,  &r.BaseAgl,
                                     &r.MaxAgl,  &r.BaseHea, &r.MaxHea,     &r.BaseCha, &r.MaxCha};
    for (std::size_t k = 0; k < IntegersRead; ++k)
        *members[k] = static_cast<std::int32_t>(k + 1);
    return r;
}

inline std::string ClassEntry(std::string_view Name, std::string_view Extra = "") {
    return "<class><name>" + std::string(Name) +
           "</name><chart>1</chart><minhp>2</minhp><maxhp>3</maxhp><titletext>4</titletext>" + std::string(Extra) +
           "</class>";
}

inline TClassData ClassRecord(std::string_view Name) {
    TClassData c{};
    c.Name = Name;
    c.Chart = 1;
    c.MinHP = 2;
    c.MaxHP = 3;
    c.TitleText = 4;
    return c;
}

inline RaceTable LoadRaces(std::string_view Xml) {
    RaceTable table;
    LoadRaceXml(Xml, kLabel, table);
    return table;
}

inline ClassTable LoadClasses(std::string_view Xml) {
    ClassTable table;
    LoadClassXml(Xml, kLabel, table);
    return table;
}

// The complete text of the LoadError that Load throws.
template <class Load>
std::string LoadErrorText(Load&& LoadCall) {
    try {
        LoadCall();
    } catch (const LoadError& error) {
        return error.what();
    }
    return "(no LoadError)";
}

}  // namespace expcalc::test
