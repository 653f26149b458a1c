#pragma once

#include "util/Error.h"

#include <QByteArray>
#include <QFileDevice>

namespace norvi {

inline constexpr auto kFileErrorDomain = "FileErrorDomain";
inline constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

/// The file's last failure.
Error fileError(const QFileDevice& file);

/// The user's documents; created when missing.
QString documentsDirectory();
/// `$XDG_DATA_HOME`, which other programs share.
QString applicationSupportDirectory();
/// Norvi's own folder in the application support folder.
QString dataDirectory();
QString configDirectory();

/// Creates the folder and any missing parents, open to the user alone.
bool makePrivateDirectory(const QString& path);
/// The same, with a failure that can be shown.
Result<> createDirectory(const QString& path);

Result<QByteArray> readFile(const QString& path);
/// Replaces the file atomically with one that only the user can read, creating its folder if need be.
Result<> writePrivateFile(const QString& path, const QByteArray& content);
/// Renames a file that cannot be used, so that it is never overwritten. Gives its new path.
Result<QString> setAside(const QString& path);

} // namespace norvi
