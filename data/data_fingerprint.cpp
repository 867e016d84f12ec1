#include "data/data_fingerprint.h"

#include <QCryptographicHash>

#include "data/file_bytes.h"
#include "data/game_data_loader.h"

namespace expcalc {

namespace {

// Enough to tell one set of files from another by chance never in practice,
// short enough to read in a plan file.
constexpr qsizetype kFingerprintDigits = 16;

}  // namespace

std::string DataFingerprint(const std::filesystem::path& folder) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    try {
        for (const char* name : {kRaceFileName, kClassFileName}) {
            const std::string bytes = ReadRegularFile(folder / name, kDataFileSizeLimit);
            // The length first, so that bytes moved from one file to the
            // other count as a change.
            const QByteArray length = QByteArray::number(static_cast<qulonglong>(bytes.size())) + ':';
            hash.addData(length);
            hash.addData(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
        }
    } catch (const FileReadError&) {
        return {};
    }
    return hash.result().toHex().left(kFingerprintDigits).toStdString();
}

}  // namespace expcalc
