/*
 * Draws random text from the system's generator, and turns secrets into SHA-256 digests. Comparing
 * the digests instead of the texts means that where a comparison stops reveals neither secret's
 * content.
 */
#include "local_service/Secrets.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace norvi::local {

QString randomText(int length, QLatin1StringView alphabet)
{
    QString text;
    while (text.size() < length)
        text += alphabet.at(QRandomGenerator::system()->bounded(alphabet.size()));
    return text;
}

QString digestOf(const QByteArray& secret)
{
    return QCryptographicHash::hash(secret, QCryptographicHash::Sha256).toHex();
}

bool isSameSecret(const QString& one, const QString& other)
{
    return digestOf(one.toUtf8()) == digestOf(other.toUtf8());
}

} // namespace norvi::local
