#include "util/FileUtils.h"

#include "util/Files.h"
#include "util/Logger.h"

#include <QDir>

namespace norvi::FileUtils {

QString recordingsDirectory()
{
    const QString path = documentsDirectory() + "/long_audio";
    makePrivateDirectory(path);
    return path;
}

std::optional<QString> getLatestAudioFile()
{
    const QDir folder(recordingsDirectory());
    if (!folder.isReadable()) {
        Logger::error("获取录音文件失败: cannot list " + folder.path());
        return std::nullopt;
    }
    const QFileInfoList newestFirst =
        folder.entryInfoList({"*.m4a"}, QDir::Files | QDir::Hidden | QDir::CaseSensitive, QDir::Time);
    if (newestFirst.isEmpty())
        return std::nullopt;
    return newestFirst.first().filePath();
}

} // namespace norvi::FileUtils
