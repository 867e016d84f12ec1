#include "data/data_folder.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <cerrno>
#include <new>
#include <optional>
#include <system_error>

#include "data/file_bytes.h"
#include "data/load_error.h"

namespace expcalc {

namespace {

// Enough to tell one set of files from another by chance never in practice,
// short enough to read in a plan file.
constexpr qsizetype kFingerprintDigits = 16;

// One file as read: its bytes, or why it could not be read.
struct TFileRead {
    std::filesystem::path Path;
    std::optional<std::string> Bytes;
    std::string Fault;  // the loader's message, when Bytes is empty
    std::string Mark;   // what it held, as far as a change goes
};

std::string ShaHex(QCryptographicHash::Algorithm algorithm, const std::string& bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), algorithm)
        .toHex()
        .toStdString();
}

std::string BytesMark(const std::string& bytes) {
    return std::to_string(bytes.size()) + ',' + ShaHex(QCryptographicHash::Sha1, bytes) + ';';
}

// The loader's words for a file it had no memory to read or parse.
std::string OutOfMemoryText(const std::filesystem::path& path) {
    return "Not enough memory to load the file\n" + FileReasonLine(path, SystemReason(ENOMEM));
}

// A file that could not be read is told apart by its reason; one too large
// to read, by its size and time.
std::string FaultMark(const std::filesystem::path& path, const FileReadError& error) {
    if (error.Error == ENOENT) {
        return "none;";
    }
    if (error.IsTooLarge) {
        std::error_code ignored;
        const auto time = std::filesystem::last_write_time(path, ignored).time_since_epoch().count();
        return std::to_string(error.FileSize) + ',' + std::to_string(time) + ";";
    }
    return std::string(error.what()) + ';';
}

TFileRead ReadOne(const std::filesystem::path& path) {
    TFileRead read{.Path = path};
    try {
        read.Bytes = ReadRegularFile(path, kDataFileSizeLimit);
        read.Mark = BytesMark(*read.Bytes);
    } catch (const FileReadError& error) {
        read.Mark = FaultMark(path, error);
        read.Fault = DataFileFaultText(path, error);
    } catch (const std::bad_alloc&) {
        read.Mark = "memory;";
        read.Fault = OutOfMemoryText(path);
    }
    return read;
}

// 16 hexadecimal digits of the SHA-256 of both files. The length of each
// comes first, so that bytes moved from one file to the other count as a
// change.
std::string FingerprintOf(const std::string& races, const std::string& classes) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const std::string* bytes : {&races, &classes}) {
        hash.addData(QByteArray::number(static_cast<qulonglong>(bytes->size())) + ':');
        hash.addData(QByteArrayView(bytes->data(), static_cast<qsizetype>(bytes->size())));
    }
    return hash.result().toHex().left(kFingerprintDigits).toStdString();
}

// Parses a file read: the fault, if any, goes to `data`.
template <class Table, class Parse>
bool ParseInto(TFileRead& read, TFileNaming naming, Parse parse, Table& table, TDataFolder& data) {
    if (!read.Bytes) {
        data.Fault = read.Fault;
        std::error_code ignored;
        if (!std::filesystem::exists(read.Path, ignored)) {
            data.NotFound = std::filesystem::absolute(read.Path, ignored);
        }
        return false;
    }
    const std::string label = naming == TFileNaming::FileName ? read.Path.filename().string() : read.Path.string();
    try {
        parse(*read.Bytes, label, table);
        return true;
    } catch (const LoadError& fault) {
        data.Fault = fault.what();
    } catch (const std::bad_alloc&) {
        data.Fault = OutOfMemoryText(read.Path);
    }
    return false;
}

}  // namespace

std::filesystem::path RaceFilePath(const std::filesystem::path& folder) {
    return folder / kRaceFileName;
}

std::filesystem::path ClassFilePath(const std::filesystem::path& folder) {
    return folder / kClassFileName;
}

TDataFolder LoadDataFolder(const std::filesystem::path& folder, TFileNaming naming) {
    TDataFolder data;
    TFileRead races = ReadOne(RaceFilePath(folder));
    TFileRead classes = ReadOne(ClassFilePath(folder));
    data.Marks = races.Mark + classes.Mark;
    if (races.Bytes && classes.Bytes) {
        data.Fingerprint = FingerprintOf(*races.Bytes, *classes.Bytes);
    }
    if (ParseInto(races, naming, LoadRaceXml, data.Races, data)) {
        ParseInto(classes, naming, LoadClassXml, data.Classes, data);
    }
    return data;
}

std::string DataFolderMarks(const std::filesystem::path& folder) {
    return ReadOne(RaceFilePath(folder)).Mark + ReadOne(ClassFilePath(folder)).Mark;
}

}  // namespace expcalc
