/*
 * Appends each part to one buffer as it is added, so parts keep the order of the calls.
 * `contentType` names the boundary that `body` uses, so the two must come from the same form.
 */
#include "api/MultipartForm.h"

#include "util/Text.h"
#include "util/Uuid.h"

#include <QUrl>

namespace norvi {

MultipartForm::MultipartForm(const QByteArray& boundaryPrefix)
    : m_boundary(boundaryPrefix + newUuidText().toLatin1())
{
}

void MultipartForm::addText(const QByteArray& name, const std::optional<QString>& value)
{
    if (value)
        addPart(name, {}, value->toUtf8());
}

void MultipartForm::addFlag(const QByteArray& name, std::optional<bool> value)
{
    if (value)
        addText(name, boolText(*value));
}

void MultipartForm::addAudio(const QString& fileType, const QByteArray& audio)
{
    // Encoding keeps quotes and line breaks out of the heading. "m4a" stays as it is and gives the
    // file name "audio.m4a".
    const QByteArray type = QUrl::toPercentEncoding(fileType);
    addPart("file", "; filename=\"audio." + type + "\"\r\nContent-Type: audio/" + type, audio);
}

QByteArray MultipartForm::contentType() const
{
    return "multipart/form-data; boundary=" + m_boundary;
}

QByteArray MultipartForm::body() const
{
    // The closing delimiter goes on a copy, so parts can still be added afterwards.
    return m_parts + ("--" + m_boundary + "--\r\n");
}

void MultipartForm::addPart(const QByteArray& name, const QByteArray& moreHeading, const QByteArray& content)
{
    m_parts += "--" + m_boundary + "\r\n";
    m_parts += "Content-Disposition: form-data; name=\"" + name + '"' + moreHeading + "\r\n\r\n";
    m_parts += content;
    m_parts += "\r\n";
}

} // namespace norvi
