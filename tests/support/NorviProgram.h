#pragma once

#include "support/Keys.h"
#include "support/LocalServiceProgram.h"
#include "support/Paths.h"

namespace norvi {

/// A real norvi whose user has finished onboarding and is signed in to a real norvi-local, or one started for
/// the first time, on a home of its own. Name both among the test's PROGRAMS.
class NorviProgram {
public:
    struct Options {
        /// With no settings and no sign-in, as by a new user.
        bool isFirstLaunch = false;
        /// Laid over those of such a user, or the only ones of a new user.
        Json settings = Json::object();
        /// Laid over the variables of norvi-local.
        Program::Environment environment;
        QString path = programPath("norvi");
    };

    static inline const QList<desktop::Key> kHotkey{desktop::Key::leftSuper, desktop::Key::leftShift};

    NorviProgram();
    /// Returns once its window is open and the hotkeys work.
    explicit NorviProgram(Options options);
    /// Shows its output if the test has failed.
    ~NorviProgram();

    /// Quits, and starts it on the files that it left. `meanwhile` runs between the two.
    void restart(const std::function<void()>& meanwhile = [] {});

    /// Holds the keys, and returns once the microphone is heard.
    void beginDictation(const QList<desktop::Key>& keys = kHotkey);
    /// Returns once the live text has them all: a busy machine recognises more slowly than they are spoken,
    /// and Norvi does not wait long after the release.
    void say(const QString& words);
    /// Holds the hotkey, says the words and lets go. The text arrives later.
    void dictate(const QString& words);

    /// As the service counts them for the account that this class signed in.
    int totalWords();
    Program::Environment environment() const;
    Program& program() { return *m_program; }
    LocalServiceProgram& service() { return m_service; }

private:
    void start();

    const Options m_options;
    LocalServiceProgram m_service;
    const QString m_token = m_options.isFirstLaunch ? QString() : m_service.signIn();
    std::optional<Program> m_program;
};

} // namespace norvi
