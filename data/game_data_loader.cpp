#include "game_data_loader.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>

#include <pugixml.hpp>

#include "parse_fault_text.h"
#include "xml_fields.h"

namespace expcalc {

namespace {

// Comments and processing instructions are kept so that one standing among
// the entries counts as an entry and fails. DOCTYPE parsing stays off:
// pugixml skips a DOCTYPE unread, never loads anything it names, and
// expands only the predefined entities and character references, so an
// external entity reads no file and an entity bomb stays a literal "&name;".
constexpr unsigned int kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;

std::string FileContext(std::string_view FileLabel)
{
    return "In " + std::string(FileLabel);
}

std::string EntryContext(std::string_view FileLabel, std::string_view Noun, std::size_t Index, const std::string* Name)
{
    std::string text = FileContext(FileLabel) + ", " + std::string(Noun) + " " + std::to_string(Index + 1);
    if (Name && !Name->empty()) text += " (" + *Name + ")";
    return text;
}

[[noreturn]] void ThrowParseFault(std::string_view Description, const SourceLine& Line, std::string_view FileLabel)
{
    throw LoadError(ParseFaultText(Description, Line) + "\n" + FileContext(FileLabel));
}

// Throws the LoadError for a parse that failed on Source (the bytes as
// they were before parsing).
[[noreturn]] void ThrowParseFault(std::string_view Source, const pugi::xml_parse_result& Result, std::string_view FileLabel)
{
    const auto offset = static_cast<std::size_t>(Result.offset < 0 ? 0 : Result.offset);
    if (Result.encoding == pugi::encoding_utf8) {
        ThrowParseFault(Result.description(), LocateLine(Source, offset), FileLabel);
    }
    // For other encodings pugixml's offset counts in its own converted
    // copy; parse our UTF-8 copy again so that offset and text agree.
    const std::string utf8 = ConvertToUtf8(Source, Result.encoding);
    pugi::xml_document again;
    const pugi::xml_parse_result retry = again.load_buffer(utf8.data(), utf8.size(), kParseOptions, pugi::encoding_utf8);
    if (!retry) {
        ThrowParseFault(retry.description(), LocateLine(utf8, static_cast<std::size_t>(retry.offset < 0 ? 0 : retry.offset)),
                        FileLabel);
    }
    ThrowParseFault(Result.description(), LocateLine(utf8, offset), FileLabel);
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
void ReadTable(const pugi::xml_document& Doc, std::string_view FileLabel, const FileKind<Record>& Kind,
               DataTable<Record>& Table)
{
    // The first top-level element of that exact name; a processing
    // instruction named like it is no document element.
    const pugi::xml_node root = Doc.find_child([&Kind](pugi::xml_node Node) {
        return Node.type() == pugi::node_element && std::string_view(Node.name()) == Kind.DocumentElement;
    });
    if (!root) {
        throw LoadError("Node \"" + std::string(Kind.DocumentElement) + "\" not found\n" + FileContext(FileLabel));
    }

    std::size_t count = 0;
    for ([[maybe_unused]] const pugi::xml_node entry : root.children()) ++count;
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
            throw LoadError(std::string(fault.what()) + "\n" + EntryContext(FileLabel, Kind.Noun, index, name));
        }
        ++index;
    }
}

// Parses Bytes in place, sparing a copy of a large file, and fills Table.
// The parser changes the bytes, so a fault is located in Original(), the
// bytes as they were.
template <class Record, class OriginalBytes>
void LoadBytes(std::string& Bytes, const OriginalBytes& Original, std::string_view FileLabel,
               const FileKind<Record>& Kind, DataTable<Record>& Table)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer_inplace(Bytes.data(), Bytes.size(), kParseOptions);
    if (!result) ThrowParseFault(Original(), result, FileLabel);
    ReadTable(doc, FileLabel, Kind, Table);
}

template <class Record>
void LoadTable(std::string_view Xml, std::string_view FileLabel, const FileKind<Record>& Kind, DataTable<Record>& Table)
{
    Table = {};
    std::string bytes(Xml);
    LoadBytes(bytes, [Xml] { return std::string(Xml); }, FileLabel, Kind, Table);
}

// Reads the name first, so that a later fault in the entry leaves its item.
template <class Record>
void ReadName(pugi::xml_node FirstNamed, std::vector<std::string>& Names, Record& Into)
{
    const std::string_view name = ElementText(RequireField(FirstNamed, "name"));
    Names.emplace_back(name);
    Into.Name = name;
}

// The race fields: the name, the integers in the order they are read, the abilities.
constexpr std::array<std::string_view, 17> kRaceFields{
    "name",   "chart",  "cp",      "hpperlevel", "basestr", "maxstr", "baseint", "maxint",   "basewil",
    "maxwil", "baseagl", "maxagl", "basehea",    "maxhea",  "basecha", "maxcha", "abilities"};
constexpr std::array<std::int32_t TRaceData::*, 15> kRaceIntegers{
    &TRaceData::Chart,   &TRaceData::CP,     &TRaceData::HPPerLevel, &TRaceData::BaseStr, &TRaceData::MaxStr,
    &TRaceData::BaseInt, &TRaceData::MaxInt, &TRaceData::BaseWil,    &TRaceData::MaxWil,  &TRaceData::BaseAgl,
    &TRaceData::MaxAgl,  &TRaceData::BaseHea, &TRaceData::MaxHea,    &TRaceData::BaseCha, &TRaceData::MaxCha};

void ReadRace(pugi::xml_node Entry, std::vector<std::string>& Names, TRaceData& Race)
{
    const auto fields = FirstChildrenNamed(Entry, kRaceFields);
    ReadName(fields[0], Names, Race);
    for (std::size_t k = 0; k < kRaceIntegers.size(); ++k) {
        Race.*kRaceIntegers[k] = ReadIntegerField(fields[k + 1], kRaceFields[k + 1]);
    }
    ReadAbilities(fields[16], Race.AbilityId, Race.AbilityValue);
}

enum ClassField : std::size_t { cfName, cfChart, cfMinHP, cfMaxHP, cfTitleText, cfMagicType, cfMagicLevel, cfAbilities };
constexpr std::array<std::string_view, 8> kClassFields{
    "name", "chart", "minhp", "maxhp", "titletext", "magictype", "magiclevel", "abilities"};

void ReadClass(pugi::xml_node Entry, std::vector<std::string>& Names, TClassData& Class)
{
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
    Class.MagicLevel = magicLevel.type() == pugi::node_element ? ReadIntegerField(magicLevel, kClassFields[cfMagicLevel]) : 0;
    ReadAbilities(fields[cfAbilities], Class.AbilityId, Class.AbilityValue);
}

constexpr FileKind<TRaceData> kRaceKind{"races", "race", "The file holds no races", &ReadRace};
constexpr FileKind<TClassData> kClassKind{"classes", "class", "The file holds no classes", &ReadClass};

struct FileCloser {
    void operator()(std::FILE* File) const { std::fclose(File); }
};

// The whole file, or the parser's status for a file it could not have read.
pugi::xml_parse_status ReadFileBytes(const std::filesystem::path& Path, std::string& Bytes)
{
    Bytes.clear();
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(Path.c_str(), "rb"));
    if (!file) return errno == ENOENT ? pugi::status_file_not_found : pugi::status_io_error;
    // Read straight into the string: sized once for a regular file, grown
    // for anything else.
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(Path, sizeError);
    Bytes.resize(sizeError || size == 0 ? std::size_t{1} << 16 : static_cast<std::size_t>(size) + 1);
    std::size_t used = 0;
    while (const std::size_t got = std::fread(Bytes.data() + used, 1, Bytes.size() - used, file.get())) {
        used += got;
        if (used == Bytes.size()) Bytes.resize(Bytes.size() * 2);
    }
    Bytes.resize(used);
    return std::ferror(file.get()) ? pugi::status_io_error : pugi::status_ok;
}

// The whole file; a file that cannot be read throws the parser's fault.
std::string ReadWholeFile(const std::filesystem::path& Path, std::string_view FileLabel)
{
    std::string bytes;
    if (const pugi::xml_parse_status status = ReadFileBytes(Path, bytes); status != pugi::status_ok) {
        pugi::xml_parse_result result;
        result.status = status;
        ThrowParseFault(result.description(), SourceLine{}, FileLabel);
    }
    return bytes;
}

template <class Record>
void LoadFile(const std::filesystem::path& Path, const FileKind<Record>& Kind, DataTable<Record>& Table)
{
    Table = {};
    const std::string label = Path.string();
    std::string bytes = ReadWholeFile(Path, label);
    LoadBytes(bytes, [&Path, &label] { return ReadWholeFile(Path, label); }, label, Kind, Table);
}

}  // namespace

void LoadRaceXml(std::string_view xml, std::string_view fileLabel, RaceTable& table)
{
    LoadTable(xml, fileLabel, kRaceKind, table);
}

void LoadClassXml(std::string_view xml, std::string_view fileLabel, ClassTable& table)
{
    LoadTable(xml, fileLabel, kClassKind, table);
}

void LoadRaceFile(const std::filesystem::path& path, RaceTable& table)
{
    LoadFile(path, kRaceKind, table);
}

void LoadClassFile(const std::filesystem::path& path, ClassTable& table)
{
    LoadFile(path, kClassKind, table);
}

}  // namespace expcalc
