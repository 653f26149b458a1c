#pragma once

#include "util/Json.h"

namespace norvi {

/// A private file that holds one JSON object. One that cannot be read is set aside, never overwritten.
class JsonFile {
public:
    explicit JsonFile(QString path);

    const QString& path() const { return m_path; }

    /// An empty object when the file is missing or damaged.
    Json load();
    Result<> save(const Json& object);

private:
    Result<> setAsideIfDamaged();

    QString m_path;
    bool m_isDamaged = false;
};

} // namespace norvi
