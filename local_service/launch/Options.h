#pragma once

#include "util/Error.h"

#include <QStringList>

namespace norvi::local {

inline constexpr auto kUsage = R"(Usage: norvi-local [--port N] [--data DIR] [-- COMMAND...]

Provides Norvi's account and speech services on this computer. Given a command, runs it
pointed at them, and exits with its status.

  --port N    the loopback port to listen on; by default a free one
  --data DIR  where accounts and recordings are kept

Rewriting, translation and summaries need a chat-completions endpoint, named in
NORVI_LOCAL_LLM_URL, NORVI_LOCAL_LLM_MODEL and NORVI_LOCAL_LLM_KEY.
)";

struct Options {
    std::optional<quint16> port;
    /// Absolute.
    std::optional<QString> data;
    QStringList command;
    bool wantsHelp = false;

    /// `arguments` begins with the program's name.
    static Result<Options> parse(const QStringList& arguments);

    QString dataFolder() const;
    /// Starts `program` with these options again, less the command. For `QProcess::splitCommand`.
    QString launcher(const QString& program) const;
};

} // namespace norvi::local
