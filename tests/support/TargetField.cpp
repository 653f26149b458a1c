/*
 * Starts a program with a text field and learns from outside, through its window title or a file,
 * what the field holds. The constructor launches it and waits until it is in front with the focus;
 * only then is `m_window` the window that `text` asks about. Terminals record what they receive in
 * a file of the temporary folder instead.
 */
#include "support/TargetField.h"

#include "support/Paths.h"
#include "support/Testing.h"

#include <QUrl>

#include <csignal>

namespace norvi {

TargetField::TargetField(Kind kind)
    : TargetField(kind, {})
{
}

// A target that is ready has the title "field:", its text in hexadecimal, and ":". It must also hold the
// keyboard: the window manager makes a window the active one before it hands it the focus, and a terminal
// sets its title without waiting for either.
TargetField::TargetField(Kind kind, const Options& options)
    : m_kind(kind)
{
    launch(options);
    const auto isReadyInFront = [this] {
        m_window = outputOf("xdotool", {"getactivewindow"});
        const QStringList shown =
            outputOf("xdotool", {"getwindowpid", m_window, "getwindowname", m_window, "getwindowfocus"})
                .split('\n');
        // All three must agree: the active window belongs to this very process, its title has the
        // ready form, and the focus is on that same window.
        return shown.size() == 3 && shown[0] == QString::number(processId()) && shown[1].startsWith("field:")
               && shown[2] == m_window;
    };
    EXPECT_TRUE(waitUntil(isReadyInFront, 90s)) << m_program->output().toStdString();
}

TargetField::~TargetField()
{
    // A stopped process doesn't act on a request to end until it is continued, and `m_program` is
    // destroyed right after this.
    thaw();
}

void TargetField::launch(const Options& options)
{
    const QString text = QString(options.text).remove('[').remove(']');
    const bool hasSelection = options.text.contains('[');
    const QString start = QString::number(hasSelection ? options.text.indexOf('[') : text.size());
    // Positions count in the text without its brackets, so the end loses one for the "[" before
    // it: "ab[cd]e" gives "abcde", 2 and 4. Without brackets both are the text's length, which
    // leaves the caret at the end.
    const QString end = QString::number(hasSelection ? options.text.indexOf(']') - 1 : text.size());
    const QStringList field{text, start, end, options.isReadOnly ? "read-only" : "editable"};
    // Raw mode lets each byte through at once and unchanged. The title says "ready, and empty",
    // and `cat` takes the shell's place to write to the file, which `sh -c` receives as `$0`.
    const QStringList recorder{"sh", "-c", R"(stty raw; printf '\033]0;field::\007'; exec cat >"$0")",
                               m_folder.filePath("typed")};

    switch (m_kind) {
    case Kind::gtk:
        m_program.emplace("/usr/bin/python3",
                          QStringList(sourcePath("tests/support/targets/gtk_field.py")) + field
                              << QString::number(options.keyDelayMs),
                          Program::Environment{{"NO_AT_BRIDGE", options.isAccessible ? "0" : "1"}});
        break;
    case Kind::qt:
        m_program.emplace(programPath("qt-field"), field,
                          options.isAccessible
                              ? Program::Environment{{"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}}
                              : Program::Environment{{"AT_SPI_BUS_ADDRESS", "unix:path=/none"}});
        break;
    case Kind::chromium:
        // The profile in the temporary folder keeps this browser apart from any other that runs.
        // The page gets the field's description after the "#", its parts joined by "|".
        m_program.emplace(
            "chromium",
            QStringList{"--no-sandbox", "--no-first-run", "--disable-gpu", "--password-store=basic",
                        "--disable-background-networking", "--host-resolver-rules=MAP * ~NOTFOUND",
                        "--user-data-dir=" + m_folder.path(),
                        "--app="
                            + QUrl::fromLocalFile(sourcePath("tests/support/targets/field.html")).toEncoded()
                            + '#' + QUrl::toPercentEncoding(field.join('|'))});
        break;
    case Kind::vte:
        // Without `--disable-server` a running terminal could open the window in its own process,
        // and the constructor's check of the process would fail.
        m_program.emplace("xfce4-terminal",
                          QStringList{"--disable-server", "--dynamic-title-mode=replace", "-x"} + recorder);
        break;
    case Kind::xterm: m_program.emplace("xterm", QStringList{"-u8", "-e"} + recorder); break;
    }
}

QString TargetField::text()
{
    if (isTerminal())
        return contentOf(m_folder.filePath("typed"));
    // The title "field:6162:" has "6162" between its colons, which is "ab".
    return QByteArray::fromHex(
        outputOf("xdotool", {"getwindowname", m_window}).section(':', 1, 1).toLatin1());
}

QString TargetField::waitForText(const QString& expected)
{
    // After a timeout the text is read once more, so that the caller's comparison shows what is
    // really there.
    return waitUntil([&] { return text() == expected; }) ? expected : text();
}

void TargetField::freeze()
{
    // A process that has ended has the id 0, and `kill` with 0 would stop the test's own process
    // group.
    if (m_program->isRunning())
        kill(static_cast<pid_t>(processId()), SIGSTOP);
}

void TargetField::thaw()
{
    if (m_program->isRunning())
        kill(static_cast<pid_t>(processId()), SIGCONT);
}

void TargetField::clear()
{
    // SIGUSR1 ends a program that doesn't handle it, so the other kinds are turned away first.
    ASSERT_EQ(m_kind, Kind::gtk);
    kill(static_cast<pid_t>(processId()), SIGUSR1);
    EXPECT_EQ(waitForText({}), QString());
}

} // namespace norvi
