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

// Comments and processing instructions are kept so that one standing among
// the entries counts as an entry and fails. DOCTYPE parsing stays off:
// pugixml skips a DOCTYPE unread and never loads anything it names; one
// with declarations, and references to entities it would have declared,
// are refused by CheckReferences instead of being shown as literal text.
constexpr unsigned int kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;

std::string FileContext(std::string_view FileLabel) {
    return "In " + ShownPath(FileLabel);
}

// "In FILE, race 2 (Name)"; for a faulty value "In FILE, line 5: race 2
// (Name), field maxstr", the line found in the parsed Text.
std::string EntryContext(std::string_view FileLabel, std::string_view Text, std::string_view Noun, std::size_t Index,
                         const std::string* Name, const FieldFault& Fault) {
    std::string text = FileContext(FileLabel);
    if (Fault.Offset() >= 0) {
        text += ", line " + std::to_string(LocateLine(Text, static_cast<std::size_t>(Fault.Offset())).Number) + ":";
    } else {
        text += ",";
    }
    text += " " + std::string(Noun) + " " + std::to_string(Index + 1);
    if (Name && !Name->empty()) text += " (" + QuotedText(*Name) + ")";
    if (!Fault.Field().empty()) text += ", field " + Fault.Field();
    return text;
}

[[noreturn]] void ThrowParseFault(std::string_view Description, const SourceLine& Line, std::string_view FileLabel) {
    throw LoadError(ParseFaultText(Description, Line) + "\n" + FileContext(FileLabel));
}

// What differs between the race file and the class file.
template <class Record>
struct FileKind {
    const char* DocumentElement;  // "races"
    const char* Noun;             // "race", for messages
    const char* EmptyMessage;
    // Reads one entry into Record (already cleared); appends the name to
    // Names as soon as it has been read.
    void (*ReadEntry)(pugi::xml_node Entry, std::vector<std::string>& Names, Record& Into);
};

// Fills Table from a parsed document.
template <class Record>
void ReadTable(const pugi::xml_document& Doc, std::string_view Text, std::string_view FileLabel,
               const FileKind<Record>& Kind, DataTable<Record>& Table) {
    // The first top-level element of that exact name; a processing
    // instruction named like it is no document element.
    const pugi::xml_node root = Doc.find_child([&Kind](pugi::xml_node Node) {
        return Node.type() == pugi::node_element && std::string_view(Node.name()) == Kind.DocumentElement;
    });
    if (!root) {
        throw LoadError("Node \"" + std::string(Kind.DocumentElement) + "\" not found\n" + FileContext(FileLabel));
    }

    std::size_t count = 0;
    for ([[maybe_unused]] const pugi::xml_node entry : root.children())
        ++count;
    if (count == 0) throw LoadError(std::string(Kind.EmptyMessage) + "\n" + FileContext(FileLabel));
    Table.records.resize(count);
    Table.names.reserve(count);

    std::size_t index = 0;
    for (const pugi::xml_node entry : root.children()) {
        Record& record = Table.records[index];
        record = {};
        try {
            Kind.ReadEntry(entry, Table.names, record);
        } catch (const FieldFault& fault) {
            const std::string* name = Table.names.size() > index ? &Table.names[index] : nullptr;
            throw LoadError(std::string(fault.what()) + "\n" +
                            EntryContext(FileLabel, Text, Kind.Noun, index, name, fault));
        }
        ++index;
    }
}

// Decodes, checks and parses a file's bytes and fills Table. The text is
// kept beside the parser's own copy so that a fault is quoted from it:
// nothing is read twice.
template <class Record>
void LoadBytes(std::string Bytes, std::string_view FileLabel, const FileKind<Record>& Kind, DataTable<Record>& Table) {
    pugi::xml_document doc;
    std::string text;
    try {
        text = DecodeSource(std::move(Bytes));
        const pugi::xml_parse_result result =
            doc.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
        if (!result) {
            throw SourceFault(result.description(),
                              LocateLine(text, static_cast<std::size_t>(result.offset < 0 ? 0 : result.offset)));
        }
        CheckReferences(text);
    } catch (const SourceFault& fault) {
        ThrowParseFault(fault.what(), fault.Line(), FileLabel);
    }
    ReadTable(doc, text, FileLabel, Kind, Table);
}

// Runs Load; running out of memory becomes a LoadError ending in LastLine.
template <class Load>
void NamingTheFileOnOutOfMemory(Load&& LoadCall, const std::string& LastLine) {
    try {
        LoadCall();
    } catch (const std::bad_alloc&) {
        throw LoadError("Not enough memory to load the file\n" + LastLine);
    }
}

template <class Record>
void LoadTable(std::string_view Xml, std::string_view FileLabel, const FileKind<Record>& Kind,
               DataTable<Record>& Table) {
    Table = {};
    if (Xml.size() > kDataFileSizeLimit) {
        throw LoadError(TooLargeText(kDataFileSizeLimit, Xml.size()) + "\n" + FileContext(FileLabel));
    }
    NamingTheFileOnOutOfMemory([&] { LoadBytes(std::string(Xml), FileLabel, Kind, Table); }, FileContext(FileLabel));
}

// Reads the name first, so that a later fault in the entry leaves its item.
template <class Record>
void ReadName(pugi::xml_node FirstNamed, std::vector<std::string>& Names, Record& Into) {
    const std::string_view name = ElementText(RequireField(FirstNamed, "name"));
    if (CharacterCount(name) > kNameLengthLimit) {
        throw FieldFault("The name '" + QuotedText(name) + "' is longer than " + std::to_string(kNameLengthLimit) +
                         " characters");
    }
    Names.emplace_back(name);
    Into.Name = name;
}

// The race fields: the name, the integers in the order they are read, the abilities.
constexpr std::array<std::string_view, 17> kRaceFields{
    "name",   "chart",   "cp",     "hpperlevel", "basestr", "maxstr",  "baseint", "maxint",   "basewil",
    "maxwil", "baseagl", "maxagl", "basehea",    "maxhea",  "basecha", "maxcha",  "abilities"};
constexpr std::array<std::int32_t TRaceData::*, 15> kRaceIntegers{
    &TRaceData::Chart,   &TRaceData::CP,      &TRaceData::HPPerLevel, &TRaceData::BaseStr, &TRaceData::MaxStr,
    &TRaceData::BaseInt, &TRaceData::MaxInt,  &TRaceData::BaseWil,    &TRaceData::MaxWil,  &TRaceData::BaseAgl,
    &TRaceData::MaxAgl,  &TRaceData::BaseHea, &TRaceData::MaxHea,     &TRaceData::BaseCha, &TRaceData::MaxCha};

void ReadRace(pugi::xml_node Entry, std::vector<std::string>& Names, TRaceData& Race) {
    const auto fields = FirstChildrenNamed(Entry, kRaceFields);
    ReadName(fields[0], Names, Race);
    for (std::size_t k = 0; k < kRaceIntegers.size(); ++k) {
        Race.*kRaceIntegers[k] = ReadIntegerField(fields[k + 1], kRaceFields[k + 1]);
    }
    ReadAbilities(fields[16], Race.AbilityId, Race.AbilityValue);
}

enum ClassField : std::size_t {
    cfName,
    cfChart,
    cfMinHP,
    cfMaxHP,
    cfTitleText,
    cfMagicType,
    cfMagicLevel,
    cfAbilities
};
constexpr std::array<std::string_view, 8> kClassFields{"name",      "chart",     "minhp",      "maxhp",
                                                       "titletext", "magictype", "magiclevel", "abilities"};

void ReadClass(pugi::xml_node Entry, std::vector<std::string>& Names, TClassData& Class) {
    const auto fields = FirstChildrenNamed(Entry, kClassFields);
    ReadName(fields[cfName], Names, Class);
    Class.Chart = ReadIntegerField(fields[cfChart], kClassFields[cfChart]);
    Class.MinHP = ReadIntegerField(fields[cfMinHP], kClassFields[cfMinHP]);
    Class.MaxHP = ReadIntegerField(fields[cfMaxHP], kClassFields[cfMaxHP]);
    Class.TitleText = ReadIntegerField(fields[cfTitleText], kClassFields[cfTitleText]);
    // The optional fields count only when their first namesake is an element.
    const pugi::xml_node magicType = fields[cfMagicType];
    Class.MagicType = magicType.type() == pugi::node_element ? MagicTypeFromName(ElementText(magicType)) : mtNone;
    const pugi::xml_node magicLevel = fields[cfMagicLevel];
    Class.MagicLevel =
        magicLevel.type() == pugi::node_element ? ReadIntegerField(magicLevel, kClassFields[cfMagicLevel]) : 0;
    ReadAbilities(fields[cfAbilities], Class.AbilityId, Class.AbilityValue);
}

constexpr FileKind<TRaceData> kRaceKind{"races", "race", "The file holds no races", &ReadRace};
constexpr FileKind<TClassData> kClassKind{"classes", "class", "The file holds no classes", &ReadClass};

}  // namespace

void LoadRaceXml(std::string_view xml, std::string_view fileLabel, RaceTable& table) {
    LoadTable(xml, fileLabel, kRaceKind, table);
}

void LoadClassXml(std::string_view xml, std::string_view fileLabel, ClassTable& table) {
    LoadTable(xml, fileLabel, kClassKind, table);
}

}  // namespace expcalc
