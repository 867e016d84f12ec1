/*
 * Shows, over another widget, why no race and class data are on show, with buttons that lead to
 * data. It is made as a sibling of the covered widget and keeps its geometry through an event
 * filter on it. SetFolders sets the texts and decides which of the fault panel, Reload and Use the
 * Sample Data are visible. Cover(true) then disables the covered widget and puts the state on top,
 * so SetFolders must come first for the texts to be current. Each button only emits a signal, and
 * the owner does the work.
 */
#include "app/empty_state.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/display_text.h"
#include "error_report.h"

namespace expcalc {

// A sibling in the same parent, so the covered widget's geometry, given in parent coordinates, can
// be copied as it is.
TEmptyState::TEmptyState(QWidget* covered)
    : QWidget(covered->parentWidget()),
      covered_(covered),
      text_(new QLabel(this)),
      fault_(new QLabel(this)),
      // Made in screen order, which is the order Tab visits them.
      open_(new QPushButton(QStringLiteral("&Open Data Folder\u2026"), this)),
      useSample_(new QPushButton(QStringLiteral("&Use the Sample Data"), this)),
      reload_(new QPushButton(QStringLiteral("&Reload"), this)) {
    setObjectName(QStringLiteral("EmptyState"));
    // Painted opaque, so the disabled controls beneath do not show through.
    setAutoFillBackground(true);
    text_->setObjectName(QStringLiteral("EmptyStateText"));
    fault_->setObjectName(QStringLiteral("EmptyStateFault"));
    // Plain text, so a folder name or fault holding markup characters is shown literally;
    // selectable by mouse, so a user can copy the path or the fault.
    for (QLabel* label : {text_, fault_}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    // The fault names a line and its text: kept as the loader broke it.
    fault_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fault_->setFrameShape(QFrame::StyledPanel);
    fault_->setMargin(8);
    // Hidden until SetFolders is given a non-empty fault.
    fault_->hide();
    open_->setObjectName(QStringLiteral("OpenDataFolderButton"));
    useSample_->setObjectName(QStringLiteral("UseSampleDataButton"));
    reload_->setObjectName(QStringLiteral("ReloadDataButton"));
    reload_->setToolTip(QStringLiteral("Read the data files of this folder again (F5)"));
    reload_->hide();
    connect(open_, &QPushButton::clicked, this, &TEmptyState::openDataFolder);
    connect(useSample_, &QPushButton::clicked, this, &TEmptyState::useSampleData);
    connect(reload_, &QPushButton::clicked, this, &TEmptyState::reloadData);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {open_, useSample_, reload_}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addStretch();
    layout->addWidget(text_);
    layout->addSpacing(12);
    layout->addWidget(fault_);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    layout->addStretch();
    // Stated outright as well, so the Tab order stays the screen order even when the layout is
    // changed.
    setTabOrder(open_, useSample_);
    setTabOrder(useSample_, reload_);

    // Resize and Move of the covered widget reach eventFilter, which keeps the state over it.
    covered_->installEventFilter(this);
    FollowCovered();
}

void TEmptyState::SetFolders(const QString& searched, const QString& fault, const QString& sampleData) {
    sampleData_ = sampleData;
    const QString folder = QString::fromStdString(ShownPath(QDir::toNativeSeparators(searched).toStdString()));
    // With an empty fault and a searched folder of C:\Data, the text reads "No race and class data
    // in C:\Data."
    text_->setText(fault.isEmpty() ? QStringLiteral("No race and class data in %1.").arg(folder)
                                   : QStringLiteral("The data files in %1 cannot be read:").arg(folder));
    fault_->setText(ErrorMessageText(fault));
    fault_->setVisible(!fault.isEmpty());
    // Reload shows only with a fault; Use the Sample Data shows only when a sample folder is
    // given.
    reload_->setVisible(!fault.isEmpty());
    useSample_->setVisible(!sampleData.isEmpty());
}

void TEmptyState::Cover(bool covering) {
    if (!covering) {
        hide();
        covered_->setEnabled(true);
        return;
    }
    // Disabled, the covered controls leave the focus chain and take no
    // typed characters.
    covered_->setEnabled(false);
    // The geometry is taken again before showing, and raise() puts the state above the sibling it
    // covers.
    FollowCovered();
    raise();
    show();
    // The covered controls have just been disabled, so the focus is moved here rather than lost.
    open_->setFocus(Qt::OtherFocusReason);
}

void TEmptyState::FollowCovered() {
    setGeometry(covered_->geometry());
}

bool TEmptyState::eventFilter(QObject* watched, QEvent* event) {
    if (watched == covered_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        FollowCovered();
    }
    // The base result is returned, so the covered widget still gets its own Resize and Move.
    return QWidget::eventFilter(watched, event);
}

}  // namespace expcalc
