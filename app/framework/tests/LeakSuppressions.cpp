// Fontconfig keeps its font pattern caches for the whole process and never
// frees them, which the leak checker of the sanitizer build would report for
// every test that lays out text.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
