// Linked into every program of a sanitized build, so that the programs that tests start behave like the
// tests.

extern "C" {

const char* __asan_default_options()
{
    // The web engine deletes one of its own objects with the wrong size, and no library can be exempted
    // alone. An abort, such as a pure virtual call's, prints where it came from.
    return "new_delete_type_mismatch=0 strict_init_order=1 handle_abort=1";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

const char* __lsan_default_options()
{
    return "print_suppressions=0"; // tests read what programs print
}

const char* __lsan_default_suppressions()
{
    return "leak:QSGTexture::QSGTexture\n" // Qt's software renderer keeps the textures of its last images
           "leak:libQt6WebEngineCore.so\n" // Chromium leaves its services standing at exit
           "leak:libfontconfig.so\n"       // and its font configuration with them
           // While accessibility is on, a checkable control of Qt's gets its attached object as it is
           // constructed, and the engine then replaces the data that held it.
           "leak:QQmlData::createQQmlData\n";
}

const char* __tsan_default_options()
{
    // The system's libraries are not instrumented. Their calls of memcpy and free would be seen, but not the
    // atomics and futexes that put those in order.
    return "halt_on_error=1 ignore_noninstrumented_modules=1";
}

} // extern "C"
