#pragma once

#include "local_service/http/Refusal.h"
#include "util/Json.h"

#include <QStringList>
#include <QUrlQuery>

namespace norvi::local {

/// {"code", "msg", "data"}: the form of every reply of the account service.
Json envelope(const Result<Json>& data);

/// One request, and the means to answer it. A copy may be kept to answer later, also after the client has
/// gone.
struct Call {
    /// The caller, on routes that need one.
    QString account;
    /// The segments of the path that stand for the stars of the route.
    QStringList arguments;
    QUrlQuery query;
    QByteArray contentType;
    /// A large body is mapped from a file, which this keeps.
    QByteArray body;
    std::shared_ptr<const void> bodyKeeper;
    std::function<void(Status, const QByteArray& contentType, const QByteArray& content)> send;

    template <typename T>
    Result<T> bodyAs() const
    {
        return decodeJsonBytes<T>(body).map_error(asBadRequest);
    }

    /// A copy to answer with later, which keeps no large body alive.
    Call withoutBody() const
    {
        Call copy = *this;
        copy.body.clear();
        copy.bodyKeeper.reset();
        return copy;
    }

    void answer(const Result<Json>& data) const;
    void refuse(const Error& error) const { answer(failure(error)); }
    /// For a call whose whole answer is "yes".
    void confirm(const Result<>& done) const;
};

} // namespace norvi::local
