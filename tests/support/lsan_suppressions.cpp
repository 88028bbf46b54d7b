// Linked into every test binary. Fontconfig keeps its font cache for the life of the process
// on purpose; the leak checker would report that cache (filled when a sprite, a plot or a
// window draws text) as a leak of every test that draws.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
