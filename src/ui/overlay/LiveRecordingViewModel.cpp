/*
 * Reveals a growing transcript step by step and keeps the state of the indicator dot. `setText`
 * stores the target and works out how much of the shown text still holds; a repeating timer then
 * calls `display` until the target is reached, which stops it.
 */
#include "ui/overlay/LiveRecordingViewModel.h"

#include "util/Text.h"

#include <algorithm>

namespace norvi {

namespace {

constexpr auto kTypewriterInterval = 20ms;

// Speeds up with the backlog and never returns more than remains, given at least 1. A backlog of
// 20 goes to 17, 14, 12 and so on, and is typed in 12 ticks or 240 ms.
int charactersPerTick(qsizetype remaining)
{
    return remaining < 7 ? 1 : remaining < 16 ? 2 : 3;
}

} // namespace

LiveRecordingViewModel::LiveRecordingViewModel(Clock& clock)
    : m_typewriterTimer(clock)
{
}

void LiveRecordingViewModel::reset()
{
    m_isProcessing = false;
    m_isPulsing = false;
    m_indicatorScale = 1;
    emit indicatorChanged();
    setText({});
}

void LiveRecordingViewModel::showProcessing()
{
    m_isProcessing = true;
    m_isPulsing = false;
    m_indicatorScale = 1;
    emit indicatorChanged();
}

void LiveRecordingViewModel::updateText(const QString& text)
{
    setText(text);
    // Pulses while there is no text, but not once processing has begun.
    m_isPulsing = text.isEmpty() && !m_isProcessing;
    emit indicatorChanged();
}

void LiveRecordingViewModel::updateAudioLevel(float level)
{
    // Keeps the dot at the scale of 1 that `showProcessing` gave it.
    if (m_isProcessing)
        return;
    m_indicatorScale = 1 + 0.5 * level;
    emit indicatorChanged();
}

void LiveRecordingViewModel::setAppIcon(const QImage& icon)
{
    m_appIcon = icon;
    emit appIconChanged();
}

void LiveRecordingViewModel::setText(const QString& text)
{
    // The final text is mostly the last partial one again, and splitting a long one takes a while.
    if (text == std::exchange(m_targetText, text))
        return;
    const QStringList previous = std::exchange(m_targetCharacters, characters(text));
    // Keeps the shared beginning: with "hallo" fully shown and "hello" arriving, the count drops
    // from 5 to 1, and the next tick shows "he".
    const qsizetype common = std::ranges::mismatch(previous, m_targetCharacters).in1 - previous.begin();
    m_displayedCount = std::min(m_displayedCount, common);

    // "hello" cut to "hell" ends here. A timer already running needs no restart, since each tick
    // reads the current target.
    if (m_displayedCount == m_targetCharacters.size())
        display(m_displayedCount); // nothing is left to type, but words may have been taken back
    else if (!m_typewriterTimer.isActive())
        m_typewriterTimer.startRepeating(kTypewriterInterval, [this] { typewriterTick(); });
}

void LiveRecordingViewModel::typewriterTick()
{
    display(m_displayedCount + charactersPerTick(m_targetCharacters.size() - m_displayedCount));
}

void LiveRecordingViewModel::display(qsizetype count)
{
    m_displayedCount = count;
    m_displayedText = m_targetCharacters.first(count).join(QString()).replace('\n', ' ');
    if (count == m_targetCharacters.size())
        m_typewriterTimer.stop();
    emit displayedTextChanged();
}

} // namespace norvi
