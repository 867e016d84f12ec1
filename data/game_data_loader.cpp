#include "data/game_data_loader.h"

#include <array>
#include <cerrno>
#include <new>
#include <utility>

#include <pugixml.hpp>

#include "data/display_text.h"
#include "data/file_bytes.h"
#include "data/parse_fault_text.h"
#include "data/source_encoding.h"
#include "data/xml_fields.h"
#include "data/xml_references.h"

namespace expcalc {

namespace {

std::string FileContext(std::string_view fileLabel) {
    return "In " + ShownPath(fileLabel);
}

// "In FILE, race 2 (Name)"; for a faulty value "In FILE, line 5: race 2
// (Name), field maxstr", the line found in the parsed Text.
std::string EntryContext(std::string_view fileLabel, std::string_view Text, std::string_view noun, std::size_t index,
                         const std::string* Name, const TFieldFault& fault) {
    std::string text = FileContext(fileLabel);
    if (fault.Offset() >= 0) {
        text += ", line " + std::to_string(LocateLine(Text, static_cast<std::size_t>(fault.Offset())).Number) + ":";
    } else {
        text += ",";
    }
    text += " " + std::string(noun) + " " + std::to_string(index + 1);
    if (Name && !Name->empty()) text += " (" + QuotedText(*Name) + ")";
    if (!fault.Field().empty()) text += ", field " + fault.Field();
    return text;
}

[[noreturn]] void ThrowParseFault(std::string_view description, const TSourceLine& line, std::string_view fileLabel) {
    throw TLoadError(ParseFaultText(description, line) + "\n" + FileContext(fileLabel));
}

// What differs between the race file and the class file.
template <class Record>
struct TFileKind {
    const char* DocumentElement;  // "races"
    const char* Noun;             // "race", for messages
    const char* EmptyMessage;
    // Reads one entry into Record (already cleared); appends the name to
    // Names as soon as it has been read.
    void (*ReadEntry)(pugi::xml_node entry, std::vector<std::string>& names, Record& into);
};

// Fills Table from a parsed document.
template <class Record>
void ReadTable(const pugi::xml_document& doc, std::string_view Text, std::string_view fileLabel,
               const TFileKind<Record>& kind, TDataTable<Record>& table) {
    // The first top-level element of that exact name; a processing
    // instruction named like it is no document element.
    const pugi::xml_node root = doc.find_child([&kind](pugi::xml_node Node) {
        return Node.type() == pugi::node_element && std::string_view(Node.name()) == kind.DocumentElement;
    });
    if (!root) {
        throw TLoadError("Node \"" + std::string(kind.DocumentElement) + "\" not found\n" + FileContext(fileLabel));
    }

    // Every child is an entry, whatever its kind: a comment among the
    // entries has no fields and fails. So does text before the first entry,
    // which the document element holds as its own value (kDataParseOptions):
    // it stands first, read as an empty handle, which has no fields either.
    const bool leadingText = *root.value() != '\0';
    std::size_t count = leadingText ? 1 : 0;
    for (pugi::xml_node entry = root.first_child(); entry.type() != pugi::node_null; entry = entry.next_sibling())
        ++count;
    if (count == 0) throw TLoadError(std::string(kind.EmptyMessage) + "\n" + FileContext(fileLabel));
    table.records.resize(count);
    table.names.reserve(count);

    std::size_t index = 0;
    const auto read = [&](pugi::xml_node entry) {
        Record& record = table.records[index];  // cleared by resize
        try {
            kind.ReadEntry(entry, table.names, record);
        } catch (const TFieldFault& fault) {
            const std::string* name = table.names.size() > index ? &table.names[index] : nullptr;
            throw TLoadError(std::string(fault.what()) + "\n" +
                             EntryContext(fileLabel, Text, kind.Noun, index, name, fault));
        }
        ++index;
    };
    if (leadingText) read(pugi::xml_node());
    for (pugi::xml_node entry = root.first_child(); entry.type() != pugi::node_null; entry = entry.next_sibling())
        read(entry);
}

// Decodes, checks and parses a file's bytes and fills Table. The text is
// kept beside the parser's own copy so that a fault is quoted from it:
// nothing is read twice. UTF-8 bytes are that text themselves; only other
// encodings are decoded into a string of their own.
template <class Record>
void LoadBytes(std::string_view bytes, std::string_view fileLabel, const TFileKind<Record>& kind,
               TDataTable<Record>& table) {
    pugi::xml_document doc;
    std::string decoded;
    std::string_view text;
    try {
        text = DecodeSource(bytes, decoded);
        const pugi::xml_parse_result result =
            doc.load_buffer(text.data(), text.size(), kDataParseOptions, pugi::encoding_utf8);
        if (!result) {
            throw TSourceFault(result.description(),
                               LocateLine(text, static_cast<std::size_t>(result.offset < 0 ? 0 : result.offset)));
        }
        CheckReferences(text);
    } catch (const TSourceFault& fault) {
        ThrowParseFault(fault.what(), fault.Line(), fileLabel);
    }
    ReadTable(doc, text, fileLabel, kind, table);
}

// Runs Load; running out of memory becomes a TLoadError ending in LastLine.
template <class Load>
void NamingTheFileOnOutOfMemory(Load&& loadCall, const std::string& lastLine) {
    try {
        loadCall();
    } catch (const std::bad_alloc&) {
        throw TLoadError("Not enough memory to load the file\n" + lastLine);
    }
}

template <class Record>
void LoadTable(std::string_view xml, std::string_view fileLabel, const TFileKind<Record>& kind,
               TDataTable<Record>& table) {
    table = {};
    if (xml.size() > kDataFileSizeLimit) {
        throw TLoadError(TooLargeText(kDataFileSizeLimit, xml.size()) + "\n" + FileContext(fileLabel));
    }
    NamingTheFileOnOutOfMemory([&] { LoadBytes(xml, fileLabel, kind, table); }, FileContext(fileLabel));
}

// The name, the first field of every entry: read first, so that a later
// fault in the entry leaves its item.
template <class Record>
void ReadName(TField field, std::vector<std::string>& names, Record& into) {
    const std::string_view name = ElementText(RequireField(field, "name"));
    // A character takes a byte at least: a short name needs no counting.
    if (name.size() > kNameLengthLimit && CharacterCount(name) > kNameLengthLimit) {
        throw TFieldFault("The name '" + QuotedText(name) + "' is longer than " + std::to_string(kNameLengthLimit) +
                          " characters");
    }
    names.emplace_back(name);
    into.Name = names.back();
}

// The race fields in the order they are read: the name, the integers, the abilities.
constexpr std::array<const char*, 17> kRaceFields{"name",    "chart",  "cp",      "hpperlevel", "basestr",  "maxstr",
                                                  "baseint", "maxint", "basewil", "maxwil",     "baseagl",  "maxagl",
                                                  "basehea", "maxhea", "basecha", "maxcha",     "abilities"};
constexpr std::array<std::int32_t TRaceData::*, 15> kRaceIntegers{
    &TRaceData::Chart,   &TRaceData::CP,      &TRaceData::HPPerLevel, &TRaceData::BaseStr, &TRaceData::MaxStr,
    &TRaceData::BaseInt, &TRaceData::MaxInt,  &TRaceData::BaseWil,    &TRaceData::MaxWil,  &TRaceData::BaseAgl,
    &TRaceData::MaxAgl,  &TRaceData::BaseHea, &TRaceData::MaxHea,     &TRaceData::BaseCha, &TRaceData::MaxCha};

void ReadRace(pugi::xml_node entry, std::vector<std::string>& names, TRaceData& race) {
    ReadFieldsInOrder(entry, kRaceFields, [&](std::size_t i, TField field) {
        if (i == 0) {
            ReadName(field, names, race);
        } else if (i <= kRaceIntegers.size()) {
            race.*kRaceIntegers[i - 1] = ReadIntegerField(field, kRaceFields[i]);
        } else {
            ReadAbilities(field, race.AbilityId, race.AbilityValue);
        }
    });
}

enum TClassField : std::size_t {
    cfName,
    cfChart,
    cfMinHP,
    cfMaxHP,
    cfTitleText,
    cfMagicType,
    cfMagicLevel,
    cfAbilities
};
constexpr std::array<const char*, 8> kClassFields{"name",      "chart",     "minhp",      "maxhp",
                                                  "titletext", "magictype", "magiclevel", "abilities"};

void ReadClass(pugi::xml_node entry, std::vector<std::string>& names, TClassData& classData) {
    ReadFieldsInOrder(entry, kClassFields, [&](std::size_t i, TField field) {
        switch (static_cast<TClassField>(i)) {
            case cfName: ReadName(field, names, classData); break;
            case cfChart: classData.Chart = ReadIntegerField(field, kClassFields[i]); break;
            case cfMinHP: classData.MinHP = ReadIntegerField(field, kClassFields[i]); break;
            case cfMaxHP: classData.MaxHP = ReadIntegerField(field, kClassFields[i]); break;
            case cfTitleText: classData.TitleText = ReadIntegerField(field, kClassFields[i]); break;
            // The optional fields count only when present.
            case cfMagicType: classData.MagicType = field ? MagicTypeFromName(ElementText(*field)) : mtNone; break;
            case cfMagicLevel: classData.MagicLevel = field ? ReadIntegerField(field, kClassFields[i]) : 0; break;
            case cfAbilities: ReadAbilities(field, classData.AbilityId, classData.AbilityValue); break;
        }
    });
}

constexpr TFileKind<TRaceData> kRaceKind{"races", "race", "The file holds no races", &ReadRace};
constexpr TFileKind<TClassData> kClassKind{"classes", "class", "The file holds no classes", &ReadClass};

}  // namespace

void LoadRaceXml(std::string_view xml, std::string_view fileLabel, TRaceTable& table) {
    LoadTable(xml, fileLabel, kRaceKind, table);
}

void LoadClassXml(std::string_view xml, std::string_view fileLabel, TClassTable& table) {
    LoadTable(xml, fileLabel, kClassKind, table);
}

}  // namespace expcalc
