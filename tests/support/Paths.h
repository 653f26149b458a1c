#pragma once

#include <QString>

namespace norvi {

QString sourcePath(const QString& relativePath);
/// One of the programs of this build, such as "norvi".
QString programPath(const QString& name);

} // namespace norvi
