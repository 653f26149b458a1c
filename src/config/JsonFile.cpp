/*
 * Loads and saves one JSON file, moving a damaged one out of the way before anything is written in
 * its place. m_isDamaged links the two: loading sets it, and saving is blocked until the move
 * succeeds.
 */
#include "config/JsonFile.h"

#include "util/Files.h"
#include "util/Logger.h"

#include <QFile>

namespace norvi {

JsonFile::JsonFile(QString path)
    : m_path(std::move(path))
{
}

Json JsonFile::load()
{
    if (!QFile::exists(m_path))
        return Json::object();
    if (Result<Json> content = readFile(m_path).and_then(parseJson); content && content->is_object())
        return *std::move(content);

    markDamaged();
    return Json::object();
}

void JsonFile::markDamaged()
{
    m_isDamaged = true;
    if (const Result<> moved = setAsideIfDamaged(); !moved)
        Logger::error(m_path + " is damaged and cannot be set aside: " + moved.error().description);
}

Result<> JsonFile::save(const Json& content, int indent)
{
    // A failed move ends the chain here, so nothing is written and the caller gets that error.
    return setAsideIfDamaged().and_then(
        [&] { return writePrivateFile(m_path, encodeJson(content, indent) + '\n'); });
}

Result<> JsonFile::setAsideIfDamaged()
{
    if (!m_isDamaged)
        return {};
    return setAside(m_path).map([this](const QString& newPath) {
        m_isDamaged = false;
        Logger::error(m_path + " is damaged and was set aside as " + newPath);
    });
}

} // namespace norvi
