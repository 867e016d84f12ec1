/*
 * Builds the rich texts of the Help menu's two message boxes.
 */
#include "app/help_texts.h"

#include <QCoreApplication>

namespace expcalc {

QString HelpText() {
    // The markup tags make QMessageBox show this as rich text, and '>' is written as "&gt;" to
    // keep the markup well-formed. Every key and menu path in this text is plain literal text, so
    // a shortcut or menu changed elsewhere must be changed here by hand.
    return QStringLiteral(
        "<h3>Keyboard</h3>"
        "<p>Attribute values: type digits, or press Up / Down to step by one. Tab moves between the values, "
        "the lists, the chart and the OK button.</p>"
        "<p>Chart: Ctrl+C copies the selected row; its context menu (right click, the Menu key or Shift+F10) "
        "also copies the whole chart. Typing a number selects that level.</p>"
        "<p>Ctrl+Shift+C copies a summary of the plan. Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Shift+S, Ctrl+Q, F1 and F5 work "
        "anywhere in the window. Undo (Ctrl+Z) and Redo (Ctrl+Shift+Z or Ctrl+Y) work everywhere except inside an "
        "attribute value, "
        "where Ctrl+Z, Ctrl+C, Ctrl+V and Ctrl+X do nothing; use the Edit menu there.</p>"
        "<h3>Plans</h3>"
        "<p>File &gt; Save keeps race, class, level and the six values as a .expplan file; File &gt; Open puts "
        "one on show again. File &gt; Open Recent &gt; Last session brings back the plan on show when the "
        "window was last closed. Edit &gt; Copy Plan Code (Ctrl+Alt+C) copies the plan as one line to paste "
        "into a chat; Edit &gt; Paste Plan Code (Ctrl+Alt+V), File &gt; Open Plan Code\u2026 or dropping a code "
        "onto the window opens one. View &gt; Notes (Ctrl+Alt+N) shows the plan's note; File &gt; Print\u2026 "
        "(Ctrl+P) and File &gt; Export as PDF\u2026 put the plan on paper.</p>"
        "<h3>Data files</h3>"
        "<p>The calculator reads tarnrace.xml and tarnclass.xml from the folder named on the command line or "
        "the folder it is started in, shown at the right of the menu bar. Data &gt; Open Data Folder\u2026 reads "
        "those of another folder; Data &gt; Reload (F5) reads them again, and so does a save of either file. "
        "The plan on show stays when the new data has its race and class. A faulty file is reported with the "
        "fault, the file and the entry, and the data on show stay as they were. Without data, the window "
        "shows where it looked (and the fault of a faulty file) with Open Data Folder\u2026 (Alt+O), Use the "
        "Sample Data (Alt+U) and Reload (Alt+R).</p>"
        "<h3>Figures</h3>"
        "<p>CP are character points: each point of an attribute above the race's base costs some. Used is what "
        "the six values cost; Level Required is the first level whose CP's Available cover them; CP's Remaining "
        "is what is left at the level on show (below zero: the level is too low). The Info page shows hit "
        "points, mana or kai, regeneration and encumbrance for the plan on show.</p>"
        "<h3>Comparing</h3>"
        "<p>View &gt; Compare Races and Classes\u2026 (Ctrl+Shift+R) costs the plan on show with every race "
        "and class, each row headed by its race and class, the answers first; Enter puts a row on show. Edit "
        "&gt; Pin Plan keeps the plan on show as a column of Pinned Plans, to set plans side by side; Curves "
        "draws the experience per level of the pinned plans and the chosen rows.</p>"
        "<h3>Settings</h3>"
        "<p>Edit &gt; Settings\u2026: a default data folder for a start in a folder without data, and whether "
        "the last session opens at start. The window's size and place are remembered.</p>");
}

QString AboutText() {
    // %1 is the application version as set on QCoreApplication; if none is set, it is empty and
    // the heading ends in a space.
    return QStringLiteral(
               "<h3>Experience Calculator %1</h3>"
               "<p>Plans a role-playing game character: experience for levels 1 to 200, character "
               "points for six attributes, hit points, mana and encumbrance.</p>"
               "<p>Free software under the MIT licence.</p>")
        .arg(QCoreApplication::applicationVersion());
}

}  // namespace expcalc
