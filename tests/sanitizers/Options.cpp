// Linked into every program of a sanitized build, so that the programs that tests start behave like the
// tests.

extern "C" {

const char* __asan_default_options()
{
    return "detect_stack_use_after_return=1 check_initialization_order=1 strict_init_order=1";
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
    return "";
}

const char* __tsan_default_options()
{
    // The system's libraries are not instrumented. Their calls of memcpy and free would be seen, but not the
    // atomics and futexes that put those in order.
    return "halt_on_error=1 ignore_noninstrumented_modules=1";
}

} // extern "C"
