/*
 * Answers from public fields that a test sets beforehand. Each callback runs before the call
 * returns, and the process, the timeout and the context object are ignored.
 */
#pragma once

#include "platform/Accessibility.h"

#include <QStringList>

namespace norvi {

/// A focused field that answers at once.
class FakeAccessibility final : public Accessibility {
public:
    void start() override {}

    void locateFocus(qint64, Duration, QObject*, std::function<void(FocusGeometry)> done) override
    {
        done(geometry);
    }

    void readSelection(qint64, QObject*, std::function<void(FieldSelection)> done) override
    {
        done(selection);
    }

    void insertText(qint64, const QString& text, QObject*, std::function<void(InsertOutcome)> done) override
    {
        // Only the two outcomes that put text into the field are recorded. With another outcome
        // the caller still gets its answer, but typed stays as it was.
        if (outcome == InsertOutcome::inserted || outcome == InsertOutcome::valueSet)
            typed << text;
        done(outcome);
    }

    FocusGeometry geometry;
    FieldSelection selection;
    InsertOutcome outcome = InsertOutcome::inserted;
    QStringList typed;
};

} // namespace norvi
