#include "help_texts.h"

#include <QCoreApplication>

namespace expcalc {

QString HelpText() {
    return QStringLiteral(
        "<h3>Keyboard</h3>"
        "<p>Attribute values: type digits, or press Up / Down to step by one. Tab moves between the values, "
        "the lists, the chart and the OK button.</p>"
        "<p>Chart: Ctrl+C copies the selected row; its context menu (right click, the Menu key or Shift+F10) "
        "also copies the whole chart. Typing a number selects that level.</p>"
        "<p>Ctrl+Shift+C copies a summary of the plan. Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Shift+S, Ctrl+Q and F1 work "
        "anywhere in the window. Undo (Ctrl+Z) and Redo work everywhere except inside an attribute value, "
        "where Ctrl+Z, Ctrl+C, Ctrl+V and Ctrl+X do nothing; use the Edit menu there.</p>"
        "<h3>Plans</h3>"
        "<p>File &gt; Save keeps race, class, level and the six values as a .expplan file; File &gt; Open puts "
        "one on show again. File &gt; Open Recent &gt; Last session brings back the plan on show when the "
        "window was last closed.</p>"
        "<h3>Data files</h3>"
        "<p>The calculator reads tarnrace.xml and tarnclass.xml from the folder it is started in. A faulty "
        "file is reported with the fault, the file and the entry.</p>");
}

QString AboutText() {
    return QStringLiteral("<h3>Experience Calculator %1</h3>"
                          "<p>Plans a role-playing game character: experience for levels 1 to 200, character "
                          "points for six attributes, hit points, mana and encumbrance.</p>"
                          "<p>Free software under the MIT licence.</p>")
        .arg(QCoreApplication::applicationVersion());
}

}  // namespace expcalc
