#pragma once

#include "support/Program.h"

#include <QTemporaryDir>

#include <optional>

namespace norvi {

/// A real program in the private desktop, in front and with the focus in its one text field.
class TargetField {
public:
    enum class Kind { gtk, qt, chromium, vte, xterm };

    struct Options {
        /// What the field holds at first, with the part in square brackets selected. Not for terminals.
        QString text;
        /// For GTK and Qt: whether it appears on the accessibility bus.
        bool isAccessible = true;
        /// For GTK and Qt.
        bool isReadOnly = false;
        /// For GTK: how long it is busy before it handles a key.
        int keyDelayMs = 0;
    };

    explicit TargetField(Kind kind = Kind::gtk);
    TargetField(Kind kind, const Options& options);
    ~TargetField();

    /// For a terminal, all that the program in it has received.
    QString text();
    /// The text, once it is the `expected` one or the wait is given up.
    QString waitForText(const QString& expected);

    QString window() const { return m_window; }
    qint64 processId() { return m_program->process().processId(); }
    void freeze();
    void thaw();
    /// For GTK: empties the field, and returns once its title shows it.
    void clear();

private:
    void launch(const Options& options);
    bool isTerminal() const { return m_kind == Kind::vte || m_kind == Kind::xterm; }

    const Kind m_kind;
    QTemporaryDir m_folder;
    std::optional<Program> m_program;
    QString m_window;
};

} // namespace norvi
