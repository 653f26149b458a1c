#pragma once

#include "local_service/http/Call.h"

#include <QHash>

namespace norvi::local {

/// An uploaded recording and the fields that came with it, as multipart/form-data. Its parts are not
/// copied: they stay where the body is, which must outlive the form and the parts.
class Form {
public:
    /// Refuses a form that is malformed, cut short or without its "file".
    static Result<Form> of(const Call& call);
    static Result<Form> of(const QByteArray& contentType, const QByteArray& body);

    QByteArray file() const { return m_parts.value("file"); }
    /// Empty when the field is absent.
    QString text(const QString& name) const { return m_parts.value(name); }

private:
    /// Keeps a body that is in memory where its parts are.
    QByteArray m_body;
    QHash<QString, QByteArray> m_parts;
};

} // namespace norvi::local
