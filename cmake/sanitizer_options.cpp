// Built into every program of the sanitizer tree (cmake/sanitizers.cmake): the sanitizers
// read these before main(), so a test, a program the build runs (the installation
// generator, the tests' discovery) and a program started by hand all stop at the first
// finding with a failing exit code and check for leaks against the tree's suppressions.
// ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS in the environment still override them.

#ifndef TARIX_LSAN_SUPPRESSIONS
#error "TARIX_LSAN_SUPPRESSIONS names the leak suppression file"
#endif

extern "C" {

// Used by the sanitizers' run-time only.
const char *__asan_default_options();
const char *__ubsan_default_options();
const char *__lsan_default_options();

const char *__asan_default_options()
{
    // Initialisation order is checked too: a static that reads another file's static
    // before it is made is a fault the ordinary build hides.
    return "halt_on_error=1:exitcode=1:detect_leaks=1:check_initialization_order=1"
           ":strict_init_order=1";
}

const char *__ubsan_default_options()
{
    return "halt_on_error=1:exitcode=1:print_stacktrace=1";
}

const char *__lsan_default_options()
{
    return "exitcode=1:suppressions=" TARIX_LSAN_SUPPRESSIONS;
}

} // extern "C"
