#pragma once

// Defines a function that stands in for one of Qt's, for the calls in our programs, and declares `real_NAME`
// to reach Qt's own. The linker is told to send the calls here: CMakeLists.txt finds the symbols by this
// macro's name.
#define WRAP(symbol, Result, name, parameters)                                                               \
    Result real_##name parameters asm("__real_" #symbol);                                                    \
    Result name parameters asm("__wrap_" #symbol);                                                           \
    Result name parameters
