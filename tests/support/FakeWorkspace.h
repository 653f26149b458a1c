/*
 * Reports applications and a compositor that the test sets. activate() stores the frontmost
 * application before it emits the signal, so a slot that asks again gets the new one. It does not
 * touch the list of running applications, and assigning `frontmost` directly emits nothing.
 */
#pragma once

#include "platform/Workspace.h"

namespace norvi {

class FakeWorkspace final : public Workspace {
public:
    void start() override {}
    std::optional<RunningApplication> frontmostApplication() override { return frontmost; }
    QList<RunningApplication> runningApplications() override { return running; }
    bool hasCompositor() override { return isComposited; }

    void activate(const RunningApplication& application)
    {
        frontmost = application;
        emit applicationActivated(application);
    }

    std::optional<RunningApplication> frontmost = RunningApplication{"org.example.Editor", "Editor", 4242};
    QList<RunningApplication> running;
    bool isComposited = true;
};

} // namespace norvi
