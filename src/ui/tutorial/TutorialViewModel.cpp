/*
 * Keeps the state of one showing and changes it on clock callbacks and on calls from the view.
 * startOpeningSequence schedules the phases together, and enter applies each when it falls due.
 * Dismissal cancels no callback: the remaining phases change nothing but still count down, until
 * openingSequenceEnded tells the owner that the sequence is over.
 */
#include "ui/tutorial/TutorialViewModel.h"

#include "util/Logger.h"
#include "util/Text.h"

#include <array>

namespace norvi {

namespace {

struct OpeningPhase {
    Duration start;
    TutorialViewModel::Phase phase;
    const char* name;
};

// Each start is counted from the beginning of the sequence, not from the phase before: Highlight
// follows LockOn after 300 ms.
constexpr std::array kOpeningSequence{
    OpeningPhase{800ms, TutorialViewModel::Scanning, "Scanning"},
    OpeningPhase{2000ms, TutorialViewModel::LockOn, "Lock-on"},
    OpeningPhase{2300ms, TutorialViewModel::Highlight, "Highlight"},
    OpeningPhase{2800ms, TutorialViewModel::Card, "Card appears"},
};

struct StepText {
    const char* title;
    const char* description;
};

// Indexed by TutorialStep, so entries must match that enum in order and number; at() throws for a
// step beyond the last.
constexpr std::array kStepTexts{
    StepText{"Floating Window",
             "This is the Norvi status indicator.\nIt displays your current voice input state."},
    StepText{"How to Use",
             "Hold the shortcut to start voice typing.\nRelease to automatically recognize and type."},
    StepText{"Try it Out",
             "Try holding your shortcut and speak a sentence.\nExperience fast and fluid voice typing!"},
};

} // namespace

TutorialViewModel::TutorialViewModel(Clock& clock, QRect floatingWindowFrame, QString shortcutLabel,
                                     bool showNeverAgainButton)
    : m_clock(clock)
    , m_floatingWindowFrame(floatingWindowFrame)
    , m_shortcutLabel(std::move(shortcutLabel))
    , m_showNeverAgainButton(showNeverAgainButton)
{
    Logger::print("🟣 [View] TutorialMVPView init called");
}

QString TutorialViewModel::title() const
{
    return kStepTexts.at(m_currentStep).title;
}

QString TutorialViewModel::description() const
{
    return kStepTexts.at(m_currentStep).description;
}

void TutorialViewModel::startOpeningSequence()
{
    Logger::print("🟣 [View] onAppear called");
    Logger::print("🟡 [Animation] startOpeningSequence called");
    m_phase = Dimming;
    emit changed();
    m_pendingPhases = int(kOpeningSequence.size());
    for (const OpeningPhase& next : kOpeningSequence)
        m_clock.after(next.start, this, [this, next] { enter(next.phase, next.name); });
}

// Discover leads to Learn and Learn to Practice. On Practice the step stays, which keeps the index
// within kStepTexts, and the celebration takes the card's place.
void TutorialViewModel::handleNext()
{
    if (m_currentStep == Practice)
        m_showCelebration = true;
    else
        m_currentStep = static_cast<TutorialStep>(m_currentStep + 1);
    emit changed();
}

void TutorialViewModel::handleSkip()
{
    Logger::print("🔴 [Tutorial] handleSkip() called");
    markDismissed();
    Logger::print("🔴 [Tutorial] isDismissed set to true");
    // The manager dismisses the showing inside this call, while this method is still running, so
    // it must not destroy the model there.
    emit dismissed(false);
    Logger::print("🔴 [Tutorial] onDismiss returned");
}

void TutorialViewModel::handleNeverShowAgain()
{
    Logger::print("🔴 [Tutorial] handleNeverShowAgain() called");
    markDismissed();
    emit dismissed(true);
    Logger::print("🔴 [Tutorial] handleNeverShowAgain completed");
}

// Passes false as a skip does, leaving the disabled setting alone.
void TutorialViewModel::handleCelebrationComplete()
{
    Logger::print("🟢 [Celebration] onComplete callback called");
    markDismissed();
    Logger::print("🟢 [Celebration] isDismissed set to true");
    emit dismissed(false);
    Logger::print("🟢 [Celebration] onDismiss called");
}

void TutorialViewModel::enter(Phase phase, const QString& name)
{
    const QString tag = QString("🟡 [Animation] Phase %1").arg(phase);
    Logger::print(tag + ": " + name + ", isDismissed: " + boolText(m_isDismissed));
    if (m_isDismissed) {
        Logger::print(tag + " skipped - dismissed");
    } else {
        m_phase = phase;
        emit changed();
        if (phase == Highlight)
            emit pulseRequested();
    }
    // Skipped phases count too. Otherwise a showing dismissed early would never report its end,
    // and the manager would keep its model.
    if (--m_pendingPhases == 0)
        emit openingSequenceEnded();
}

} // namespace norvi
