/*
 * Loads the recognition languages once, at construction, from a JSON file. Each failure along the
 * way ends in fallBack, which logs the reason and supplies a single built-in language.
 */
#include "config/LanguageManager.h"

#include "util/Files.h"
#include "util/Json.h"
#include "util/Logger.h"

#include <QFile>

#include <map>

namespace norvi {

namespace {

std::vector<RecognitionLanguage> fallBack(const QString& problem)
{
    Logger::error(problem);
    return {{"16k_zh_en_2.0", "中英粤大模型(2.0)"}};
}

std::vector<RecognitionLanguage> loadLanguages(const QString& path)
{
    Logger::info("开始加载语音识别配置文件");
    const bool exists = QFile::exists(path);
    Logger::info("配置文件路径: " + (exists ? path : "未找到路径"));
    if (!exists)
        return fallBack("未能找到qasr.json配置文件");

    // Reading and parsing are chained, so the check below covers the failure of either.
    const Result<Json> root = readFile(path).and_then([](const QByteArray& bytes) {
        Logger::info("成功读取配置文件内容");
        return parseJson(bytes);
    });
    if (!root)
        return fallBack("读取配置文件失败: " + root.error().description);
    if (!root->is_object())
        return fallBack("JSON解析失败");

    // The list is decoded as a whole: one entry with a value that is not a string rejects them
    // all. An empty array is accepted and gives an empty list, not the built-in entry.
    auto entries =
        decodeJson<std::vector<std::map<std::string, QString>>>(root->value("eng_vice_types", Json()));
    if (!entries)
        return fallBack("未找到eng_vice_types字段或格式错误");

    Logger::info(QString("成功加载%1个语音识别类型").arg(entries->size()));
    std::vector<RecognitionLanguage> languages;
    // The entries are not const because looking up a missing key inserts an empty text.
    for (auto& entry : *entries)
        languages.push_back({entry["value"], entry["name"]});
    return languages;
}

} // namespace

LanguageManager::LanguageManager(const QString& path)
    : m_languages(loadLanguages(path))
{
}

} // namespace norvi
