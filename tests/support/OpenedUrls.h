#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <array>

namespace norvi {

/// While it lives, it collects what would go to the browser, the mail program or the file manager.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    OpenedUrls()
    {
        for (const char* scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }

    ~OpenedUrls() override
    {
        for (const char* scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toString(); }

private:
    static constexpr std::array kSchemes{"http", "https", "mailto", "file"};
};

} // namespace norvi
