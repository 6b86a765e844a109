#pragma once
#include <filesystem>
#include <string_view>

// Tells whether another process of the same user already runs the program: an
// exclusive lock (flock) on a file in ${XDG_RUNTIME_DIR}/orvane, or in the
// configuration folder when there is no runtime folder. The operating system
// drops the lock when the holder ends, also when it crashes, so no guard outlives
// its process. The lock file itself stays; only the lock means anything.
namespace orvane::platform::os {

class SingleInstanceGuard {
 public:
  SingleInstanceGuard() = default;
  ~SingleInstanceGuard();
  SingleInstanceGuard(SingleInstanceGuard&& other) noexcept;
  SingleInstanceGuard& operator=(SingleInstanceGuard&& other) noexcept;
  SingleInstanceGuard(const SingleInstanceGuard&) = delete;
  SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

  // Takes the guard named `name` (characters other than letters, digits, '.', '_'
  // and '-' become '_'). False when another holder, in this process or another,
  // has it. A guard already held by this object is released first. Throws
  // std::system_error when the lock file cannot be created or opened.
  bool acquire(std::string_view name);
  bool held() const { return fd_ >= 0; }
  void release();

  // The lock file that `acquire(name)` uses.
  static std::filesystem::path lockPath(std::string_view name);

 private:
  int fd_ = -1;
};

}  // namespace orvane::platform::os
