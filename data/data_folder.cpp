#include "data/data_folder.h"

#include <gcrypt.h>
#include <QByteArray>
#include <QCryptographicHash>

#include <array>
#include <cerrno>
#include <memory>
#include <new>
#include <optional>
#include <system_error>

#include "data/file_bytes.h"
#include "data/load_error.h"

namespace expcalc {

namespace {

// Enough to tell one set of files from another by chance never in practice,
// short enough to read in a plan file.
constexpr std::size_t kFingerprintDigits = 16;

// One file as read: its bytes, or why it could not be read.
struct TFileRead {
    std::filesystem::path Path;
    std::optional<TFileBytes> Bytes;
    std::string Fault;  // the loader's message, when Bytes is empty
    std::string Mark;   // what it held, as far as a change goes
};

// A file read is marked by its size here and by its bytes in the hash of
// both files (ContentsHash).
std::string BytesMark(const TFileBytes& bytes) {
    return std::to_string(bytes.Size()) + ';';
}

// The loader's words for a file it had no memory to read or parse.
std::string OutOfMemoryText(const std::filesystem::path& path) {
    return "Not enough memory to load the file\n" + FileReasonLine(path, SystemReason(ENOMEM));
}

// A file that could not be read is told apart by its reason; one too large
// to read, by its size and time.
std::string FaultMark(const std::filesystem::path& path, const TFileReadError& error) {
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
        read.Bytes = ReadRegularFileBytes(path, kDataFileSizeLimit);
        read.Mark = BytesMark(*read.Bytes);
    } catch (const TFileReadError& error) {
        read.Mark = FaultMark(path, error);
        read.Fault = DataFileFaultText(path, error);
    } catch (const std::bad_alloc&) {
        read.Mark = "memory;";
        read.Fault = OutOfMemoryText(path);
    }
    return read;
}

// What the hash of both files covers, given to Write(data, size): each file
// read as its length, ':' and its bytes. The length first, so that bytes
// moved from one file to the other count as a change.
template <class Write>
void HashedBytes(const TFileRead& races, const TFileRead& classes, Write write) {
    for (const TFileRead* read : {&races, &classes}) {
        if (read->Bytes) {
            const std::string length = std::to_string(read->Bytes->Size()) + ':';
            write(length.data(), length.size());
            write(read->Bytes->Data(), read->Bytes->Size());
        }
    }
}

// The SHA-256 of HashedBytes, in hexadecimal digits. The one hash of every
// byte read; the plan's fingerprint is its first digits, the marks hold all
// of it.
std::string ContentsHash(const TFileRead& races, const TFileRead& classes) {
    // Libgcrypt's own start: it refuses a run-time library older than the
    // one built against, and then Qt's code hashes below.
    static const bool kLibraryReady = gcry_check_version(GCRYPT_VERSION) != nullptr;
    gcry_md_hd_t hash = nullptr;
    if (kLibraryReady && gcry_md_open(&hash, GCRY_MD_SHA256, 0) == 0) {
        HashedBytes(races, classes, [hash](const char* data, std::size_t size) { gcry_md_write(hash, data, size); });
        const unsigned char* digest = gcry_md_read(hash, GCRY_MD_SHA256);
        const QByteArray hex = QByteArray(reinterpret_cast<const char*>(digest),
                                          static_cast<qsizetype>(gcry_md_get_algo_dlen(GCRY_MD_SHA256)))
                                   .toHex();
        gcry_md_close(hash);
        return hex.toStdString();
    }
    // Otherwise Libgcrypt failed to open a hash for want of memory: the same
    // hash by Qt's slower code, so that a plan still finds its data.
    QCryptographicHash slow(QCryptographicHash::Sha256);
    HashedBytes(races, classes, [&slow](const char* data, std::size_t size) {
        slow.addData(QByteArrayView(data, static_cast<qsizetype>(size)));
    });
    return slow.result().toHex().toStdString();
}

std::string MarksOf(const TFileRead& races, const TFileRead& classes, const std::string& hash) {
    return races.Mark + classes.Mark + hash;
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
        parse(read.Bytes->View(), label, table);
        return true;
    } catch (const TLoadError& fault) {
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
    const std::string hash = ContentsHash(races, classes);
    data.Marks = MarksOf(races, classes, hash);
    if (races.Bytes && classes.Bytes) {
        data.Fingerprint = hash.substr(0, kFingerprintDigits);
    }
    if (ParseInto(races, naming, LoadRaceXml, data.Races, data)) {
        ParseInto(classes, naming, LoadClassXml, data.Classes, data);
    }
    return data;
}

std::string DataFolderMarks(const std::filesystem::path& folder) {
    const TFileRead races = ReadOne(RaceFilePath(folder));
    const TFileRead classes = ReadOne(ClassFilePath(folder));
    return MarksOf(races, classes, ContentsHash(races, classes));
}

}  // namespace expcalc
