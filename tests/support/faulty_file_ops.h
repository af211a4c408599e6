// FaultyFileOps: file operations that fail at one chosen point with a chosen error, for tests of
// what the preferences store does when the disk lets it down. A failing write first writes half
// of what it was given, as a disk that fills up mid-file does.
#pragma once
#include <cerrno>

#include "engine/device/file_ops.h"

class FaultyFileOps : public FileOps {
public:
    enum class Point { NONE, WRITE, SYNC_FILE, RENAME, SYNC_FOLDER };

    void FailAt(Point point, int error) {
        m_point = point;
        m_error = error;
        m_wroteHalf = false;
    }
    void Heal() { m_point = Point::NONE; }

    ssize_t Write(int fd, const void* data, size_t size) override {
        if (m_point != Point::WRITE) return FileOps::Write(fd, data, size);
        if (!m_wroteHalf && size > 1) {
            m_wroteHalf = true;
            return FileOps::Write(fd, data, size / 2);
        }
        return Fail();
    }
    int SyncFile(int fd) override { return m_point == Point::SYNC_FILE ? Fail() : FileOps::SyncFile(fd); }
    int Rename(const char* from, const char* to) override {
        return m_point == Point::RENAME ? Fail() : FileOps::Rename(from, to);
    }
    int SyncFolder(int fd) override { return m_point == Point::SYNC_FOLDER ? Fail() : FileOps::SyncFolder(fd); }

private:
    int Fail() {
        errno = m_error;
        return -1;
    }

    Point m_point = Point::NONE;
    int m_error = 0;
    bool m_wroteHalf = false;
};
