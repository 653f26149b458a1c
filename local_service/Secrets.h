#pragma once

#include <QString>

namespace norvi::local {

inline constexpr QLatin1StringView kDigits("0123456789");
inline constexpr QLatin1StringView kHexDigits("0123456789abcdef");

/// From the system's secure source.
QString randomText(int length, QLatin1StringView alphabet = kHexDigits);
/// SHA-256, in hexadecimal.
QString digestOf(const QByteArray& secret);
/// The time it takes tells nothing about either secret.
bool isSameSecret(const QString& one, const QString& other);

} // namespace norvi::local
