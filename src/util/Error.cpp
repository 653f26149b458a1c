#include "util/Error.h"

namespace norvi {

QString Error::toString() const
{
    return QString("%1 (%2 %3)").arg(description, domain, QString::number(code));
}

} // namespace norvi
