#pragma once

#include "util/Json.h"

namespace norvi {

/// A private file that holds one JSON value. One that cannot be read is set aside, never overwritten.
class JsonFile {
public:
    static constexpr int kCompact = -1;

    explicit JsonFile(QString path);

    const QString& path() const { return m_path; }

    /// An empty object when the file is missing, damaged or holds no object.
    Json load();
    /// For an owner that reads the file by rules of its own. Saving fails until it could be set aside.
    void markDamaged();
    Result<> save(const Json& content, int indent = 2);

private:
    Result<> setAsideIfDamaged();

    QString m_path;
    bool m_isDamaged = false;
};

} // namespace norvi
