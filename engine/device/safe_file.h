// Crash-safe replacement of a small file. The new text goes to a temporary file beside the target,
// is flushed to the disk, and is renamed over the target, after which the folder itself is
// flushed; so after a power cut or a kill the target holds either the old text or the new, never a
// mix. The old text stays behind as "<target>.bak" (a hard link, so keeping it costs no copy). The
// link is made before the temporary file is written, so the disk never holds more than two copies:
// a save needs free room for one more copy of the file.
#pragma once
#include <optional>
#include <string>

#include "engine/device/file_ops.h"

namespace SafeFile {

// Returns an empty string on success, else what went wrong, naming the file. A failure before the
// rename leaves the target as it was; a failure of the folder flush comes after the rename, so the
// target may hold either text, and the caller should write again.
std::string Replace(const std::string& path, const std::string& text, FileOps& ops = FileOps::Real());

// Larger files are refused unread: no file this game writes comes near it.
constexpr size_t READ_LIMIT = 64u * 1024u * 1024u;

// The whole file, or nothing when it does not exist (a dangling link does not either); a file that
// exists but cannot be read sets error. Only regular files up to READ_LIMIT are read, opened
// without blocking, so that a FIFO or a device in its place is an error rather than a hang.
std::optional<std::string> Read(const std::string& path, std::string& error);

// Renames path to "<path>.corrupt-<UTC time>" (with a number added if that name is taken) and
// returns the new name; empty with error set when the rename failed.
std::string MoveAside(const std::string& path, std::string& error);

}  // namespace SafeFile
