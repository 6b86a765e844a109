#pragma once
// File helpers shared by the sources of this library (not part of its interface).
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::platform::os::detail {

// Throws std::system_error for the current errno, naming `what` and `path`.
[[noreturn]] void throwErrno(std::string_view what, const std::filesystem::path& path);

// The value of an environment variable when it holds an absolute path, else empty.
std::filesystem::path envPath(const char* name);

// Creates `dir` and its missing parents with `mode` (existing folders are left as they are).
void makeDirs(const std::filesystem::path& dir, mode_t mode);

// The whole content of a file; nullopt when it does not exist. Past `maxBytes`
// the reading stops and std::length_error is thrown (a device or a pipe has no
// end to wait for).
std::optional<std::string> readFile(const std::filesystem::path& path,
                                    std::size_t maxBytes = static_cast<std::size_t>(-1));

// Replaces `path` with `content`: writes a new file beside it, flushes it to disk
// and renames it over the old one, so readers see the old or the new file, never a mix.
void writeFileAtomic(const std::filesystem::path& path, std::string_view content, mode_t mode);

// Writes all of `data` to `fd`, retrying short writes and interruptions.
bool writeAll(int fd, std::string_view data);

// An exclusive flock on a file (created with mode 0600 when missing), held until
// destruction. The descriptor is close-on-exec, so started programs never inherit it.
class FileLock {
 public:
  // Blocking: waits for the lock. Throws std::system_error on failure.
  explicit FileLock(const std::filesystem::path& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_ = -1;
};

// Opens (creating with mode 0600) a lock file, close-on-exec and not following a
// symbolic link. Returns the descriptor; throws std::system_error on failure.
int openLockFile(const std::filesystem::path& path);

}  // namespace orvane::platform::os::detail
