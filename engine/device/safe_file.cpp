/*
 * Replaces, reads and sets aside files through POSIX calls, reporting failures as text that names
 * the path. A replacement keeps the old file under a second name, writes and flushes a temporary
 * file, renames it over the target and flushes the folder, in that order. Writing, flushing and
 * renaming go through the given file operations, while the remaining calls go straight to the
 * system.
 */
#include "engine/device/safe_file.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/utc_clock.h"
#include "engine/device/file_ops.h"

namespace {

// Reads errno, so it has to be called before any clean-up such as close or unlink, which may
// change it.
std::string Failure(const char* what, const std::string& path) {
    return std::string(what) + " \"" + path + "\": " + std::strerror(errno);
}

// A write may take only part of what it is given: if 10 bytes are asked for and 4 are taken, the
// next round starts at byte 4 and asks for 6. An interrupted call is simply repeated. On false,
// errno holds the cause for the caller's message.
bool WriteAll(FileOps& ops, int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ops.Write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;   // a write that makes no progress is a full disk that did not say so
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string SyncFolder(FileOps& ops, const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent part, so "prefs.json" means the current folder.
    const std::string name = folder.empty() ? "." : folder;
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failure("cannot open the folder of", path);
    const bool ok = ops.SyncFolder(fd) == 0;
    const std::string error = ok ? "" : Failure("cannot flush the folder of", path);
    ::close(fd);
    return error;
}

// Points "<path>.bak" at the current file before it is replaced. A failure here costs only the
// spare copy, never the save, so it is not an error of the replacement.
void KeepBackup(const std::string& path) {
    const std::string backup = path + ".bak";
    struct stat info {};
    // With no current file there is nothing to keep, and returning before the unlink leaves an
    // existing backup alone. That matters after a recovery, when the main file is gone and the
    // backup may be the only good copy.
    if (::stat(path.c_str(), &info) != 0) return;
    ::unlink(backup.c_str());
    // The link needs a free name, hence the unlink before it. Both names then lead to the same
    // file until the rename gives the target name to the new one. Where linking fails, a real copy
    // is tried instead.
    if (::link(path.c_str(), backup.c_str()) == 0) return;
    std::error_code ignored;
    std::filesystem::copy_file(path, backup, std::filesystem::copy_options::overwrite_existing, ignored);
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "of an unknown kind";
}

std::string UtcStamp() {
    const std::time_t now = static_cast<std::time_t>(UtcClock::NowSeconds());
    std::tm parts {};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

}  // namespace

namespace SafeFile {

std::string Replace(const std::string& path, const std::string& text, FileOps& ops) {
    // First, so that the old backup's room is free before the new text needs any.
    KeepBackup(path);
    // It sits in the target's own folder because a rename cannot cross file systems. Truncating on
    // open discards whatever an interrupted save left there.
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("cannot create", temporary);
    if (!WriteAll(ops, fd, text)) {
        const std::string error = Failure("cannot write", temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return error;
    }
    // The data must be on the disk before the rename; otherwise a power cut could leave the
    // target's name on a file whose contents never arrived.
    if (ops.SyncFile(fd) != 0) {
        const std::string error = Failure("cannot flush", temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return error;
    }
    ::close(fd);
    if (ops.Rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string error = Failure("cannot rename the new file over", path);
        ::unlink(temporary.c_str());
        return error;
    }
    // The rename is itself a change to the folder, and it is only sure to survive a power cut once
    // the folder is flushed.
    return SyncFolder(ops, path);
}

std::optional<std::string> Read(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file leaves the error untouched, and that is how callers tell it from an
        // unreadable one, so they should pass in an empty string.
        if (errno != ENOENT) error = Failure("cannot open", path);
        return std::nullopt;
    }
    struct stat info {};
    // The open descriptor is examined rather than the path, so the checks apply to the very file
    // that is read below.
    if (::fstat(fd, &info) != 0) {
        error = Failure("cannot read", path);
        ::close(fd);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "cannot read \"" + path + "\": it is " + KindOf(info.st_mode) + ", not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    const std::string tooLarge =
        "cannot read \"" + path + "\": it is larger than the limit of " + std::to_string(READ_LIMIT / (1024 * 1024)) + " MB";
    if (static_cast<uint64_t>(info.st_size) > READ_LIMIT) {
        error = tooLarge;
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Failure("cannot read", path);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // Counted while reading too, for a file that grows as it is read.
        if (text.size() + static_cast<size_t>(n) > READ_LIMIT) {
            error = tooLarge;
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

std::string MoveAside(const std::string& path, std::string& error) {
    const std::string base = path + ".corrupt-" + UtcStamp();
    std::string target = base;
    // Renaming onto an existing file would silently replace it, so a free name is looked for
    // first. A second file set aside within the same second gets "-2" at its end, the next "-3".
    for (int n = 2; std::filesystem::exists(target); ++n) target = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        error = Failure("cannot move aside", path);
        return "";
    }
    return target;
}

}  // namespace SafeFile
