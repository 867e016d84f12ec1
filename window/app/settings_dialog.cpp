/*
 * Shows the given preferences for editing and hands them back through Preferences(). The dialog
 * itself keeps no other state and writes no settings.
 */
#include "app/settings_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace expcalc {

TSettingsDialog::TSettingsDialog(const TPreferences& preferences, QWidget* parent)
    : QDialog(parent),
      dataFolder_(new QLineEdit(QDir::toNativeSeparators(preferences.DefaultDataFolder), this)),
      reopen_(new QCheckBox(QStringLiteral("&Reopen the last session at start"), this)) {
    setObjectName(QStringLiteral("SettingsDialog"));
    setWindowTitle(QStringLiteral("Settings"));
    dataFolder_->setObjectName(QStringLiteral("DefaultDataFolder"));
    // An empty field means no default folder, and the placeholder names the folder used instead.
    dataFolder_->setPlaceholderText(QStringLiteral("The folder expcalc is started in"));
    dataFolder_->setClearButtonEnabled(true);
    reopen_->setObjectName(QStringLiteral("ReopenLastSession"));
    reopen_->setChecked(preferences.ReopenLastSession);

    auto* browse = new QPushButton(QStringLiteral("&Browse\u2026"), this);
    connect(browse, &QPushButton::clicked, this, [this] {
        // The chooser opens at the typed folder; cancelling returns an empty name and the field
        // keeps its text.
        const QString folder =
            QFileDialog::getExistingDirectory(this, QStringLiteral("Default Data Folder"), dataFolder_->text());
        if (!folder.isEmpty()) {
            dataFolder_->setText(QDir::toNativeSeparators(folder));
        }
    });
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(dataFolder_, 1);
    folderRow->addWidget(browse);

    auto* note =
        new QLabel(QStringLiteral("Used at start when the folder expcalc is started in has no data files."), this);
    note->setWordWrap(true);
    auto* form = new QFormLayout;
    auto* folderLabel = new QLabel(QStringLiteral("Default &data folder:"), this);
    folderLabel->setBuddy(dataFolder_);
    form->addRow(folderLabel, folderRow);
    form->addRow(QString(), note);
    form->addRow(QString(), reopen_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

TPreferences TSettingsDialog::Preferences() const {
    const QString folder = dataFolder_->text().trimmed();
    // A blank or spaces-only field gives an empty folder. Any other text loses its native
    // separators and is cleaned, so "C:\data\" comes back as "C:/data".
    return {folder.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(folder)), reopen_->isChecked()};
}

}  // namespace expcalc
