#pragma once

#include <QUuid>

namespace norvi {

/// A random UUID in capitals, without braces.
inline QString newUuidText()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace norvi
