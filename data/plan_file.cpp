/*
 * Reads and writes plan files, which are JSON objects with a format name, a format version and the
 * plan's fields. ReadPlanFile reads the bytes under a size limit and turns read errors into
 * messages, then ParsePlanFile checks the encoding, the JSON syntax, the format and the version
 * before reading each field through small helpers that each handle one kind of field. Every fault
 * leaves through Fail as a TPlanFileError whose text names the field in words. FormatPlanFile
 * writes the same keys back and labels the file with the lowest format version that reads it
 * rightly.
 */
#include "data/plan_file.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <limits>

#include "data/display_text.h"
#include "data/file_bytes.h"
#include "data/game_types.h"

namespace expcalc {

namespace {

// The value every plan's "format" key must hold; ParsePlanFile refuses any file whose key is
// missing, not a text, or different.
constexpr const char* kFormatName = "expcalc-plan";
// The format a reader of version 1 reads rightly.
constexpr int kFirstFormatVersion = 1;
// The format of a plan that names a later entry of a name.
constexpr int kEntryFormatVersion = 2;
// The format of a plan of more than one stage.
constexpr int kStagesFormatVersion = 3;

// The only way faults leave this file; Stages catches the error to put the stage's number in front
// of its text.
[[noreturn]] void Fail(const std::string& why) {
    throw TPlanFileError(why);
}

// A whole number that fits 32 bits, or a fault naming the field.
std::int32_t Integer(const QJsonObject& object, const char* key, const std::string& field) {
    const QJsonValue value = object.value(QLatin1String(key));
    // Only a missing key counts as absent; a key holding null, a text or any other kind goes on to
    // the "not a whole number" fault below.
    if (value.isUndefined()) {
        Fail("The plan has no " + field);
    }
    // A value that is no number becomes NaN here, so the finiteness test refuses it too; 3.0
    // passes as whole, 3.5 does not.
    const double number = value.toDouble(std::numeric_limits<double>::quiet_NaN());
    if (!value.isDouble() || !std::isfinite(number) || std::trunc(number) != number) {
        Fail("The plan's " + field + " is not a whole number");
    }
    // Whole, but beyond what the calculator holds (32 bits).
    if (number > std::numeric_limits<std::int32_t>::max()) {
        // The int32 limits convert to double exactly, so 2147483647 passes and 2147483648 is
        // refused as too large.
        Fail("The plan's " + field + " is too large (at most " +
             std::to_string(std::numeric_limits<std::int32_t>::max()) + ")");
    }
    if (number < std::numeric_limits<std::int32_t>::min()) {
        Fail("The plan's " + field + " is too small (at least " +
             std::to_string(std::numeric_limits<std::int32_t>::min()) + ")");
    }
    // The checks above leave only whole numbers inside the int32 range, so this conversion loses
    // nothing.
    return static_cast<std::int32_t>(number);
}

std::string Text(const QJsonObject& object, const char* key, const std::string& field, bool required) {
    const QJsonValue value = object.value(QLatin1String(key));
    // An optional key that is absent reads as the empty text, so the caller cannot tell it from a
    // key holding "".
    if (value.isUndefined() && !required) {
        return {};
    }
    if (!value.isString()) {
        // A required key that is absent is "missing"; any present value that is not a text, null
        // included, is "not a text".
        Fail(value.isUndefined() ? "The plan has no " + field : "The plan's " + field + " is not a text");
    }
    return value.toString().toStdString();
}

// One whole number per attribute, by the attributes' short names. A name
// the format does not know is refused as a missing one is: it is a typing
// slip ("STRR") or a plan of another game, and dropping it would open a
// plan that is not what its file says.
std::array<std::int32_t, kAttributeRows> Attributes(const QJsonObject& object, const char* what) {
    // Unknown keys are looked for before missing ones, so an object holding "STRR" instead of a
    // real key is named by the slip rather than by the key it lacks.
    for (auto key = object.begin(); key != object.end(); ++key) {
        bool known = false;
        for (const TAttributeRowInfo& info : kAttributeRowInfo) {
            // There is no early exit: every row is compared, and the list of names is built only
            // when a key is refused.
            known = known || key.key() == QLatin1String(info.Key);
        }
        if (!known) {
            std::string names;
            for (const TAttributeRowInfo& info : kAttributeRowInfo) {
                names += (names.empty() ? "" : ", ") + std::string(info.Key);
            }
            Fail("The plan's " + std::string(what) + "s name \"" + QuotedText(key.key().toStdString()) +
                 "\", which is no attribute (the attributes are " + names + ")");
        }
    }
    std::array<std::int32_t, kAttributeRows> values{};
    // Every row must be present and whole; a fault names the field as the row's key followed by
    // "value" or "position".
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        const char* key = kAttributeRowInfo[row].Key;
        values[row] = Integer(object, key, std::string(key) + " " + what);
    }
    return values;
}

// Writes the same keys Attributes reads, one per row, so a written plan reads back to the same
// values.
QJsonObject AttributesObject(const std::array<std::int32_t, kAttributeRows>& values) {
    QJsonObject object;
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        object.insert(QLatin1String(kAttributeRowInfo[row].Key), values[row]);
    }
    return object;
}

// Which entry of a name: absent (0), or a count from 1.
std::int32_t Entry(const QJsonObject& object, const char* key, const std::string& field) {
    // Absent gives 0, so 0 means "not named"; a present 0 or negative value is refused rather than
    // taken as absent.
    if (!object.contains(QLatin1String(key))) {
        return 0;
    }
    const std::int32_t entry = Integer(object, key, field);
    if (entry < 1) {
        Fail("The plan's " + field + " " + std::to_string(entry) + " is no entry (the first is 1)");
    }
    return entry;
}

// Changes only the first byte, to join messages: a helper's "The plan has no level" becomes "Stage
// 2: the plan has no level", and StageOrderFault's "stage 1: ..." becomes "Stage 1: ...".
std::string WithFirstLetter(std::string text, bool upper) {
    if (!text.empty()) {
        const auto letter = static_cast<unsigned char>(text[0]);
        text[0] = static_cast<char>(upper ? std::toupper(letter) : std::tolower(letter));
    }
    return text;
}

// Reads a stage with the same checks and messages as the plan's own level, values and positions;
// Stages adds the stage number.
TPlanFileStage Stage(const QJsonValue& value) {
    if (!value.isObject()) {
        Fail("it is no list of a level and attribute values");
    }
    const QJsonObject object = value.toObject();
    TPlanFileStage stage;
    stage.Level = Integer(object, "level", "level");
    const QJsonValue attributes = object.value(QLatin1String("attributes"));
    if (!attributes.isObject()) {
        Fail("The plan has no attribute values");
    }
    stage.Values = Attributes(attributes.toObject(), "value");
    const QJsonValue positions = object.value(QLatin1String("positions"));
    if (!positions.isUndefined()) {
        if (!positions.isObject()) {
            Fail("The plan's positions are no list of attributes");
        }
        stage.Positions = Attributes(positions.toObject(), "position");
    }
    return stage;
}

// The stages of a route, each as the plan's own fields are read and named
// by its number; one of them must be the stage on show.
std::vector<TPlanFileStage> Stages(const QJsonValue& value, const TPlanFile& plan) {
    if (!value.isArray()) {
        Fail("The plan's stages are no list");
    }
    const QJsonArray list = value.toArray();
    std::vector<TPlanFileStage> stages;
    std::vector<std::int32_t> levels;
    // At most kPlanMaxStages + 1 stages are read, so a huge list stops early while still being
    // known to have too many.
    for (qsizetype index = 0; index < list.size() && static_cast<std::size_t>(index) <= kPlanMaxStages; ++index) {
        try {
            stages.push_back(Stage(list.at(index)));
        } catch (const TPlanFileError& error) {
            Fail("Stage " + std::to_string(index + 1) + ": " + WithFirstLetter(error.what(), false));
        }
        levels.push_back(stages.back().Level);
    }
    if (static_cast<std::size_t>(list.size()) > kPlanMaxStages) {
        // Padding the levels to the list's true size lets StageOrderFault report the real count;
        // its count check comes before any level is looked at.
        levels.resize(static_cast<std::size_t>(list.size()));
    }
    if (const std::string fault = StageOrderFault(levels); !fault.empty()) {
        Fail(WithFirstLetter(fault, true));
    }
    // A stage or plan without positions compares as if its arrows sat on its values.
    const auto positions = [](const auto& values, const auto& held) { return held.value_or(values); };
    // One stage must match the plan's own level, values and positions; a route of exactly one
    // stage is then returned as empty, the plan alone.
    const bool onShow = std::any_of(stages.begin(), stages.end(), [&](const TPlanFileStage& stage) {
        return stage.Level == plan.Level && stage.Values == plan.Values &&
               positions(stage.Values, stage.Positions) == positions(plan.Values, plan.Positions);
    });
    if (!onShow) {
        Fail("The plan's level " + std::to_string(plan.Level) + " and attribute values are none of its stages");
    }
    // One stage is the plan itself.
    return stages.size() > 1 ? stages : std::vector<TPlanFileStage>{};
}

// A size of 0 means the size is unknown and gives "more than the ..."; the MiB figure is the limit
// shifted down by 20 bits, rounded down.
std::string TooLargeForAPlan(std::size_t size) {
    const std::string most = std::to_string(kPlanFileMaxBytes) + " bytes (" + std::to_string(kPlanFileMaxBytes >> 20) +
                             " MiB), the most a plan may hold";
    return "The file is too large for a plan: " + (size != 0 ? std::to_string(size) + " bytes, more" : "more") +
           " than the " + most;
}

// The encoding a byte order mark or the zero bytes of UTF-16 and UTF-32
// give away; null for none of them.
const char* WideEncoding(std::string_view bytes) {
    // A text shorter than the mark yields a shorter prefix, which never matches.
    const auto starts = [&bytes](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    // UTF-32 is tested first, because its little-endian mark "\xFF\xFE\x00\x00" also starts with
    // the UTF-16 little-endian mark.
    if (starts(std::string_view("\x00\x00\xFE\xFF", 4)) || starts(std::string_view("\xFF\xFE\x00\x00", 4))) {
        return "UTF-32";
    }
    if (starts("\xFE\xFF") || starts("\xFF\xFE")) {
        return "UTF-16";
    }
    // A JSON text starts with an ASCII character; spelled in UTF-16 or
    // UTF-32 without a mark, a zero byte comes first or second.
    if (bytes.size() >= 4 && (bytes[0] == '\0' || bytes[1] == '\0')) {
        // For "{" the first four bytes are 7B 00 22 00 in UTF-16LE, 00 7B 00 22 in UTF-16BE, 7B 00
        // 00 00 in UTF-32LE and 00 00 00 7B in UTF-32BE, each landing on its own branch here.
        return (bytes[0] == '\0' && bytes[1] == '\0') || (bytes[2] == '\0' && bytes[3] == '\0') ? "UTF-32" : "UTF-16";
    }
    return nullptr;
}

}  // namespace

// Returns the empty text when the levels form a valid route; the messages start lowercase so that
// callers can put them after a prefix.
std::string StageOrderFault(const std::vector<std::int32_t>& levels) {
    if (levels.size() > kPlanMaxStages) {
        return "the plan has " + std::to_string(levels.size()) + " stages, more than the " +
               std::to_string(kPlanMaxStages) + " a route may hold";
    }
    for (std::size_t index = 0; index < levels.size(); ++index) {
        const std::string stage = "stage " + std::to_string(index + 1);
        const std::int32_t level = levels[index];
        // Each level must lie within 1 to kLastLevel.
        if (level < 1 || level > kLastLevel) {
            return stage + ": level " + std::to_string(level) + " lies outside 1 to " + std::to_string(kLastLevel);
        }
        // Levels must rise strictly: 10 followed by 10 is refused as "stage 2: level 10 is not
        // above stage 1's level 10".
        if (index > 0 && level <= levels[index - 1]) {
            return stage + ": level " + std::to_string(level) + " is not above stage " + std::to_string(index) +
                   "'s level " + std::to_string(levels[index - 1]);
        }
    }
    return {};
}

TPlanFile ReadPlanFile(const std::filesystem::path& path) {
    std::string bytes;
    try {
        bytes = ReadRegularFile(path, kPlanFileMaxBytes);
    } catch (const TFileReadError& error) {
        if (error.IsTooLarge) {
            // The reader's FileSize goes into the message; a 0 there makes it say "more than"
            // without a number.
            Fail(TooLargeForAPlan(error.FileSize));
        }
        // Fail never returns, so no case falls through into the next one.
        switch (error.Error) {
            case ENOENT: Fail("The file does not exist");
            case ELOOP: Fail("The links of this path form a loop (" + std::string(error.what()) + ")");
            default: Fail(error.what());
        }
    }
    return ParsePlanFile(bytes);
}

TPlanFile ParsePlanFile(std::string_view bytes) {
    // Checked again here for text that does not come through ReadPlanFile.
    if (bytes.size() > kPlanFileMaxBytes) {
        Fail(TooLargeForAPlan(0));
    }
    if (bytes.empty()) {
        Fail("The file is empty");
    }
    // Tested before the JSON parser, so a UTF-16 or UTF-32 file is named by its encoding rather
    // than by a syntax error.
    if (const char* encoding = WideEncoding(bytes)) {
        Fail(std::string("The file is written in ") + encoding + "; plans are UTF-8");
    }
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), &error);
    if (error.error != QJsonParseError::NoError) {
        Fail("The file is not a plan: " + error.errorString().toStdString() + " at character " +
             std::to_string(error.offset));
    }
    const QJsonObject root = document.object();
    // A JSON array yields an empty object here, and the isObject test refuses it; a "format" value
    // that is not a text reads as the empty text and is refused too.
    if (!document.isObject() || root.value(QLatin1String("format")).toString() != QLatin1String(kFormatName)) {
        Fail("The file is not an Experience Calculator plan");
    }
    // The version is checked before the other fields, so a newer plan is reported as newer rather
    // than by whichever later check its new contents fail.
    const std::int32_t version = Integer(root, "version", "format version");
    if (version > kPlanFormatVersion) {
        Fail("The plan was written by a newer version of the calculator (plan format " + std::to_string(version) +
             "; this version reads format " + std::to_string(kPlanFormatVersion) + ")");
    }
    if (version < 1) {
        Fail("The plan's format version " + std::to_string(version) + " is unknown");
    }

    TPlanFile plan;
    plan.Race = Text(root, "race", "race", true);
    plan.Class = Text(root, "class", "class", true);
    plan.Level = Integer(root, "level", "level");
    if (plan.Level < 1 || plan.Level > kLastLevel) {
        Fail("The plan's level " + std::to_string(plan.Level) + " lies outside 1 to " + std::to_string(kLastLevel));
    }
    const QJsonValue attributes = root.value(QLatin1String("attributes"));
    if (!attributes.isObject()) {
        Fail("The plan has no attribute values");
    }
    plan.Values = Attributes(attributes.toObject(), "value");
    const QJsonValue positions = root.value(QLatin1String("positions"));
    if (!positions.isUndefined()) {
        if (!positions.isObject()) {
            Fail("The plan's positions are no list of attributes");
        }
        plan.Positions = Attributes(positions.toObject(), "position");
    }
    // An absent race or class entry stays 0.
    plan.RaceEntry = Entry(root, "raceEntry", "race entry");
    plan.ClassEntry = Entry(root, "classEntry", "class entry");
    // The data object is optional; when it is absent, folder, relative folder and fingerprint stay
    // empty, and any other kind of value is refused.
    if (const QJsonValue data = root.value(QLatin1String("data")); data.isObject()) {
        const QJsonObject where = data.toObject();
        plan.DataFolder = Text(where, "folder", "data folder", false);
        plan.DataFolderRelative = Text(where, "relative", "relative data folder", false);
        plan.DataFingerprint = Text(where, "fingerprint", "data fingerprint", false);
    } else if (!data.isUndefined()) {
        Fail("The plan's data are no list of folder and fingerprint");
    }
    // Stages are read after the level, values and positions because one stage must match them.
    if (const QJsonValue stages = root.value(QLatin1String("stages")); !stages.isUndefined()) {
        plan.Stages = Stages(stages, plan);
    }
    plan.Note = Text(root, "note", "note", false);
    // Characters as a user counts them (code points), not UTF-16 units.
    if (CharacterCount(plan.Note) > kPlanNoteMaxChars) {
        Fail("The plan's note is longer than " + std::to_string(kPlanNoteMaxChars) + " characters");
    }
    return plan;
}

std::string FormatPlanFile(const TPlanFile& plan) {
    QJsonObject root;
    root.insert(QLatin1String("format"), QLatin1String(kFormatName));
    // A later entry of a name would open as the first in a reader of
    // version 1: such a plan says the version that reads it rightly.
    // A route would open as its stage on show only: such a plan says the
    // version that reads its stages.
    const bool laterEntry = plan.RaceEntry > 1 || plan.ClassEntry > 1;
    const bool route = plan.Stages.size() > 1;
    // A route takes format 3 whatever its entries are; without one, an entry above 1 takes format
    // 2, and everything else format 1.
    root.insert(QLatin1String("version"), route        ? kStagesFormatVersion
                                          : laterEntry ? kEntryFormatVersion
                                                       : kFirstFormatVersion);
    root.insert(QLatin1String("race"), QString::fromStdString(plan.Race));
    root.insert(QLatin1String("class"), QString::fromStdString(plan.Class));
    // Entries are written only when above 0, so 0 reads back as absent; an entry of 1 is written,
    // while the version stays 1.
    if (plan.RaceEntry > 0) {
        root.insert(QLatin1String("raceEntry"), plan.RaceEntry);
    }
    if (plan.ClassEntry > 0) {
        root.insert(QLatin1String("classEntry"), plan.ClassEntry);
    }
    root.insert(QLatin1String("level"), plan.Level);
    root.insert(QLatin1String("attributes"), AttributesObject(plan.Values));
    if (plan.Positions) {
        root.insert(QLatin1String("positions"), AttributesObject(*plan.Positions));
    }
    if (!plan.DataFolder.empty() || !plan.DataFingerprint.empty()) {
        QJsonObject data;
        // Whenever the data object is written, "folder" is written too, even as the empty text;
        // "relative" and "fingerprint" only when they are set.
        data.insert(QLatin1String("folder"), QString::fromStdString(plan.DataFolder));
        if (!plan.DataFolderRelative.empty()) {
            data.insert(QLatin1String("relative"), QString::fromStdString(plan.DataFolderRelative));
        }
        if (!plan.DataFingerprint.empty()) {
            data.insert(QLatin1String("fingerprint"), QString::fromStdString(plan.DataFingerprint));
        }
        root.insert(QLatin1String("data"), data);
    }
    // A single stage is left out, the same as Stages returns nothing for a list of one.
    if (plan.Stages.size() > 1) {
        QJsonArray stages;
        for (const TPlanFileStage& stage : plan.Stages) {
            QJsonObject object;
            object.insert(QLatin1String("level"), stage.Level);
            object.insert(QLatin1String("attributes"), AttributesObject(stage.Values));
            if (stage.Positions) {
                object.insert(QLatin1String("positions"), AttributesObject(*stage.Positions));
            }
            stages.append(object);
        }
        root.insert(QLatin1String("stages"), stages);
    }
    if (!plan.Note.empty()) {
        root.insert(QLatin1String("note"), QString::fromStdString(plan.Note));
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace expcalc
