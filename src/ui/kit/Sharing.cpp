/*
 * Puts text on the clipboard or into a new mail draft.
 */
#include "ui/kit/Sharing.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace norvi {

void Sharing::copy(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

void Sharing::composeEmail(const QString& text)
{
    // Mail bodies separate lines with CRLF, so "a\nb" is encoded as a%0D%0Ab.
    QDesktopServices::openUrl(
        QUrl::fromEncoded("mailto:?body=" + QUrl::toPercentEncoding(QString(text).replace('\n', "\r\n"))));
}

} // namespace norvi
