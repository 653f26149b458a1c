#pragma once

#include "util/Error.h"

#include <QByteArray>

namespace norvi::local {

/// Takes a WAV file as it arrives, in pieces of any size, and hands on the samples that follow its header.
class WavStream {
public:
    /// The samples in `piece`, once the header is whole; nothing before. Fails for a file that holds no
    /// 16 kHz mono PCM of 16 bits, and for bytes that are no WAV file.
    Result<QByteArray> take(const QByteArray& piece);

private:
    Result<> readHeader();

    QByteArray m_header;
    bool m_isInData = false;
};

} // namespace norvi::local
