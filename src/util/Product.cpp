#include "util/Product.h"

namespace norvi {

QString productVersion()
{
    return NORVI_VERSION;
}

} // namespace norvi
