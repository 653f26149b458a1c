/*
 * Turns token ids into text with a table read from a JSON file. loadTokens goes through readTable,
 * which picks a reader by the kind of the root, and every reader yields the same table from id to
 * token. decode then looks up the ids in order, and appendToken interprets the markers inside the
 * tokens.
 */
#include "local_asr/TokenDecoder.h"

#include "util/Files.h"
#include "util/Json.h"
#include "util/Logger.h"

namespace norvi {

namespace {

using TokenTable = QHash<qint64, QString>;

// This is U+2581, not an underscore.
constexpr QChar kWordStart = u'▁';

tl::unexpected<Error> fail(TokenDecoderError code, const QString& description)
{
    return failure(Error::make(kTokenDecoderErrorDomain, code, description));
}

Result<TokenTable> readArray(const Json& array)
{
    const auto tokens = decodeJson<std::vector<QString>>(array);
    if (!tokens)
        return fail(TokenDecoderError::invalidTokensFile, "无效的 tokens 文件格式");
    TokenTable table;
    // The size before the insertion is the next id, so a token's position is its id: "a", "b"
    // become 0 and 1.
    for (const QString& token : *tokens)
        table.insert(table.size(), token);
    Logger::info("[TokenDecoder] 使用数组格式加载");
    return table;
}

std::optional<TokenTable> readIds(const Json& object)
{
    if (!object.is_object())
        return std::nullopt;
    TokenTable table;
    // The file maps token to id, and this turns it round. One value that is not an id rejects the
    // whole object; if two tokens share an id, the later one stays.
    for (const auto& entry : object.items()) {
        const Result<qint64> id = decodeJson<qint64>(entry.value());
        if (!id)
            return std::nullopt;
        table.insert(*id, QString::fromStdString(entry.key()));
    }
    return table;
}

Result<TokenTable> readObject(const Json& object)
{
    // A missing "vocab" gives null, which readIds refuses. So does a plain table where "vocab" is
    // itself a token, as in "vocab": 5, and the whole object is tried next.
    if (const auto table = readIds(object.value("vocab", Json()))) {
        Logger::info("[TokenDecoder] 使用 vocab 对象格式加载");
        return *table;
    }
    if (const auto table = readIds(object)) {
        Logger::info("[TokenDecoder] 使用直接对象格式加载");
        return *table;
    }
    return fail(TokenDecoderError::unsupportedFormat, "不支持的 tokens 文件格式");
}

Result<TokenTable> readTable(const QString& path)
{
    const Result<Json> root = readFile(path).and_then(parseJson);
    if (root && root->is_structured())
        return root->is_array() ? readArray(*root) : readObject(*root);
    return fail(TokenDecoderError::loadFailed,
                "加载 tokens 失败: " + (root ? "expected an array or an object" : root.error().description));
}

void appendToken(QString& text, QString token)
{
    // "<space>" must be tested first, or the last branch would drop it with the other bracketed
    // tokens. "▁the" adds " the", "ing" adds "ing", and "<unk>" adds nothing.
    if (token == "<space>")
        text += ' ';
    else if (token.startsWith(kWordStart))
        text += ' ' + token.remove(kWordStart);
    else if (!token.startsWith('<') || !token.endsWith('>'))
        text += token;
}

} // namespace

Result<> TokenDecoder::loadTokens(const QString& tokensPath)
{
    Logger::info("[TokenDecoder] 开始加载 tokens: " + tokensPath);
    const Result<TokenTable> table = readTable(tokensPath);
    if (!table) {
        Logger::error("[TokenDecoder] ❌ 加载失败: " + table.error().description);
        return failure(table.error());
    }
    // Reached only with a complete table, so a failed load keeps the old one.
    m_tokenToText = *table;
    Logger::info(QString("[TokenDecoder] ✅ 加载完成，词汇量: %1").arg(m_tokenToText.size()));
    return {};
}

QString TokenDecoder::decode(const std::vector<qint64>& tokenIDs) const
{
    Logger::info(QString("[TokenDecoder] 开始解码，token 数量: %1").arg(tokenIDs.size()));
    QString text;
    for (const qint64 id : tokenIDs) {
        if (const auto token = m_tokenToText.find(id); token != m_tokenToText.end())
            appendToken(text, *token);
        else
            Logger::warning(QString("[TokenDecoder] 未知 token ID: %1").arg(id));
    }
    // A word marker on the first token leaves a leading space: "▁hi", "▁all" give " hi all" before
    // trimming.
    text = text.trimmed();
    Logger::info("[TokenDecoder] ✅ 解码完成: " + text);
    return text;
}

} // namespace norvi
