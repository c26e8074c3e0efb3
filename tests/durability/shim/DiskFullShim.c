/* Preloaded into the game by the durability tests: writes to the files whose path contains one
 * of the comma-separated texts of MARBLEWISP_FULL_DISK_FILES fail with ENOSPC, as on a full
 * disk. MARBLEWISP_FULL_DISK_PERCENT (default 100) is the share of those writes that fail,
 * drawn from MARBLEWISP_FULL_DISK_SEED, so a run fails now and then and recovers. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

enum { kMaxFd = 4096 };

static unsigned char s_watched[kMaxFd];
static unsigned int s_seed;
static int s_percent = -1;

static void configure(void) {
    if (s_percent >= 0) return;
    const char* percent = getenv("MARBLEWISP_FULL_DISK_PERCENT");
    const char* seed = getenv("MARBLEWISP_FULL_DISK_SEED");
    s_percent = percent ? atoi(percent) : 100;
    s_seed = seed ? (unsigned int)strtoul(seed, NULL, 10) : 1u;
}

static int matches(const char* path) {
    const char* list = getenv("MARBLEWISP_FULL_DISK_FILES");
    if (!list || !path) return 0;
    while (*list) {
        const char* end = strchr(list, ',');
        const size_t length = end ? (size_t)(end - list) : strlen(list);
        if (length > 0) {
            char text[256];
            if (length < sizeof text) {
                memcpy(text, list, length);
                text[length] = '\0';
                if (strstr(path, text)) return 1;
            }
        }
        if (!end) break;
        list = end + 1;
    }
    return 0;
}

static int note(int fd, const char* path) {
    if (fd >= 0 && fd < kMaxFd) s_watched[fd] = (unsigned char)matches(path);
    return fd;
}

static int refuse(int fd) {
    if (fd < 0 || fd >= kMaxFd || !s_watched[fd]) return 0;
    configure();
    if ((int)(rand_r(&s_seed) % 100u) >= s_percent) return 0;
    errno = ENOSPC;
    return 1;
}

#define REAL(fn)                          \
    static __typeof__(&fn) real = NULL; \
    if (!real) real = (__typeof__(&fn))dlsym(RTLD_NEXT, #fn)

static mode_t modeOf(int flags, va_list args) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(args, int) : 0;
}

int open(const char* path, int flags, ...) {
    REAL(open);
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return note(real(path, flags, mode), path);
}

/* The same call under its large-file name: ours above notes the file. */
int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return open(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    REAL(openat);
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return note(real(dir, path, flags, mode), path);
}

int close(int fd) {
    REAL(close);
    if (fd >= 0 && fd < kMaxFd) s_watched[fd] = 0;
    return real(fd);
}

ssize_t write(int fd, const void* data, size_t size) {
    REAL(write);
    return refuse(fd) ? -1 : real(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    REAL(pwrite);
    return refuse(fd) ? -1 : real(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    REAL(pwrite64);
    return refuse(fd) ? -1 : real(fd, data, size, offset);
}
