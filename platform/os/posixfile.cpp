/*
 * POSIX file helpers that report failures as exceptions built from errno, except writeAll, which
 * returns false and leaves errno to its caller. Since close and unlink may change errno, the
 * failure paths save it before cleaning up and restore it before calling throwErrno.
 */
#include "platform/os/posixfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace orvane::platform::os::detail {
namespace fs = std::filesystem;

void throwErrno(std::string_view what, const fs::path& path) {
  // Read first, as building the message allocates and could change errno.
  int e = errno;
  throw std::system_error(e, std::generic_category(), std::string(what) + " " + path.string());
}

fs::path envPath(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || v[0] != '/') return {};
  return fs::path(v);
}

void makeDirs(const fs::path& dir, mode_t mode) {
  if (dir.empty()) return;
  struct stat st;
  if (::stat(dir.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return;
    errno = ENOTDIR;
    throwErrno("Não foi possível criar a pasta", dir);
  }
  fs::path parent = dir.parent_path();
  if (!parent.empty() && parent != dir) makeDirs(parent, mode);
  // Parents exist by now. EEXIST is accepted because another process may have created the folder
  // since the stat above.
  if (::mkdir(dir.c_str(), mode) != 0 && errno != EEXIST) throwErrno("Não foi possível criar a pasta", dir);
}

std::optional<std::string> readFile(const fs::path& path, std::size_t maxBytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    throwErrno("Não foi possível abrir o arquivo", path);
  }
  std::string out;
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      errno = e;
      throwErrno("Não foi possível ler o arquivo", path);
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    // Checked after each block, so at most 8192 bytes beyond the limit are ever held; a file of
    // exactly maxBytes passes.
    if (out.size() > maxBytes) {
      ::close(fd);
      throw std::length_error(path.string());
    }
  }
  ::close(fd);
  return out;
}

bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part: if 3 of 10 bytes go out, the next round sends the other 7.
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void writeFileAtomic(const fs::path& path, std::string_view content, mode_t mode) {
  // A unique name beside the target, so the rename stays inside one file system.
  std::string templ = path.string() + ".XXXXXX";
  std::vector<char> name(templ.begin(), templ.end());
  name.push_back('\0');
  // mkostemp replaces the six X in place, which is why the name sits in a writable,
  // null-terminated buffer.
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) throwErrno("Não foi possível gravar o arquivo", path);
  fs::path tmp(name.data());
  auto fail = [&](std::string_view what) {
    int e = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    errno = e;
    throwErrno(what, path);
  };
  // Sets the exact mode, since mkostemp creates the file as 0600 and fchmod is not subject to the
  // umask.
  if (::fchmod(fd, mode) != 0) fail("Não foi possível gravar o arquivo");
  if (!writeAll(fd, content) || ::fsync(fd) != 0) fail("Não foi possível gravar o arquivo");
  int rc = ::close(fd);
  // Marks the descriptor as closed, so that fail does not close it again.
  fd = -1;
  if (rc != 0) fail("Não foi possível gravar o arquivo");
  if (::rename(tmp.c_str(), path.c_str()) != 0) fail("Não foi possível substituir o arquivo");
  // Make the rename itself durable.
  fs::path dir = path.parent_path();
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

int openLockFile(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) throwErrno("Não foi possível abrir o arquivo de bloqueio", path);
  return fd;
}

FileLock::FileLock(const fs::path& path) : fd_(openLockFile(path)) {
  // The destructor does not run when a constructor throws, so a failure here must close the
  // descriptor itself.
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    int e = errno;
    ::close(fd_);
    errno = e;
    throwErrno("Não foi possível bloquear o arquivo", path);
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace orvane::platform::os::detail
