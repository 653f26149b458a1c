/*
 * Turns hexadecimal text into colours and fades existing ones, without keeping any state.
 */
#include "ui/kit/Color.h"

#include "util/Text.h"

#include <QRegularExpression>

namespace norvi {

QColor Color::hex(const QString& text)
{
    static const QRegularExpression ends(R"(\A[^\p{L}\p{M}\p{N}]+|[^\p{L}\p{M}\p{N}]+\z)");
    static const QRegularExpression leadingDigits(R"(\A[0-9a-fA-F]+)");
    const QString trimmed = QString(text).remove(ends);
    const uint value = leadingDigits.match(trimmed).captured().toUInt(nullptr, 16);
    // One hex digit becomes a full channel by doubling it: 8 gives 8 * 17 = 136, which is 0x88,
    // and F gives 255. So "F80" reads as 255, 136, 0.
    const auto digit = [value](int shift) { return int((value >> shift) & 0xF) * 17; };

    // The length counts what is left after trimming, not the digits that were read, so "#C8F542"
    // is taken as six.
    switch (characterCount(trimmed)) {
    case 3: return {digit(8), digit(4), digit(0)};
    case 6: return QColor::fromRgb(value);
    case 8: return QColor::fromRgba(value);
    default: return {1, 1, 0, 1};
    }
}

QColor Color::opacity(const QColor& color, float factor)
{
    // The factor scales what opacity there is: a colour at 0.5 faded by 0.5 ends at 0.25.
    QColor faded = color;
    faded.setAlphaF(color.alphaF() * factor);
    return faded;
}

} // namespace norvi
