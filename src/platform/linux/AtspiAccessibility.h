#pragma once

#include "platform/Accessibility.h"
#include "platform/linux/AtspiFocusFinder.h"
#include "platform/linux/Worker.h"

namespace norvi {

/// Reads and edits the focused field over AT-SPI, on a thread of its own.
class AtspiAccessibility final : public Accessibility {
public:
    explicit AtspiAccessibility(Clock& clock);

    void start() override;
    void locateFocus(qint64 processId, Duration limit, QObject* context,
                     std::function<void(FocusGeometry)> done) override;
    void readSelection(qint64 processId, QObject* context, std::function<void(FieldSelection)> done) override;
    void insertText(qint64 processId, const QString& text, QObject* context,
                    std::function<void(InsertOutcome)> done) override;

private:
    Clock& m_clock;
    Worker<AtspiFocusFinder> m_worker;
};

} // namespace norvi
