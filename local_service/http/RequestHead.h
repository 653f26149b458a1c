#pragma once

#include <QHash>
#include <QMap>
#include <QString>

#include <optional>

namespace norvi::local {

/// The request line and the header fields of an HTTP request.
struct RequestHead {
    /// Such as "GET".
    QString method;
    /// Of HTTP, such as "1.1".
    QString version;
    /// As sent, still percent-encoded.
    QString path;
    /// Decoded. Of a repeated name the last value holds.
    QMap<QString, QString> query;
    /// By their names in lower case.
    QHash<QString, QString> fields;

    /// `bytes` ends before the empty line.
    static std::optional<RequestHead> parse(const QByteArray& bytes);
};

} // namespace norvi::local
