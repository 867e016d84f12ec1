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

// Parses Xml into Doc; a fault throws LoadError with the offending line.
void ParseDocument(std::string_view Xml, std::string_view FileLabel, pugi::xml_document& Doc)
{
    const pugi::xml_parse_result result = Doc.load_buffer(Xml.data(), Xml.size(), kParseOptions);
    if (result) return;

    const auto offset = static_cast<std::size_t>(result.offset < 0 ? 0 : result.offset);
    if (result.encoding == pugi::encoding_utf8) {
        ThrowParseFault(result.description(), LocateLine(Xml, offset), FileLabel);
    }
    // For other encodings pugixml's offset counts in its own converted
    // copy; parse our UTF-8 copy again so that offset and text agree.
    const std::string utf8 = ConvertToUtf8(Xml, result.encoding);
    pugi::xml_document again;
    const pugi::xml_parse_result retry = again.load_buffer(utf8.data(), utf8.size(), kParseOptions, pugi::encoding_utf8);
    if (!retry) {
        ThrowParseFault(retry.description(), LocateLine(utf8, static_cast<std::size_t>(retry.offset < 0 ? 0 : retry.offset)),
                        FileLabel);
    }
    ThrowParseFault(result.description(), LocateLine(utf8, offset), FileLabel);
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

template <class Record>
void LoadTable(std::string_view Xml, std::string_view FileLabel, const FileKind<Record>& Kind, DataTable<Record>& Table)
{
    Table = {};
    pugi::xml_document doc;
    ParseDocument(Xml, FileLabel, doc);

    // The first top-level element of that exact name; a processing
    // instruction named like it is no document element.
    const pugi::xml_node root = doc.find_child([&Kind](pugi::xml_node Node) {
        return Node.type() == pugi::node_element && std::string_view(Node.name()) == Kind.DocumentElement;
    });
    if (!root) {
        throw LoadError("Node \"" + std::string(Kind.DocumentElement) + "\" not found\n" + FileContext(FileLabel));
    }

    std::size_t count = 0;
    for ([[maybe_unused]] const pugi::xml_node entry : root.children()) ++count;
    if (count == 0) throw LoadError(std::string(Kind.EmptyMessage) + "\n" + FileContext(FileLabel));
    Table.records.resize(count);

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

// Reads the name first, so that a later fault in the entry leaves its item.
template <class Record>
void ReadName(pugi::xml_node Entry, std::vector<std::string>& Names, Record& Into)
{
    const std::string_view name = ElementText(FindField(Entry, "name"));
    Names.emplace_back(name);
    Into.Name = name;
}

// The race integers in the order they are read.
constexpr std::array<std::pair<const char*, std::int32_t TRaceData::*>, 15> kRaceIntegers{{
    {"chart", &TRaceData::Chart},
    {"cp", &TRaceData::CP},
    {"hpperlevel", &TRaceData::HPPerLevel},
    {"basestr", &TRaceData::BaseStr},
    {"maxstr", &TRaceData::MaxStr},
    {"baseint", &TRaceData::BaseInt},
    {"maxint", &TRaceData::MaxInt},
    {"basewil", &TRaceData::BaseWil},
    {"maxwil", &TRaceData::MaxWil},
    {"baseagl", &TRaceData::BaseAgl},
    {"maxagl", &TRaceData::MaxAgl},
    {"basehea", &TRaceData::BaseHea},
    {"maxhea", &TRaceData::MaxHea},
    {"basecha", &TRaceData::BaseCha},
    {"maxcha", &TRaceData::MaxCha},
}};

void ReadRace(pugi::xml_node Entry, std::vector<std::string>& Names, TRaceData& Race)
{
    ReadName(Entry, Names, Race);
    for (const auto& [field, member] : kRaceIntegers) {
        Race.*member = ReadIntegerField(Entry, field);
    }
    ReadAbilities(Entry, Race.AbilityId, Race.AbilityValue);
}

void ReadClass(pugi::xml_node Entry, std::vector<std::string>& Names, TClassData& Class)
{
    ReadName(Entry, Names, Class);
    Class.Chart = ReadIntegerField(Entry, "chart");
    Class.MinHP = ReadIntegerField(Entry, "minhp");
    Class.MaxHP = ReadIntegerField(Entry, "maxhp");
    Class.TitleText = ReadIntegerField(Entry, "titletext");
    Class.MagicType = NodeExists("magictype", Entry) ? MagicTypeFromName(ElementText(Entry.child("magictype"))) : mtNone;
    Class.MagicLevel = NodeExists("magiclevel", Entry) ? ReadIntegerField(Entry, "magiclevel") : 0;
    ReadAbilities(Entry, Class.AbilityId, Class.AbilityValue);
}

constexpr FileKind<TRaceData> kRaceKind{"races", "race", "The file holds no races", &ReadRace};
constexpr FileKind<TClassData> kClassKind{"classes", "class", "The file holds no classes", &ReadClass};

struct FileCloser {
    void operator()(std::FILE* File) const { std::fclose(File); }
};

// The whole file, or the parser's status for a file it could not have read.
pugi::xml_parse_status ReadFileBytes(const std::filesystem::path& Path, std::string& Bytes)
{
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(Path.c_str(), "rb"));
    if (!file) return errno == ENOENT ? pugi::status_file_not_found : pugi::status_io_error;
    std::array<char, 1 << 16> chunk;
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0) Bytes.append(chunk.data(), got);
    return std::ferror(file.get()) ? pugi::status_io_error : pugi::status_ok;
}

template <class Record>
void LoadFile(const std::filesystem::path& Path, const FileKind<Record>& Kind, DataTable<Record>& Table)
{
    Table = {};
    const std::string label = Path.string();
    std::string bytes;
    if (const pugi::xml_parse_status status = ReadFileBytes(Path, bytes); status != pugi::status_ok) {
        pugi::xml_parse_result result;
        result.status = status;
        ThrowParseFault(result.description(), SourceLine{}, label);
    }
    LoadTable(bytes, label, Kind, Table);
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
