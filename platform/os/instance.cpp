/*
 * Holds a non-blocking exclusive flock for as long as the object keeps its descriptor open. The
 * descriptor is the whole state: -1 means not held, and moving hands it over so that one object
 * closes it.
 */
#include "platform/os/instance.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/os/posixfile.h"
#include "platform/os/system.h"

namespace orvane::platform::os {
namespace fs = std::filesystem;

SingleInstanceGuard::~SingleInstanceGuard() { release(); }

SingleInstanceGuard::SingleInstanceGuard(SingleInstanceGuard&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

SingleInstanceGuard& SingleInstanceGuard::operator=(SingleInstanceGuard&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

fs::path SingleInstanceGuard::lockPath(std::string_view name) {
  std::string file;
  for (char c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                 c == '-';
    // Replacing '/' too keeps the name a single path component: "a/b c" gives "a_b_c.lock".
    // Different names can therefore share one lock.
    file += plain ? c : '_';
  }
  if (file.empty()) file.push_back('_');
  file += ".lock";
  fs::path runtime = detail::envPath("XDG_RUNTIME_DIR");
  std::error_code ec;
  if (!runtime.empty() && fs::is_directory(runtime, ec)) return runtime / "orvane" / file;
  return configDir() / file;
}

bool SingleInstanceGuard::acquire(std::string_view name) {
  // Released first because a second open of the same file would conflict with this object's own
  // lock.
  release();
  fs::path path = lockPath(name);
  detail::makeDirs(path.parent_path(), 0700);
  int fd = detail::openLockFile(path);
  // flock belongs to the open file description: a second open of the same file,
  // in this process or another, conflicts with it, and it ends with the process.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    int e = errno;
    ::close(fd);
    // Another holder is an ordinary answer, not an error; other failures throw, with errno
    // restored after close.
    if (e == EWOULDBLOCK) return false;
    errno = e;
    detail::throwErrno("Não foi possível bloquear o arquivo", path);
  }
  fd_ = fd;
  return true;
}

void SingleInstanceGuard::release() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace orvane::platform::os
