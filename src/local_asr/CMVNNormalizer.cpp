/*
 * Reads normalisation statistics from Kaldi's text format and applies them to feature frames.
 * loadFromFile() decodes the file and passes the text to parseKaldiFormat(), which feeds a
 * KaldiReader line by line and checks what it collected. The two member vectors are replaced
 * together and only after every check, so they have equal lengths and are either both empty or
 * both filled. normalize() depends on that and reports an error until a load has succeeded.
 */
#include "local_asr/CMVNNormalizer.h"

#include "util/Files.h"
#include "util/Logger.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <clocale>
#include <cstdlib>
#include <utility>

namespace norvi {

namespace {

tl::unexpected<Error> fail(CMVNError code, const QString& description)
{
    return failure(Error::make(kCMVNErrorDomain, code, description));
}

tl::unexpected<Error> mismatch(qint64 expected, qint64 actual)
{
    return fail(CMVNError::dimensionMismatch,
                QString("CMVN 维度不匹配: 期望 %1, 实际 %2").arg(expected).arg(actual));
}

// Splits at each single space character, so a run of spaces yields empty fields in between.
// Callers have to cope with them.
QStringList fieldsOf(const QString& text)
{
    static const QRegularExpression space(R"(\s)", QRegularExpression::UseUnicodePropertiesOption);
    return text.split(space);
}

/// Appends the fields that are numbers as C writes them, whatever the user's locale.
void parseValues(QString text, std::vector<float>& values)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    // Brackets go before the split, so "[0.5" still yields 0.5.
    for (const QString& field : fieldsOf(text.remove('[').remove(']'))) {
        const QByteArray token = field.toUtf8();
        char* end = nullptr;
        const float value = strtof_l(token.constData(), &end, cLocale);
        // The number must take up the whole field: "1.5x" is skipped. The empty test is needed
        // because an empty field also ends where it begins and would otherwise add a zero.
        if (!token.isEmpty() && end == token.constEnd())
            values.push_back(value);
    }
}

QString firstValues(const std::vector<float>& values)
{
    QStringList texts;
    // The count is capped because first() must not be asked for more elements than the span has.
    for (const float value : std::span(values).first(std::min<size_t>(values.size(), 5)))
        texts << QString::number(value, 'f', 4);
    return texts.join(", ");
}

// A small state machine. A component header sets the section, <LearnRateCoef> starts a vector, and
// "]" ends it and files it under the current section. For example, "<AddShift> 2 2" followed by
// "<LearnRateCoef> 0 [ -1.5 2 ]" sets featureDim to 2 and negMean to -1.5 and 2. Lines outside a
// vector are ignored.
class KaldiReader {
public:
    void readLine(const QString& line)
    {
        if (line.startsWith("<AddShift>")) {
            m_section = Section::addShift;
            readDimension(line);
        } else if (line.startsWith("<Rescale>")) {
            m_section = Section::rescale;
        } else if (line.startsWith("<LearnRateCoef>")) {
            // Starts afresh, so values of an earlier vector that was never closed are discarded.
            m_pending.emplace();
            // Reading from the bracket keeps the coefficient before it out of the values. Without
            // a bracket on this line, collecting begins with the next one.
            if (line.contains('['))
                readValues(line.sliced(line.indexOf('[')));
        } else if (m_pending) {
            readValues(line);
        }
    }

    qint64 featureDim = 0;
    std::vector<float> negMean;
    std::vector<float> invStddev;

private:
    enum class Section { none, addShift, rescale };

    void readDimension(const QString& header)
    {
        bool isNumber = false;
        // Takes the second number after the tag. A header with fewer fields gives an empty string,
        // which is not a number, and featureDim keeps its value.
        const qint64 dimension = fieldsOf(header).value(2).toLongLong(&isNumber);
        if (isNumber) {
            featureDim = dimension;
            Logger::info(QString("[CMVN] 检测到特征维度: %1").arg(featureDim));
        }
    }

    void readValues(const QString& text)
    {
        parseValues(text, *m_pending);
        if (!text.contains(']'))
            return;
        // Emptying m_pending ends the collecting, so the lines that follow are skipped until the
        // next <LearnRateCoef>.
        std::vector<float> values = *std::exchange(m_pending, std::nullopt);
        // A vector that belongs to neither section is dropped. If a section gives several vectors,
        // the last replaces the others.
        if (m_section == Section::addShift) {
            negMean = std::move(values);
            Logger::info(QString("[CMVN] 解析 neg_mean: %1 个值").arg(negMean.size()));
        } else if (m_section == Section::rescale) {
            invStddev = std::move(values);
            Logger::info(QString("[CMVN] 解析 inv_stddev: %1 个值").arg(invStddev.size()));
        }
    }

    Section m_section = Section::none;
    // Engaged only while a vector is open. One that never sees its "]" stays here and does not
    // reach the results.
    std::optional<std::vector<float>> m_pending;
};

} // namespace

Result<> CMVNNormalizer::loadFromFile(const QString& path)
{
    Logger::info("[CMVN] 开始加载 CMVN 参数: " + path);
    if (!QFile::exists(path))
        return fail(CMVNError::fileNotFound, "CMVN 文件不存在: " + path);

    const Result<QByteArray> bytes = readFile(path);
    // Stateless makes a sequence cut off at the end of the data count as an error, instead of
    // being held back for a further call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes.value_or(QByteArray()));
    // The decoder knows of errors only after it has run, so this follows the conversion. A failed
    // read was decoded as empty data and is reported with the same code.
    if (!bytes || utf8.hasError())
        return fail(CMVNError::fileReadFailed, "CMVN 文件读取失败: " + path);
    if (const Result<> parsed = parseKaldiFormat(text); !parsed)
        return parsed;

    Logger::info("[CMVN] ✅ CMVN 参数加载成功");
    Logger::info(QString("[CMVN]   - 特征维度: %1").arg(m_negMean.size()));
    Logger::info("[CMVN]   - neg_mean 前5个值: " + firstValues(m_negMean));
    Logger::info("[CMVN]   - inv_stddev 前5个值: " + firstValues(m_invStddev));
    return {};
}

Result<> CMVNNormalizer::parseKaldiFormat(const QString& text)
{
    // Matches each vertical break on its own, so "\r\n" yields an extra empty line, which adds no
    // values.
    static const QRegularExpression lineBreak(R"(\v)");
    KaldiReader reader;
    for (const QString& line : text.split(lineBreak))
        reader.readLine(line.trimmed());

    const qint64 count = std::ssize(reader.negMean);
    if (reader.negMean.empty() || reader.invStddev.empty())
        return fail(CMVNError::parseFailedEmpty, "CMVN 文件解析失败: 未找到有效数据");
    if (std::ssize(reader.invStddev) != count)
        return mismatch(count, std::ssize(reader.invStddev));
    // Zero means that no header gave a dimension, and then the vectors only have to agree with
    // each other. A header of 560 with 559 values fails as expected 560, actual 559.
    if (reader.featureDim != 0 && reader.featureDim != count)
        return mismatch(reader.featureDim, count);

    m_negMean = std::move(reader.negMean);
    m_invStddev = std::move(reader.invStddev);
    return {};
}

Result<FeatureMatrix> CMVNNormalizer::normalize(FeatureMatrix features) const
{
    // Testing one vector is enough, because both are set together.
    if (m_negMean.empty())
        return fail(CMVNError::notLoaded, "CMVN 参数未加载");
    // A matrix without frames passes whatever its width. For the others, this check keeps the
    // column index below within both vectors.
    if (features.frameCount() > 0 && features.width != m_negMean.size())
        return mismatch(std::ssize(m_negMean), qint64(features.width));

    for (size_t index = 0; index < features.frameCount(); ++index) {
        // The span refers to the matrix's own values, so the loop changes them in place; the
        // matrix was passed by value.
        const std::span frame = features.frame(index);
        // The mean is stored negated, hence the addition: a feature of 10 with a stored -8 and a
        // factor of 0.25 becomes 0.5.
        for (size_t column = 0; column < frame.size(); ++column)
            frame[column] = (frame[column] + m_negMean[column]) * m_invStddev[column];
    }
    return features;
}

} // namespace norvi
