#pragma once

#include "util/Error.h"

#include <QHash>

#include <vector>

namespace norvi {

inline constexpr auto kTokenDecoderErrorDomain = "TokenDecoderError";

enum class TokenDecoderError { loadFailed, invalidTokensFile, unsupportedFormat };

/// Turns a model's token ids into text. Until a table is loaded, every id is unknown.
class TokenDecoder {
public:
    /// Reads an array of tokens, or an object from token to id, which may stand under "vocab".
    Result<> loadTokens(const QString& tokensPath);

    /// Unknown ids and special tokens leave nothing.
    QString decode(const std::vector<qint64>& tokenIDs) const;

private:
    QHash<qint64, QString> m_tokenToText;
};

} // namespace norvi
