#pragma once

#include "util/Logger.h"

namespace norvi {

/// Collects what is logged or printed while it lives.
class LogCapture {
public:
    LogCapture();

    QString text();

private:
    SystemClock m_clock;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_console{std::tmpfile(), std::fclose};
    Logger m_logger;
};

} // namespace norvi
