#pragma once

#include "local_service/http/RequestHead.h"
#include "local_service/http/Router.h"
#include "util/Error.h"

namespace norvi::local {

/// Refuses a request meant for another host, as a page that rebinds a name would send, or one that a page
/// of another site sends.
Result<> checkAddressing(const RequestHead& head, quint16 port);
/// Refuses a body that the route does not take, by its type or its size. A public route takes only a small
/// one, which never waits in a file.
Result<qint64> declaredBodySize(const RequestHead& head, const Router::Admission& admission);

} // namespace norvi::local
