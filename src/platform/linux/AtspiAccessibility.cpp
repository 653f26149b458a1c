/*
 * Answers questions about another application's focused field by running jobs on a worker, each
 * with a deadline for its calls. A job finds the application's root element, then the focused
 * field, and reads or edits it through attributes and AT-SPI methods. An edit is judged by
 * comparing the field's length before and after, which is why `insert` collects the range and
 * length before `replaceRange` changes anything. `locateFocus` also races its job against a timer.
 */
#include "platform/linux/AtspiAccessibility.h"

namespace norvi {

namespace {

// Bounds the reads and edits. `insert` takes it twice, once for the search and once for the edit.
constexpr auto kMessagingTimeout = 5s;

/// The length of a text as the toolkit counts it. None for a toolkit that is not known to edit before it
/// answers: there, an insert that has yet to happen could not be told from one that failed.
std::optional<int> insertLength(const QString& toolkit, const QString& text)
{
    // These count UTF-8 bytes and Qt counts UTF-16 units: "naïve" is 6 for the former and 5 for
    // the latter.
    if (QStringList{"gtk", "gail"}.contains(toolkit, Qt::CaseInsensitive))
        return text.toUtf8().size();
    if (toolkit == "Qt")
        return text.size();
    return std::nullopt;
}

/// The selection, else the caret.
std::optional<TextRange> selectedRange(const AtspiElement& field)
{
    if (const std::optional<TextRange> selection = field.rangeAttribute(atspi::kSelection);
        selection && selection->length > 0)
        return selection;
    // -1 stands for a caret that was not reported, so it is treated like any negative offset: no
    // range.
    const int caret = field.numberAttribute(atspi::kCaret).value_or(-1);
    return caret < 0 ? std::nullopt : std::optional(TextRange{caret, 0});
}

// A rectangle without height counts as no answer, which lets the caller try its next source.
std::optional<QRect> ifTall(std::optional<QRect> rect)
{
    return rect && rect->height() > 0 ? rect : std::nullopt;
}

std::optional<QRect> caretBounds(const AtspiElement& field)
{
    const std::optional<TextRange> range = selectedRange(field);
    if (!range)
        return std::nullopt;
    // A selection gives its whole rectangle; the narrowing to zero width below is for a bare
    // caret.
    if (range->length > 0)
        return ifTall(field.parameterizedRectAttribute(atspi::kRangeBounds, {range->location, range->end()}));

    // The check for a negative offset matters when the caret is at 0, where the character before
    // it would be at -1.
    const auto boundsAt = [&](int offset) {
        return offset < 0 ? std::nullopt
                          : ifTall(field.parameterizedRectAttribute(atspi::kCharacterBounds, {offset}));
    };
    // The caret stands at the left edge of the character that follows it.
    if (const std::optional<QRect> next = boundsAt(range->location))
        return QRect(next->x(), next->y(), 0, next->height());
    // At the end of the text no character follows, so the right edge of the last one serves: x 100
    // and width 8 put the caret at 108.
    if (const std::optional<QRect> last = boundsAt(range->location - 1))
        return QRect(last->x() + last->width(), last->y(), 0, last->height());
    return std::nullopt;
}

FocusGeometry locate(AtspiFocusFinder& finder, qint64 processId, QDeadlineTimer deadline)
{
    AtspiCalls calls = finder.beginCalls(deadline);
    const std::optional<AtspiElement> application = finder.getAppRootElement(calls, processId);
    if (!application)
        return {};
    // What the application announced is tried first, as it spares the search.
    std::optional<AtspiElement> element = finder.announcedFocus(calls, *application);
    if (!element)
        element = finder.getFocusedTextField(calls, *application);
    if (!element)
        return {};
    return {caretBounds(*element), ifTall(element->rectAttribute(atspi::kFrame))};
}

FieldSelection selectionOf(AtspiFocusFinder& finder, qint64 processId)
{
    AtspiCalls calls = finder.beginCalls(QDeadlineTimer(kMessagingTimeout));
    const std::optional<AtspiElement> application = finder.getAppRootElement(calls, processId);
    if (!application)
        return {FieldSelection::Status::noApplication};
    const std::optional<AtspiElement> field = finder.getFocusedTextField(calls, *application);
    if (!field)
        return {FieldSelection::Status::noField};

    const std::optional<TextRange> range = selectedRange(*field);
    // All three cases give status `read` with an empty text, so a password field looks to the
    // caller like one with nothing selected.
    if (!range || range->length == 0 || field->textAttribute(atspi::kRole) == "password text")
        return {};
    const auto text = field->parameterizedAttributeValue(atspi::kText, {range->location, range->end()});
    return {.text = text ? text->first().toString() : QString()};
}

/// Toolkits report success whatever happened, so each edit is judged by the length of the field afterwards.
InsertOutcome replaceRange(const AtspiElement& field, int length, TextRange range, const QString& text,
                           int textLength)
{
    // Ignores the reply to the edit and asks for the length instead. None means that the
    // application did not tell, which leaves the outcome open.
    const auto lengthAfter = [&](const QString& method, const QVariantList& arguments) {
        field.call("EditableText", method, arguments);
        return field.numberAttribute(atspi::kLength);
    };

    if (range.length > 0) {
        const std::optional<int> shortened = lengthAfter("DeleteText", {range.location, range.end()});
        if (!shortened)
            return InsertOutcome::unanswered;
        // With 10 characters and 3 selected, the field shrinks to 7. The exchange makes 7 the new
        // baseline and compares the old 10 with it; equal lengths would mean that nothing was
        // deleted, and then nothing is inserted either.
        if (std::exchange(length, *shortened) == *shortened)
            return InsertOutcome::refused;
    }

    InsertOutcome outcome = InsertOutcome::inserted;
    std::optional<int> grown = lengthAfter("InsertText", {range.location, text, textLength});
    // Only an empty field that stayed empty gets its whole value set, since doing so in any other
    // would wipe out its content.
    if (grown == 0 && length == 0) {
        outcome = InsertOutcome::valueSet;
        grown = lengthAfter("SetTextContents", {text});
    }
    if (!grown)
        return InsertOutcome::unanswered;
    if (*grown == length)
        return InsertOutcome::refused;
    // Moves the caret by what the field really grew, not by `textLength`. An insert at 4 that
    // takes the length from 7 to 12 puts it at 4 + 12 - 7 = 9.
    field.call("Text", "SetCaretOffset", {range.location + *grown - length});
    return outcome;
}

// Every check comes before the first edit, so a refusal from this function itself leaves the field
// as it was.
InsertOutcome insert(AtspiFocusFinder& finder, qint64 processId, const QString& text)
{
    AtspiCalls calls = finder.beginCalls(QDeadlineTimer(kMessagingTimeout));
    finder.readAhead(calls);
    const std::optional<AtspiElement> application = finder.getAppRootElement(calls, processId);
    if (!application)
        return InsertOutcome::noApplication;
    const std::optional<int> textLength = insertLength(finder.toolkitOf(*application), text);
    if (!textLength)
        return InsertOutcome::refused;
    const std::optional<AtspiElement> field = finder.getFocusedTextField(calls, *application);
    if (!field)
        return InsertOutcome::noField;

    // A web view inside the application is another process, with a toolkit of its own.
    if (field->service() != application->service() || !field->isAttributeSettable(atspi::kText))
        return InsertOutcome::refused;
    const std::optional<TextRange> range = selectedRange(*field);
    const std::optional<int> length = field->numberAttribute(atspi::kLength);
    // Without a place to insert or a length to compare with, the edit could not be judged.
    if (!range || !length)
        return InsertOutcome::refused;

    // Starts the time afresh, so that a slow search does not cut the edit short halfway.
    calls.deadline = QDeadlineTimer(kMessagingTimeout);
    return replaceRange(*field, *length, *range, text, *textLength);
}

} // namespace

AtspiAccessibility::AtspiAccessibility(Clock& clock)
    : m_clock(clock)
{
}

void AtspiAccessibility::start()
{
    // The calls are dropped at once; the job is there for what beginning them does in the finder.
    m_worker.run([](AtspiFocusFinder& finder) { finder.beginCalls(QDeadlineTimer(kMessagingTimeout)); });
}

void AtspiAccessibility::locateFocus(qint64 processId, Duration limit, QObject* context,
                                     std::function<void(FocusGeometry)> done)
{
    // The worker may be held up by an earlier job, so the limit is kept here as well.
    const auto answerOnce = [pending =
                                 std::make_shared<decltype(done)>(std::move(done))](FocusGeometry geometry) {
        // The timer and the worker hold copies of this lambda that share one callback. It is
        // emptied before it is called, so whoever comes second finds nothing. No lock guards it,
        // so both must answer on the same thread.
        if (*pending)
            std::exchange(*pending, {})(geometry);
    };
    m_clock.after(limit, context, [answerOnce] { answerOnce({}); });
    // Runs from the request, not from the job's start: time spent queuing behind other jobs counts
    // against the limit.
    const QDeadlineTimer deadline(limit);
    m_worker.run([=](AtspiFocusFinder& finder) { return locate(finder, processId, deadline); }, context,
                 answerOnce);
}

void AtspiAccessibility::readSelection(qint64 processId, QObject* context,
                                       std::function<void(FieldSelection)> done)
{
    m_worker.run([=](AtspiFocusFinder& finder) { return selectionOf(finder, processId); }, context,
                 std::move(done));
}

void AtspiAccessibility::insertText(qint64 processId, const QString& text, QObject* context,
                                    std::function<void(InsertOutcome)> done)
{
    // The capture copies `text`, as the caller's reference may be gone when the job runs.
    m_worker.run([=](AtspiFocusFinder& finder) { return insert(finder, processId, text); }, context,
                 std::move(done));
}

} // namespace norvi
