// FileOps: the four system calls whose failure decides whether a crash-safe replacement (SafeFile)
// kept the old text or wrote the new one: writing the temporary file, flushing it, renaming it over
// the target and flushing the folder. They sit behind this small interface so that a test can make
// any one of them fail (a full disk, an I/O error) and see what the store does; the game always
// uses Real(), which calls the system directly.
#pragma once
#include <cstddef>
#include <sys/types.h>

class FileOps {
public:
    virtual ~FileOps() = default;

    virtual ssize_t Write(int fd, const void* data, size_t size);
    virtual int SyncFile(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int SyncFolder(int fd);

    static FileOps& Real();
};
