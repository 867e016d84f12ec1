#include "plan_file.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QString>
#include <cmath>
#include <limits>

#include "game_types.h"

namespace expcalc {

namespace {

constexpr const char* kFormatName = "expcalc-plan";

[[noreturn]] void Fail(const std::string& why) {
    throw PlanFileError(why);
}

// A whole number that fits 32 bits, or a fault naming the field.
std::int32_t Integer(const QJsonObject& object, const char* key, const std::string& field) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined()) {
        Fail("The plan has no " + field);
    }
    const double number = value.toDouble(std::numeric_limits<double>::quiet_NaN());
    if (!value.isDouble() || std::trunc(number) != number || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        Fail("The plan's " + field + " is not a whole number");
    }
    return static_cast<std::int32_t>(number);
}

std::string Text(const QJsonObject& object, const char* key, const std::string& field, bool required) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() && !required) {
        return {};
    }
    if (!value.isString()) {
        Fail(value.isUndefined() ? "The plan has no " + field : "The plan's " + field + " is not a text");
    }
    return value.toString().toStdString();
}

// One whole number per attribute, by the attributes' short names.
std::array<std::int32_t, kAttributeRows> Attributes(const QJsonObject& object, const char* what) {
    std::array<std::int32_t, kAttributeRows> values{};
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        const char* key = kAttributeRowInfo[row].Key;
        values[row] = Integer(object, key, std::string(key) + " " + what);
    }
    return values;
}

QJsonObject AttributesObject(const std::array<std::int32_t, kAttributeRows>& values) {
    QJsonObject object;
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        object.insert(QLatin1String(kAttributeRowInfo[row].Key), values[row]);
    }
    return object;
}

}  // namespace

TPlanFile ParsePlanFile(std::string_view bytes) {
    if (bytes.size() > kPlanFileMaxBytes) {
        Fail("The file is too large for a plan (" + std::to_string(bytes.size()) + " bytes; a plan has at most " +
             std::to_string(kPlanFileMaxBytes) + ")");
    }
    if (bytes.empty()) {
        Fail("The file is empty");
    }
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), &error);
    if (error.error != QJsonParseError::NoError) {
        Fail("The file is not a plan: " + error.errorString().toStdString() + " at character " +
             std::to_string(error.offset));
    }
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QLatin1String("format")).toString() != QLatin1String(kFormatName)) {
        Fail("The file is not an Experience Calculator plan");
    }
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
    plan.Note = Text(root, "note", "note", false);
    if (QString::fromStdString(plan.Note).size() > static_cast<qsizetype>(kPlanNoteMaxChars)) {
        Fail("The plan's note is longer than " + std::to_string(kPlanNoteMaxChars) + " characters");
    }
    return plan;
}

std::string FormatPlanFile(const TPlanFile& plan) {
    QJsonObject root;
    root.insert(QLatin1String("format"), QLatin1String(kFormatName));
    root.insert(QLatin1String("version"), kPlanFormatVersion);
    root.insert(QLatin1String("race"), QString::fromStdString(plan.Race));
    root.insert(QLatin1String("class"), QString::fromStdString(plan.Class));
    root.insert(QLatin1String("level"), plan.Level);
    root.insert(QLatin1String("attributes"), AttributesObject(plan.Values));
    if (plan.Positions) {
        root.insert(QLatin1String("positions"), AttributesObject(*plan.Positions));
    }
    if (!plan.Note.empty()) {
        root.insert(QLatin1String("note"), QString::fromStdString(plan.Note));
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace expcalc
