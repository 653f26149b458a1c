#pragma once

#include <QStringList>

/// The commands of norvi-dev. Each takes the arguments after its name, and gives the exit status.
namespace norvi::dev {

/// Asks for the usage text.
inline constexpr int kBadUsage = 2;

int longRecordCommand(const QStringList& arguments);
int recognizeCommand(const QStringList& arguments);
int recordCommand(const QStringList& arguments);
int screenCommand(const QStringList& arguments);

} // namespace norvi::dev
