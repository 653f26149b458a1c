#pragma once

#include <QUrl>

namespace norvi {

/// The addresses of the two pages; empty for one that is missing.
struct HistoryPages {
    QUrl list;
    QUrl detail;

    /// Looks in "web" below a folder of the resources, then in that folder itself.
    static HistoryPages find(const QString& resourceFolder = ":/norvi");
};

} // namespace norvi
