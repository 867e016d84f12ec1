#include "app/ini_settings.h"

#include <QStringList>
#include <algorithm>

namespace expcalc {

namespace {

bool IsLineSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    return (c >= 'a' ? c - 'a' : c - 'A') + 10;
}

// One line of the text: where it starts, how long it is, and where its
// first '=' outside quotes stands (-1 for none). A quoted value and a
// backslash before a line break run on over the break; a ';' outside
// quotes ends the line, and one at its start makes it a comment.
struct TIniLine {
    qsizetype Start = 0;
    qsizetype Length = 0;
    qsizetype Equals = -1;
};

// The line from `pos` on, `pos` moved past it; false at the end.
bool NextLine(QByteArrayView text, qsizetype& pos, TIniLine& line) {
    const qsizetype size = text.size();
    bool inQuotes = false;
    line.Equals = -1;
    line.Start = pos;
    while (line.Start < size && IsLineSpace(text[line.Start])) {
        ++line.Start;
    }
    qsizetype i = line.Start;
    while (i < size) {
        const char c = text[i++];
        if (c == '=') {
            if (!inQuotes && line.Equals == -1) {
                line.Equals = i - 1;
            }
        } else if (c == '\n' || c == '\r') {
            if (i == line.Start + 1) {
                ++line.Start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < size) {
                const char escaped = text[i++];
                // "\\\r\n" and "\\\n\r" run on over a two-byte break.
                if (i < size && ((escaped == '\n' && text[i] == '\r') || (escaped == '\r' && text[i] == '\n'))) {
                    ++i;
                }
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';') {
            if (i == line.Start + 1) {
                while (i < size && text[i] != '\n' && text[i] != '\r') {
                    ++i;
                }
                while (i < size && IsLineSpace(text[i])) {
                    ++i;
                }
                line.Start = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    pos = i;
    line.Length = i - line.Start;
    return line.Length > 0;
}

// A key as written: '\' for '/', "%XX" and "%UXXXX" for other characters.
QString UnescapedKey(QByteArrayView key) {
    const QString text = QString::fromUtf8(key);
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\')) {
            result += QLatin1Char('/');
            ++i;
            continue;
        }
        if (c != QLatin1Char('%') || i == text.size() - 1) {
            result += c;
            ++i;
            continue;
        }
        const bool wide = text[i + 1] == QLatin1Char('U');
        const qsizetype first = i + (wide ? 2 : 1);
        const qsizetype digits = wide ? 4 : 2;
        bool ok = first + digits <= text.size();
        const ushort code = ok ? QStringView(text).sliced(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            result += c;
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
    return result;
}

void ChopTrailingSpaces(QString& text, qsizetype limit) {
    while (text.size() > limit && (text.back() == QLatin1Char(' ') || text.back() == QLatin1Char('\t'))) {
        text.chop(1);
    }
}

// A value as written: one text, or texts separated by commas outside
// quotes. Spaces around an unquoted text are not part of it; escapes
// ("\n", "\x1f", octal "\0") give their character, a UTF-16 code unit.
// Returns whether the value is a list; a single text goes to `single`.
bool UnescapedValue(QByteArrayView value, QString& single, QStringList& list) {
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;  // the current text had quotes: its spaces stay
    QString current;
    qsizetype i = 0;
    const qsizetype size = value.size();
    const auto skipSpaces = [&] {
        while (i < size && (value[i] == ' ' || value[i] == '\t')) {
            ++i;
        }
    };
    skipSpaces();
    // Spaces up to here (escaped or quoted ones) are kept.
    qsizetype chopLimit = 0;
    bool chopAtEnd = true;
    while (i < size) {
        const char c = value[i];
        if (c == '\\') {
            ++i;
            if (i >= size) {
                chopAtEnd = false;
                break;
            }
            const char code = value[i++];
            static constexpr char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                                   {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                                   {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            bool simple = false;
            for (const auto& escape : kEscapes) {
                if (code == escape[0]) {
                    current += QLatin1Char(escape[1]);
                    simple = true;
                    break;
                }
            }
            if (simple) {
                // nothing more
            } else if (code == 'x' || (code >= '0' && code <= '7')) {
                const bool hex = code == 'x';
                if (hex && (i >= size || !IsHexDigit(value[i]))) {
                    if (i >= size) {
                        chopAtEnd = false;
                        break;
                    }
                    chopLimit = current.size();
                    continue;  // "\x" without digits stands for nothing
                }
                char16_t unit = hex ? 0 : static_cast<char16_t>(code - '0');
                while (i < size && (hex ? IsHexDigit(value[i]) : (value[i] >= '0' && value[i] <= '7'))) {
                    unit =
                        static_cast<char16_t>(hex ? (unit << 4) + HexValue(value[i]) : (unit << 3) + (value[i] - '0'));
                    ++i;
                }
                current += QChar(unit);
                if (i >= size) {
                    chopAtEnd = false;
                    break;
                }
            } else if (code == '\n' || code == '\r') {
                // A line continued: the break is no part of the value.
                if (i < size && (value[i] == '\n' || value[i] == '\r') && value[i] != code) {
                    ++i;
                }
            }
            // Any other escaped character stands for nothing.
            chopLimit = current.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipSpaces();
                chopLimit = current.size();
            }
        } else if (c == ',' && !inQuotes) {
            if (!quoted) {
                ChopTrailingSpaces(current, chopLimit);
            }
            isList = true;
            list.append(current);
            current.clear();
            quoted = false;
            ++i;
            skipSpaces();
            chopLimit = 0;
        } else {
            qsizetype end = i + 1;
            while (end < size && value[end] != '\\' && value[end] != '"' && value[end] != ',') {
                ++end;
            }
            current += QString::fromUtf8(value.sliced(i, end - i));
            i = end;
        }
    }
    if (chopAtEnd && !quoted) {
        ChopTrailingSpaces(current, chopLimit);
    }
    if (isList) {
        list.append(current);
    } else {
        single = current;
    }
    return isList;
}

// The value a text stands for: "@ByteArray(...)" bytes, "@String(...)" a
// text, "@Invalid()" none; "@@..." a text beginning with one '@'.
QVariant TextToValue(const QString& text) {
    if (!text.startsWith(QLatin1Char('@'))) {
        return text;
    }
    const QLatin1String kBytesStart("@ByteArray(");
    const QLatin1String kTextStart("@String(");
    if (text.endsWith(QLatin1Char(')'))) {
        if (text.startsWith(kBytesStart)) {
            return QStringView(text).sliced(kBytesStart.size()).chopped(1).toLatin1();
        }
        if (text.startsWith(kTextStart)) {
            return QStringView(text).sliced(kTextStart.size()).chopped(1).toString();
        }
        if (text == QLatin1String("@Invalid()")) {
            return {};
        }
    }
    if (text.startsWith(QLatin1String("@@"))) {
        return text.sliced(1);
    }
    return text;
}

// A list of texts; a list holding any '@' value other than "@@..." is a
// list of values, each read as above.
QVariant ListToValue(QStringList list) {
    const auto isValue = [](const QString& text) {
        return text.startsWith(QLatin1Char('@')) && !text.startsWith(QLatin1String("@@"));
    };
    if (std::any_of(list.cbegin(), list.cend(), isValue)) {
        QVariantList values;
        values.reserve(list.size());
        for (const QString& text : list) {
            values.append(TextToValue(text));
        }
        return values;
    }
    for (QString& text : list) {
        if (text.startsWith(QLatin1Char('@'))) {
            text.remove(0, 1);
        }
    }
    return list;
}

}  // namespace

QVariantMap ParseIniSettings(QByteArrayView text) {
    if (text.startsWith("\xef\xbb\xbf")) {
        text = text.sliced(3);
    }
    QVariantMap values;
    QString section;  // "name/", empty for the general section
    qsizetype pos = 0;
    TIniLine line;
    while (NextLine(text, pos, line)) {
        const QByteArrayView content = text.sliced(line.Start, line.Length);
        if (content.startsWith('[')) {
            const qsizetype close = content.indexOf(']');
            const QByteArray name =
                (close == -1 ? content.sliced(1) : content.sliced(1, close - 1)).toByteArray().trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0) {
                section.clear();
            } else if (name.compare("%general", Qt::CaseInsensitive) == 0) {
                section = QString::fromLatin1(name.sliced(1)) + QLatin1Char('/');
            } else {
                section = UnescapedKey(name) + QLatin1Char('/');
            }
            continue;
        }
        if (line.Equals == -1) {
            continue;  // a comment, or no setting
        }
        const qsizetype equals = line.Equals - line.Start;
        const QString key = section + UnescapedKey(content.first(equals).trimmed());
        QString single;
        QStringList list;
        const bool isList = UnescapedValue(content.sliced(equals + 1), single, list);
        values.insert(key, isList ? ListToValue(std::move(list)) : TextToValue(single));
    }
    return values;
}

}  // namespace expcalc
