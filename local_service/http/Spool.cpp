#include "local_service/http/Spool.h"

#include "local_service/http/Refusal.h"

#include <QDir>

#include <sys/mman.h>
#include <unistd.h>

#include <thread>

namespace norvi::local {

namespace {

tl::unexpected<Error> noRoom()
{
    return refusal(Status::InsufficientStorage, "There is no room to store the request.");
}

} // namespace

Spool::Spool(std::shared_ptr<int> inUse)
    : m_inUse(std::move(inUse))
{
    ++*m_inUse;
}

Spool::~Spool()
{
    // The file has no name, so the last of its descriptors and mappings to go frees its pages, which for
    // a hundred megabytes takes tens of milliseconds. That happens on a thread of its own, not this one.
    const int kept = m_file.isOpen() ? dup(m_file.handle()) : -1;
    m_file.close();
    if (kept >= 0 || m_map)
        std::thread([kept, map = m_map, size = m_mapSize] {
            if (map)
                munmap(map, size_t(size));
            if (kept >= 0)
                close(kept);
        }).detach();
    --*m_inUse;
}

Result<> Spool::open(const QString& folder)
{
    QDir().mkpath(folder);
    m_file.setFileTemplate(folder + "/body-XXXXXX");
    return m_file.open() ? Result<>() : noRoom();
}

Result<> Spool::write(const QByteArray& bytes)
{
    return m_file.write(bytes) == bytes.size() ? Result<>() : noRoom();
}

Result<QByteArray> Spool::content()
{
    if (m_file.size() == 0)
        return QByteArray();
    if (!m_file.flush())
        return noRoom();
    void* const map = mmap(nullptr, size_t(m_file.size()), PROT_READ, MAP_PRIVATE, m_file.handle(), 0);
    if (map == MAP_FAILED)
        return noRoom();
    m_map = map;
    m_mapSize = m_file.size();
    return QByteArray::fromRawData(static_cast<const char*>(m_map), m_mapSize);
}

} // namespace norvi::local
