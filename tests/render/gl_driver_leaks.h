#pragma once
// Mesa's software driver keeps a few small allocations past its unloading at exit, where the
// sanitizer build's leak checker can no longer tell whose they are. Tests that draw ignore them;
// the game's own allocations are still checked by every other test.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// While a test's GL context lives.
inline void ignoreDriverLeaks(bool on) {
    if (on) __lsan_disable();
    else __lsan_enable();
}
// Put before a command that runs the game and draws.
inline constexpr const char* kDrawingChildEnv = "ASAN_OPTIONS=detect_leaks=0 ";
#else
inline void ignoreDriverLeaks(bool) {}
inline constexpr const char* kDrawingChildEnv = "";
#endif
