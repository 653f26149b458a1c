/*
 * Gives the settings page the documents directory, to copy its path or to open it. A copy puts the
 * path on the clipboard and raises a flag, which a clock callback lowers after two seconds.
 */
#include "ui/settings/FileManagementViewModel.h"

#include "util/Files.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace norvi {

namespace {

constexpr auto kConfirmationTime = 2s;

} // namespace

FileManagementViewModel::FileManagementViewModel(Clock& clock)
    : m_clock(clock)
{
}

QString FileManagementViewModel::directory()
{
    return documentsDirectory();
}

void FileManagementViewModel::copyPath()
{
    QGuiApplication::clipboard()->setText(directory());
    setCopied(true);
    m_clock.after(kConfirmationTime, this, [this] { setCopied(false); });
}

void FileManagementViewModel::openDirectory()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(directory()));
}

// The flag's rise and its fall both come through here, so the view hears of each.
void FileManagementViewModel::setCopied(bool copied)
{
    m_directoryPathCopied = copied;
    emit changed();
}

} // namespace norvi
