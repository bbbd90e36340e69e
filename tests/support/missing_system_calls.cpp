// The browser build's tests run under node, whose libc has no mount(2): the cases that mount a
// small file system see it refused, as they do without root, and say they are skipped.
#include <sys/mount.h>

#include <cerrno>

extern "C" int mount(const char*, const char*, const char*, unsigned long, const void*) {
    errno = ENOSYS;
    return -1;
}

extern "C" int umount2(const char*, int) {
    errno = ENOSYS;
    return -1;
}
