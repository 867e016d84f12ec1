#pragma once
// How a fault that ends a handler reaches the user.

#include <QString>
#include <functional>

namespace expcalc {

// Receives the finished message text. The window takes one of these so that
// tests can replace the modal message box.
using TErrorReporter = std::function<void(const QString& text)>;

// The error's text as shown: a "." is added when the last character has a
// higher character code than "." (a letter or a digit); a text that ends in
// ".", ")", a blank or another lower code is left as it is.
QString ErrorMessageText(const QString& errorText);

// A message box captioned with the application's display name, with the
// error icon and an OK button.
void ShowErrorBox(const QString& text);

}  // namespace expcalc
