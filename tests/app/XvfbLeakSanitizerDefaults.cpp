// The tests on an X server of their own draw through Mesa's GL driver, which keeps a small buffer
// of its own set-up that its unloading leaves behind. LeakSanitizer can match the driver's frames
// against a suppression only when it unwinds slowly, which costs too much for every suite and
// nothing for this one; both defaults are read only by a sanitizer build.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libGLX_mesa.so\n";
}
