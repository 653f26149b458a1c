#pragma once

#include "local_service/http/Call.h"

#include <QHash>

namespace norvi::local {

/// An uploaded recording and the fields that came with it, as multipart/form-data.
class Form {
public:
    /// Refuses a form that is malformed, cut short or without its "file".
    static Result<Form> of(const Call& call);

    QByteArray file() const { return m_parts.value("file"); }
    /// Empty when the field is absent.
    QString text(const QString& name) const { return m_parts.value(name); }

private:
    QHash<QString, QByteArray> m_parts;
};

} // namespace norvi::local
