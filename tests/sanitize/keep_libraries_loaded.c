/* Preloaded into the sanitizer run: libraries the GL driver and SDL open at run time stay
   loaded until the process ends, so a leak report can name the library that made the leak
   (leaks.supp silences them by library) instead of an unloaded "<unknown module>". */
#include <stddef.h>

int dlclose(void* handle) {
    (void)handle;
    return 0;
}
