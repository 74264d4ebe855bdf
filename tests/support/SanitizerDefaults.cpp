// Default sanitizer options of the test binaries (linked into them in sanitizer builds only).
// The runtimes read these before the environment, so ASAN_OPTIONS / LSAN_OPTIONS still win.

extern "C" {

// Leaks are reported; the run fails at exit when one is found.
const char* __asan_default_options() { return "detect_leaks=1"; }

// The GL driver's one-time allocations are not ours to free (see the suppression file).
const char* __lsan_default_options() { return "suppressions=" DEADLINE_LSAN_SUPPRESSIONS ":print_suppressions=0"; }

}  // extern "C"
