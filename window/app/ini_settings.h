#pragma once
// Settings files of earlier versions: INI text as Qt's QSettings wrote it
// (sections, %-escaped keys, quoted and backslash-escaped values, lists
// separated by commas, "@ByteArray(...)" for bytes). Read from bytes
// already in memory, so that a user's recent plans, pins and last session
// carry over to the settings the program writes now.
//
// Values come back as QSettings gave them: a text, a list of texts (a value
// with a comma outside quotes), bytes, or no value ("@Invalid()", which an
// empty list was written as). Values of other kinds ("@Variant(...)",
// "@Rect(...)"), which the program never wrote, stay texts.

#include <QByteArrayView>
#include <QVariantMap>

namespace expcalc {

// Every key of the text ("section/key") with its value. Lines that are no
// section and no "key=value" are passed over, as QSettings passes them.
QVariantMap ParseIniSettings(QByteArrayView text);

}  // namespace expcalc
