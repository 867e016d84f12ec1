/*
 * Works out where the plan and export dialogs start, which name they suggest, and then runs them.
 * DialogFolder tries the last plan's folder, then the documents folder, and then the home folder.
 * FileNameOf turns a race and class text into a usable name. ChooseSaveFile builds a save dialog
 * so that it can set a default suffix and report the chosen filter.
 */
#include "app/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace expcalc {

namespace {

bool Writable(const QString& folder) {
    const QFileInfo info(folder);
    // An empty path counts as not writable.
    return !folder.isEmpty() && info.isDir() && info.isWritable();
}

}  // namespace

QString DialogFolder(const QString& lastPlan) {
    if (!lastPlan.isEmpty()) {
        // For example, "/home/u/plans/a.expplan" gives "/home/u/plans", which is used only if it
        // is writable.
        const QString folder = QFileInfo(lastPlan).absolutePath();
        if (Writable(folder)) {
            return folder;
        }
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (Writable(documents)) {
        return documents;
    }
    // The home folder is returned without a writability check.
    return QDir::homePath();
}

QString FileNameOf(const QString& text, const QString& fallback) {
    // Only the ends are trimmed. A tab inside is a control character and becomes '_', so "
    // Elf\tMage? " gives "Elf_Mage_".
    QString name = text.trimmed();
    // Characters that no file system takes in a name.
    for (QChar& c : name) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c)) {
            c = QLatin1Char('_');
        }
    }
    // A name of dots only is no file name.
    return name.isEmpty() || name.count(QLatin1Char('.')) == name.size() ? fallback : name;
}

QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& folder, const QString& name,
                       const QString& filter, const QString& suffix) {
    return ChooseSaveFile(parent, title, folder, name, filter, suffix, nullptr);
}

QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& folder, const QString& name,
                       const QString& filter, const QString& suffix, QString* chosenFilter) {
    // A dialog object rather than a static call, because only the object takes a default suffix
    // and tells the chosen filter.
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    if (!name.isEmpty()) {
        // A full path, so the dialog opens in `folder` with the name already filled in.
        dialog.selectFile(QDir(folder).filePath(name));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    if (chosenFilter != nullptr) {
        *chosenFilter = dialog.selectedNameFilter();
    }
    // The first selected file; the save mode lets the user pick only one.
    return dialog.selectedFiles().constFirst();
}

QString ChooseOpenFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

}  // namespace expcalc
