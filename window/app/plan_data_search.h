#pragma once
// Looking through a plan's recorded folders without freezing the window:
// a folder may hold data files of tens of megabytes, read and parsed for
// seconds. The search runs on a thread of its own while the event loop
// turns; when it takes longer than a moment, a progress dialog says what
// is read and lets the user stop it.

#include <QStringList>
#include <optional>

#include "app/plan_data.h"
#include "data/plan_file.h"

class QWidget;

namespace expcalc {

// How long a search runs before its progress dialog shows.
inline constexpr int kPlanDataProgressDelayMs = 400;

// SearchPlanData(folders, plan, read) off the GUI thread; none when the user
// stopped it. Input to the program's windows waits while it runs.
std::optional<TPlanDataSearch> SearchPlanDataWithProgress(QWidget* parent, const QStringList& folders,
                                                          const TPlanFile& plan, const TDataReader& read = {});

}  // namespace expcalc
