#pragma once

#include <QByteArrayView>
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
    /// Whether the first bytes of a connection can no longer become a head, however it goes on: they do
    /// not start with a method, or a line ends without its carriage return.
    static bool cannotBegin(QByteArrayView start);
};

} // namespace norvi::local
