#include "app/empty_state.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/display_text.h"

namespace expcalc {

TEmptyState::TEmptyState(QWidget* covered)
    : QWidget(covered),
      text_(new QLabel(this)),
      useSample_(new QPushButton(QStringLiteral("Use the Sample Data"), this)) {
    setObjectName(QStringLiteral("EmptyState"));
    setAutoFillBackground(true);
    text_->setObjectName(QStringLiteral("EmptyStateText"));
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* open = new QPushButton(QStringLiteral("Open Data Folder\u2026"), this);
    open->setObjectName(QStringLiteral("OpenDataFolderButton"));
    useSample_->setObjectName(QStringLiteral("UseSampleDataButton"));
    connect(open, &QPushButton::clicked, this, &TEmptyState::openDataFolder);
    connect(useSample_, &QPushButton::clicked, this, &TEmptyState::useSampleData);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(open);
    buttons->addWidget(useSample_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addStretch();
    layout->addWidget(text_);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    layout->addStretch();

    covered->installEventFilter(this);
    setGeometry(covered->rect());
}

void TEmptyState::SetFolders(const QString& searched, const QString& sampleData) {
    sampleData_ = sampleData;
    text_->setText(QStringLiteral("No race and class data in %1.")
                       .arg(QString::fromStdString(ShownPath(QDir::toNativeSeparators(searched).toStdString()))));
    useSample_->setVisible(!sampleData.isEmpty());
}

bool TEmptyState::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace expcalc
