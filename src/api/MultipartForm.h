#pragma once

#include <QString>

#include <optional>

namespace norvi {

/// Writes a "multipart/form-data" body. A field without a value gives no part.
class MultipartForm {
public:
    /// The boundary is the prefix and a new UUID.
    explicit MultipartForm(const QByteArray& boundaryPrefix = "Boundary-");

    void addText(const QByteArray& name, const std::optional<QString>& value);
    void addFlag(const QByteArray& name, std::optional<bool> value);
    /// The part "file", named "audio." and the file type.
    void addAudio(const QString& fileType, const QByteArray& audio);

    QByteArray contentType() const;
    QByteArray body() const;

private:
    void addPart(const QByteArray& name, const QByteArray& moreHeading, const QByteArray& content);

    QByteArray m_boundary;
    QByteArray m_parts;
};

} // namespace norvi
