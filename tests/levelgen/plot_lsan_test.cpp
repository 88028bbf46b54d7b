// Fontconfig keeps its font cache for the life of the process on purpose; the leak checker
// would report that cache (filled when the plot draws its labels) as a leak.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
