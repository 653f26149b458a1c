#pragma once

#include "util/Error.h"

#include <QTemporaryFile>

#include <memory>

namespace norvi::local {

/// A body in a file that has no name, mapped once it is whole. The count of those in use is shared with
/// the gate, which may be gone before the last call that holds one.
class Spool {
public:
    explicit Spool(std::shared_ptr<int> inUse);
    ~Spool();

    Q_DISABLE_COPY_MOVE(Spool)

    Result<> open(const QString& folder);
    Result<> write(const QByteArray& bytes);
    /// Valid for as long as the spool.
    Result<QByteArray> content();

private:
    std::shared_ptr<int> m_inUse;
    QTemporaryFile m_file;
    void* m_map = nullptr;
    qint64 m_mapSize = 0;
};

} // namespace norvi::local
