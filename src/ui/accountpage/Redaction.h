#pragma once

#include <QString>

namespace norvi {

/// A web page's text, fit for the log: without the token or any sizeable piece of it, and without the query
/// and fragment of any address.
QString redacted(QString text, const QString& token);

} // namespace norvi
