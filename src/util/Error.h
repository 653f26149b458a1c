#pragma once

#include <QString>

#include <tl/expected.hpp>

#include <functional>
#include <optional>

namespace norvi {

/// The one failure value. A component names its domain and numbers its cases with an enumeration.
struct Error {
    QString domain;
    qint64 code = 0;
    /// May be shown and logged, so it never holds a secret or an address.
    QString description;
    /// The cloud service's own code, when it refused the call.
    std::optional<qint64> apiErrorCode;
    QString failureReason;
    QString recoverySuggestion;

    template <typename Code>
    static Error make(QString domain, Code code, QString description)
    {
        return {std::move(domain), static_cast<qint64>(code), std::move(description)};
    }

    template <typename Code>
    bool is(const QString& otherDomain, Code otherCode) const
    {
        return domain == otherDomain && code == static_cast<qint64>(otherCode);
    }

    /// Domain, code and description, for the log.
    QString toString() const;

    bool operator==(const Error&) const = default;
};

template <typename T = void>
using Result = tl::expected<T, Error>;

/// Called exactly once, on the GUI thread.
template <typename T = void>
using Completion = std::function<void(Result<T>)>;

inline tl::unexpected<Error> failure(Error error)
{
    return tl::unexpected<Error>(std::move(error));
}

} // namespace norvi
