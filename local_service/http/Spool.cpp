#include "local_service/http/Spool.h"

#include "local_service/http/Refusal.h"

#include <QDir>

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
    if (m_map)
        m_file.unmap(m_map);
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
    m_map = m_file.flush() ? m_file.map(0, m_file.size()) : nullptr;
    if (!m_map)
        return noRoom();
    return QByteArray::fromRawData(reinterpret_cast<const char*>(m_map), m_file.size());
}

} // namespace norvi::local
