#include "data/plan_code.h"

#include <zlib.h>

#include <QByteArray>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QtEndian>
#include <cctype>
#include <cstdint>

#include "data/attribute_rows.h"

namespace expcalc {

namespace {

// The parts of a plan in a code, by number. The numbers are fixed for good:
// stored codes name them.
enum TPart : int {
    kRace = 0,
    kClass = 1,
    kRaceEntry = 2,
    kClassEntry = 3,
    kLevel = 4,
    kValues = 5,
    kPositions = 6,
    kFingerprint = 7,
    kNote = 8,
    // The levelling route: [level, values, positions (when they differ)]
    // per stage, when the plan has more than one.
    kStages = 9,
};
constexpr int kPartCount = 10;
// Level, values and positions.
constexpr qsizetype kStageParts = 3;

// The flag byte's one meaning so far.
constexpr char kCompressed = 0x01;
constexpr qsizetype kFlagBytes = 1;
constexpr qsizetype kCheckBytes = 2;

constexpr auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

[[noreturn]] void Fail(const std::string& why) {
    throw TPlanFileError(why);
}

std::string Prefix() {
    return kPlanCodeStem + std::to_string(kPlanCodeVersion) + ":";
}

[[noreturn]] void Damaged() {
    Fail("The code is damaged or cut short: copy it whole, from \"" + Prefix() + "\" to its last letter");
}

[[noreturn]] void Newer() {
    Fail("The code holds parts this version does not know: it was made by a newer version of the calculator");
}

QByteArray Checked(QByteArray bytes) {
    const quint16 check = qChecksum(QByteArrayView(bytes), Qt::ChecksumIso3309);
    bytes.resize(bytes.size() + kCheckBytes);
    qToBigEndian(check, bytes.data() + bytes.size() - kCheckBytes);
    return bytes;
}

// zlib's whole stream; empty when it does not fit `most` bytes or is no
// stream, so that a small code never unpacks to more than a plan holds.
QByteArray Inflated(const QByteArray& packed, std::size_t most) {
    QByteArray out(static_cast<qsizetype>(most), '\0');
    uLongf outSize = static_cast<uLongf>(most);
    uLong inSize = static_cast<uLong>(packed.size());
    const int result = uncompress2(reinterpret_cast<Bytef*>(out.data()), &outSize,
                                   reinterpret_cast<const Bytef*>(packed.constData()), &inSize);
    if (result != Z_OK || inSize != static_cast<uLong>(packed.size())) {
        return {};
    }
    out.resize(static_cast<qsizetype>(outSize));
    return out;
}

QByteArray Deflated(const QByteArray& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    QByteArray out(static_cast<qsizetype>(size), '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.constData()),
                  static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK) {
        return {};
    }
    out.resize(static_cast<qsizetype>(size));
    return out;
}

QCborArray ValuesArray(const std::array<std::int32_t, kAttributeRows>& values) {
    QCborArray array;
    for (const std::int32_t value : values) {
        array.append(static_cast<qint64>(value));
    }
    return array;
}

// A part as the plan file would hold it; a value of a wrong kind becomes a
// null, which the plan file's checks name ("... is not a text").
QJsonValue TextValue(const QCborValue& value) {
    return value.isString() ? QJsonValue(value.toString()) : QJsonValue(QJsonValue::Null);
}

QJsonValue NumberValue(const QCborValue& value) {
    if (value.isInteger()) {
        return static_cast<double>(value.toInteger());
    }
    return value.isDouble() ? QJsonValue(value.toDouble()) : QJsonValue(QJsonValue::Null);
}

// The attributes in row order; a seventh and later are given names that
// the plan file's check refuses as no attribute.
QJsonValue AttributesValue(const QCborValue& value) {
    if (!value.isArray()) {
        return QJsonValue(QJsonValue::Null);
    }
    const QCborArray array = value.toArray();
    QJsonObject object;
    for (qsizetype row = 0; row < array.size(); ++row) {
        const QString key = row < static_cast<qsizetype>(kAttributeRows)
                                ? QLatin1String(kAttributeRowInfo[static_cast<std::size_t>(row)].Key)
                                : QStringLiteral("#%1").arg(row + 1);
        object.insert(key, NumberValue(array.at(row)));
    }
    return object;
}

// The stages as the plan file lists them; a stage of more parts than this
// version knows is a newer version's.
QJsonValue StagesValue(const QCborValue& value) {
    if (!value.isArray()) {
        return QJsonValue(QJsonValue::Null);
    }
    QJsonArray stages;
    for (const QCborValue stage : value.toArray()) {
        if (!stage.isArray()) {
            stages.append(QJsonValue(QJsonValue::Null));
            continue;
        }
        const QCborArray parts = stage.toArray();
        if (parts.size() > kStageParts) {
            Newer();
        }
        QJsonObject object;
        if (!parts.isEmpty()) {
            object.insert(QLatin1String("level"), NumberValue(parts.at(0)));
        }
        if (parts.size() > 1) {
            object.insert(QLatin1String("attributes"), AttributesValue(parts.at(1)));
        }
        if (parts.size() > 2) {
            object.insert(QLatin1String("positions"), AttributesValue(parts.at(2)));
        }
        stages.append(object);
    }
    return stages;
}

// The version the code names, after checking its stem; the rest of the
// code follows at `body`.
int CodeVersion(std::string_view code, std::size_t& body) {
    const std::string_view stem(kPlanCodeStem);
    std::size_t end = stem.size();
    while (end < code.size() && std::isdigit(static_cast<unsigned char>(code[end])) != 0) {
        ++end;
    }
    if (code.substr(0, stem.size()) != stem || end == stem.size() || end >= code.size() || code[end] != ':') {
        Fail("This is no plan code: a plan code starts with \"" + Prefix() + "\"");
    }
    body = end + 1;
    const std::string_view digits = code.substr(stem.size(), end - stem.size());
    // More digits than any version will have is a newer version still.
    const int version = digits.size() > 6 ? kPlanCodeVersion + 1 : std::stoi(std::string(digits));
    if (version > kPlanCodeVersion) {
        Fail("The code was made by a newer version of the calculator (plan code " + std::string(digits) +
             "; this version reads code " + std::to_string(kPlanCodeVersion) + ")");
    }
    if (version < 1) {
        Fail("The plan code's version " + std::string(digits) + " is unknown");
    }
    return version;
}

}  // namespace

bool LooksLikePlanCode(std::string_view text) {
    // Spaces and line breaks are ignored here too, as ParsePlanCode does:
    // the stem, a number and a colon among the first letters.
    constexpr std::size_t kLetters = 32;
    std::string start;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) == 0) {
            start += c;
            if (start.size() == kLetters) {
                break;
            }
        }
    }
    const std::string_view stem(kPlanCodeStem);
    std::size_t end = stem.size();
    while (end < start.size() && std::isdigit(static_cast<unsigned char>(start[end])) != 0) {
        ++end;
    }
    return start.substr(0, stem.size()) == stem && end > stem.size() && end < start.size() && start[end] == ':';
}

std::string FormatPlanCode(const TPlanFile& plan, bool withNote) {
    QCborMap map;
    map.insert(kRace, QString::fromStdString(plan.Race));
    map.insert(kClass, QString::fromStdString(plan.Class));
    if (plan.RaceEntry > 0) {
        map.insert(kRaceEntry, plan.RaceEntry);
    }
    if (plan.ClassEntry > 0) {
        map.insert(kClassEntry, plan.ClassEntry);
    }
    map.insert(kLevel, plan.Level);
    map.insert(kValues, ValuesArray(plan.Values));
    if (plan.Positions) {
        map.insert(kPositions, ValuesArray(*plan.Positions));
    }
    if (!plan.DataFingerprint.empty()) {
        // Hex digits take half the room as bytes; anything else stays text.
        const QByteArray text = QByteArray::fromStdString(plan.DataFingerprint);
        const QByteArray bytes = QByteArray::fromHex(text);
        map.insert(kFingerprint, bytes.toHex() == text ? QCborValue(bytes) : QCborValue(QString::fromUtf8(text)));
    }
    if (plan.Stages.size() > 1) {
        QCborArray stages;
        for (const TPlanFileStage& stage : plan.Stages) {
            QCborArray parts{stage.Level, ValuesArray(stage.Values)};
            if (stage.Positions) {
                parts.append(ValuesArray(*stage.Positions));
            }
            stages.append(parts);
        }
        map.insert(kStages, stages);
    }
    if (withNote && !plan.Note.empty()) {
        map.insert(kNote, QString::fromStdString(plan.Note));
    }
    const QByteArray body = map.toCborValue().toCbor();
    // Packed only where that makes the code shorter: a long note.
    const QByteArray packed = Deflated(body);
    const bool pack = !packed.isEmpty() && packed.size() < body.size();
    const QByteArray bytes = Checked(QByteArray(1, pack ? kCompressed : '\0') + (pack ? packed : body));
    return Prefix() + bytes.toBase64(kBase64).toStdString();
}

TPlanFile ParsePlanCode(std::string_view text) {
    // A chat may break a long line or wrap it in spaces.
    std::string code;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) == 0) {
            if (code.size() >= kPlanCodeMaxChars) {
                Fail("The code is too long for a plan (more than " + std::to_string(kPlanCodeMaxChars) +
                     " characters)");
            }
            code += c;
        }
    }
    if (code.empty()) {
        Fail("The code is empty");
    }
    std::size_t start = 0;
    CodeVersion(code, start);
    const QByteArray letters = QByteArray::fromStdString(code.substr(start));
    const auto decoded = QByteArray::fromBase64Encoding(letters, kBase64 | QByteArray::AbortOnBase64DecodingErrors);
    // The letters must be the very ones the bytes make: a last letter
    // changed only in the bits that carry nothing is damage too.
    if (!decoded || decoded.decoded.toBase64(kBase64) != letters || decoded.decoded.size() < kFlagBytes + kCheckBytes) {
        Damaged();
    }
    const QByteArray& bytes = decoded.decoded;
    const QByteArray checked = bytes.left(bytes.size() - kCheckBytes);
    if (Checked(checked) != bytes) {
        Damaged();
    }
    const char flags = checked.front();
    if ((flags & ~kCompressed) != 0) {
        Newer();
    }
    QByteArray body = checked.mid(kFlagBytes);
    if ((flags & kCompressed) != 0) {
        body = Inflated(body, kPlanCodeMaxChars);
        if (body.isEmpty()) {
            Damaged();
        }
    }
    QCborParserError error{};
    const QCborValue value = QCborValue::fromCbor(body, &error);
    if (error.error != QCborError::NoError || !value.isMap() || value.toCbor() != body) {
        Damaged();
    }
    const QCborMap map = value.toMap();
    for (auto part = map.constBegin(); part != map.constEnd(); ++part) {
        if (!part.key().isInteger() || part.key().toInteger() < 0 || part.key().toInteger() >= kPartCount) {
            Newer();
        }
    }

    // The plan file these parts make, read as any plan file is.
    QJsonObject root;
    root.insert(QLatin1String("format"), QLatin1String("expcalc-plan"));
    root.insert(QLatin1String("version"), kPlanFormatVersion);
    const auto put = [&map, &root](int part, const char* key, QJsonValue (*convert)(const QCborValue&)) {
        if (map.contains(part)) {
            root.insert(QLatin1String(key), convert(map.value(part)));
        }
    };
    put(kRace, "race", TextValue);
    put(kClass, "class", TextValue);
    put(kRaceEntry, "raceEntry", NumberValue);
    put(kClassEntry, "classEntry", NumberValue);
    put(kLevel, "level", NumberValue);
    put(kValues, "attributes", AttributesValue);
    put(kPositions, "positions", AttributesValue);
    put(kNote, "note", TextValue);
    put(kStages, "stages", StagesValue);
    if (map.contains(kFingerprint)) {
        const QCborValue print = map.value(kFingerprint);
        QJsonObject data;
        data.insert(QLatin1String("fingerprint"), print.isByteArray()
                                                      ? QJsonValue(QString::fromLatin1(print.toByteArray().toHex()))
                                                      : TextValue(print));
        root.insert(QLatin1String("data"), data);
    }
    return ParsePlanFile(QJsonDocument(root).toJson(QJsonDocument::Compact).toStdString());
}

}  // namespace expcalc
