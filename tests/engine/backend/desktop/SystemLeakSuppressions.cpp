// SystemLeakSuppressions: what the libraries under WebKitGTK keep for the life of the
// process (font caches, the JavaScript engine's threads, the session bus), so that
// LeakSanitizer reports the game's own leaks only. Their stacks end inside the library,
// which is built without frame pointers, so the library is all a suppression can name.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libjavascriptcoregtk-4.1.so\n"
           "leak:libglib-2.0.so\n";
}
