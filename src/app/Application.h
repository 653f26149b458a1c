#pragma once

#include <QApplication>

#include <memory>

namespace norvi {

/// The application object, with Norvi's name and look. Null, after a message, when there is no display.
std::unique_ptr<QApplication> createApplication(int& argc, char** argv);

} // namespace norvi
