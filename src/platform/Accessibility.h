#pragma once

#include "util/Clock.h"

#include <QRect>

#include <optional>

namespace norvi {

/// In screen coordinates, from the top left. Each is absent when the application does not tell.
struct FocusGeometry {
    /// The caret, which has a height and may have no width, or the selection.
    std::optional<QRect> caret;
    /// The whole focused element.
    std::optional<QRect> element;
};

enum class InsertOutcome {
    inserted,
    /// The field was empty, and took the text as its whole value.
    valueSet,
    noApplication,
    noField,
    /// The text is not in the field, and will not arrive.
    refused,
    /// The application fell silent after it was asked to edit. It may still do so.
    unanswered,
};

struct FieldSelection {
    enum class Status { read, noApplication, noField };

    Status status = Status::read;
    QString text;
};

/// The focused field of the application with a given process id. Every answer comes later and within a
/// bounded time, unless `context` is destroyed first.
class Accessibility {
public:
    virtual ~Accessibility() = default;

    /// Follows the focus from now on, which spares a search for it.
    virtual void start() = 0;

    /// Answers within `limit`, if need be with nothing.
    virtual void locateFocus(qint64 processId, Duration limit, QObject* context,
                             std::function<void(FocusGeometry)> done) = 0;
    virtual void readSelection(qint64 processId, QObject* context,
                               std::function<void(FieldSelection)> done) = 0;
    /// Replaces the selection, or inserts at the caret.
    virtual void insertText(qint64 processId, const QString& text, QObject* context,
                            std::function<void(InsertOutcome)> done) = 0;
};

} // namespace norvi
