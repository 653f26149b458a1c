#pragma once

#include "util/Clock.h"
#include "util/Error.h"

#include <QString>

#include <gmock/gmock.h>

#include <ostream>

// So that a failed expectation shows the text.
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);

namespace norvi {

void PrintTo(const Error& error, std::ostream* out);

/// Runs the event loop until `condition` holds. The limit is only met by a failing test, so it is generous.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition, Duration limit = 20s);

/// For a QString or a QByteArray.
MATCHER_P(HasText, part, "")
{
    return arg.contains(part);
}

/// Collects what a completion is called with, and fails the test if it is called twice.
template <typename T = void>
class Awaited {
public:
    Completion<T> completion() const
    {
        return [result = m_result](Result<T> outcome) {
            EXPECT_FALSE(result->has_value()) << "completed twice";
            *result = std::move(outcome);
        };
    }

    bool isDone() const { return m_result->has_value(); }

    /// Runs the event loop until the completion was called.
    Result<T> get() const
    {
        if (waitUntil([this] { return isDone(); }, 90s)) // recognition is slow on a busy machine
            return **m_result;
        ADD_FAILURE() << "never completed";
        return failure({});
    }

private:
    std::shared_ptr<std::optional<Result<T>>> m_result = std::make_shared<std::optional<Result<T>>>();
};

/// Writes a file in the test's home folder, and gives its path.
QString writeHomeFile(const QString& name, const QByteArray& content);
/// The content of a file; empty when it cannot be read.
QByteArray contentOf(const QString& path);
bool isPrivate(const QString& path);

} // namespace norvi
