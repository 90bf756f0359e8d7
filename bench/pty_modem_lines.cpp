// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into the peer terminal by bench_peers: a pseudo-terminal has no modem control lines,
// and a terminal that reads them after opening a port closes the port again when the kernel
// says ENOTTY. Here such a pty answers that DSR, CTS and CD are up and takes any change.
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <sys/ioctl.h>

extern "C" int ioctl(int fd, unsigned long request, ...)
{
    va_list args;
    va_start(args, request);
    void *argument = va_arg(args, void *);
    va_end(args);
    using Real = int (*)(int, unsigned long, void *);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "ioctl"));
    const int result = real(fd, request, argument);
    if (result == 0 || errno != ENOTTY)
        return result;
    switch (request) {
    case TIOCMGET:
        *static_cast<int *>(argument) = TIOCM_DSR | TIOCM_CTS | TIOCM_CD;
        return 0;
    case TIOCMSET:
    case TIOCMBIS:
    case TIOCMBIC:
        return 0;
    default:
        return result;
    }
}
