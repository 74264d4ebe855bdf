// Default sanitizer options of the test binaries (linked into them in sanitizer builds only).
// The runtimes read these before the environment, so ASAN_OPTIONS / LSAN_OPTIONS still win.

extern "C" {

// Leaks are reported; the run fails at exit when one is found. The runtime does not follow the
// dynamic thread-local blocks of libraries loaded at run time (the GL driver's): with this C
// library it can record a garbage block for one of the driver's threads and then crash its
// leak scan at exit, depending on timing. Those blocks hold none of our allocations.
const char* __asan_default_options() { return "detect_leaks=1:intercept_tls_get_addr=0"; }

// The GL driver's one-time allocations are not ours to free (see the suppression file).
const char* __lsan_default_options() { return "suppressions=" DEADLINE_LSAN_SUPPRESSIONS ":print_suppressions=0"; }

}  // extern "C"
