// Fontconfig keeps its font cache for the life of the process on purpose; the leak checker
// would report that cache (filled when a sprite draws text) as a leak of every art test.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
