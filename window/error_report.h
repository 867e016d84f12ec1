#pragma once
// How a fault that ends a handler reaches the user.

#include <QString>
#include <functional>
#include <memory>

class QMessageBox;

namespace expcalc {

// Receives the finished message text. The window takes one of these so that
// tests can replace the modal message box.
using TErrorReporter = std::function<void(const QString& text)>;

// The error's text as shown: a "." is added when the last character has a
// higher character code than "." (a letter or a digit); a text that ends in
// ".", ")", a blank or another lower code is left as it is.
QString ErrorMessageText(const QString& errorText);

// What a message box shows of a text of any size, so that the box always
// fits the screen and no line loses words. The box wraps the text itself,
// once, at blanks; only a word longer than kErrorBoxLineLength characters,
// such as a path, is broken in the text (after a "/" or at the limit). The
// number of lines, counted as kErrorBoxLineLength characters each, is
// bounded. Past kErrorBoxLines lines, the last one shown is
// kMoreInDetailsLine and Details holds the whole text, up to
// kErrorDetailsLength characters.
struct TErrorBoxText {
    QString Text;
    QString Details;  // empty when Text is the whole message
};
inline constexpr int kErrorBoxLines = 12;
inline constexpr int kErrorBoxLineLength = 90;
inline constexpr int kErrorDetailsLength = 20000;
extern const QString kMoreInDetailsLine;
TErrorBoxText BoundedErrorBoxText(const QString& text);

// A message box captioned with the application's display name, with the
// error icon and an OK button, showing `text` as plain text, bounded by
// BoundedErrorBoxText (the rest behind "Show Details…").
std::unique_ptr<QMessageBox> CreateErrorBox(const QString& text);

// CreateErrorBox, run modally.
void ShowErrorBox(const QString& text);

}  // namespace expcalc
