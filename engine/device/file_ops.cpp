/*
 * Passes each operation straight to its POSIX call, so failures arrive as -1 with errno set; Real
 * shares one instance.
 */
#include "engine/device/file_ops.h"

#include <cstdio>
#include <unistd.h>

ssize_t FileOps::Write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int FileOps::SyncFile(int fd) { return ::fsync(fd); }
int FileOps::Rename(const char* from, const char* to) { return ::rename(from, to); }
int FileOps::SyncFolder(int fd) { return ::fsync(fd); }

FileOps& FileOps::Real() {
    static FileOps s_real;
    return s_real;
}
