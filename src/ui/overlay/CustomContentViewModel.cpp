/*
 * Keeps which face shows and a caption for each; the setters announce through the shared `changed`
 * signal, even when the value stays the same.
 */
#include "ui/overlay/CustomContentViewModel.h"

namespace norvi {

CustomContentViewModel::CustomContentViewModel(Clock& clock)
    : m_waveformViewModel(clock)
{
}

void CustomContentViewModel::setState(std::optional<ViewState> state)
{
    m_showingFront = state ? state == ViewState::recording : !m_showingFront;
    emit changed();
}

void CustomContentViewModel::setFrontText(const QString& text)
{
    // The match is exact, so other captions pass through unaltered.
    m_frontText = text == "1" || text == "Norvi Listening..." ? QString() : text;
    emit changed();
}

void CustomContentViewModel::setBackText(const QString& text)
{
    m_backText = text == "Processing..." ? QString() : text;
    emit changed();
}

} // namespace norvi
