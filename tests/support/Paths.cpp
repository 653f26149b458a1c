/*
 * Joins names to two folders that the build supplies as string literals, without checking that the
 * result exists.
 */
#include "support/Paths.h"

namespace norvi {

QString sourcePath(const QString& relativePath)
{
    return NORVI_SOURCE_DIR "/" + relativePath;
}

QString programPath(const QString& name)
{
    return NORVI_PROGRAM_DIR "/" + name;
}

} // namespace norvi
