#include "app/plan_data_search.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <thread>

namespace expcalc {

std::optional<TPlanDataSearch> SearchPlanDataWithProgress(QWidget* parent, const QStringList& folders,
                                                          const TPlanFile& plan, const TDataReader& read) {
    if (folders.isEmpty()) {
        return TPlanDataSearch{};
    }
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    TPlanDataSearch result;
    QObject waker;
    std::thread worker([&] {
        result = SearchPlanData(folders, plan, &stop, read);
        done = true;
        // Wakes the loop below, which may be waiting for events.
        QMetaObject::invokeMethod(
            &waker, [] {}, Qt::QueuedConnection);
    });

    QProgressDialog progress(parent);
    progress.setObjectName(QStringLiteral("PlanDataProgress"));
    progress.setWindowTitle(QStringLiteral("Looking for the Plan's Data"));
    progress.setLabelText(QStringLiteral("Reading the data the plan was made with, in %1\u2026")
                              .arg(folders.size() == 1 ? ShownDataFolder(folders.front())
                                                       : QStringLiteral("%1 folders").arg(folders.size())));
    progress.setRange(0, 0);  // no measure of the way: a busy bar
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // Qt's own timer would show it at once for 0; both show it after the delay.
    progress.setMinimumDuration(kPlanDataProgressDelayMs);
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&] {
        stop = true;
        // The folder being read is read to its end (its files are bounded).
        progress.setLabelText(QStringLiteral("Stopping\u2026"));
        progress.show();
    });
    QTimer show;
    show.setSingleShot(true);
    QObject::connect(&show, &QTimer::timeout, &progress, [&] {
        if (!done) {
            progress.show();
        }
    });
    show.start(kPlanDataProgressDelayMs);

    // The loop turns (timers, painting) while the worker reads; the user's
    // input waits until the dialog shows, which then holds it modal.
    while (!done) {
        QEventLoop::ProcessEventsFlags flags = QEventLoop::WaitForMoreEvents;
        if (!progress.isVisible()) {
            flags |= QEventLoop::ExcludeUserInputEvents;
        }
        QCoreApplication::processEvents(flags);
    }
    worker.join();
    if (stop) {
        return std::nullopt;
    }
    return result;
}

}  // namespace expcalc
