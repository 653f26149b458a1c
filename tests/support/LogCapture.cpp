/*
 * Gives a logger a temporary file for its console and reads that file back.
 */
#include "support/LogCapture.h"

#include "support/Testing.h"

namespace norvi {

LogCapture::LogCapture()
    : m_logger({}, m_clock, m_console.get())
{
}

QString LogCapture::text()
{
    m_logger.flush();
    // Opening the file anew through /proc starts at its beginning and leaves the logger's write
    // position alone.
    return QString::fromUtf8(contentOf("/proc/self/fd/" + QString::number(fileno(m_console.get()))));
}

} // namespace norvi
