#pragma once

#include <QFile>
#include <QString>

#include <algorithm>
#include <vector>

namespace norvi {

/// The middle value; of an even number of values, the mean of the two in the middle.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

/// In megabytes, a line of the process's memory rollup, such as "Rss"; "Pss" shares what is mapped among all
/// that map it; "Pss_Anon" or "Anonymous" depend less on who else maps the same libraries.
inline double memoryOf(qint64 processId, const QString& kind)
{
    QFile rollup(QString("/proc/%1/smaps_rollup").arg(processId));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    return QString(rollup.readAll()).section('\n' + kind + ':', 1).section("kB", 0, 0).toDouble() / 1024;
}

} // namespace norvi
