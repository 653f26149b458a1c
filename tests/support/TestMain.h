#pragma once

namespace norvi {

/// Runs the tests under an application object, each in an empty home folder.
int runTests(int argc, char** argv);

} // namespace norvi
