/*
 * Test support that undoes its changes to the process: an environment variable for the length of a
 * scope, and a temporary configuration folder for the length of a test.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/os/system.h"

namespace orvane::platform::os::testing {

// Sets (or, with nullopt, removes) an environment variable and restores it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied at once, because setenv may invalidate the pointer from getenv. An unset variable
    // stays nullopt, which differs from an empty one.
    if (const char* old = ::getenv(name)) old_ = old;
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_.c_str(), old_->c_str(), 1);
    else ::unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// A fresh folder per test, used as the program's configuration folder.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (std::filesystem::temp_directory_path() / "orvane-os-XXXXXX").string();
    std::vector<char> buf(templ.begin(), templ.end());
    // mkdtemp needs a writable, null-terminated buffer, since it replaces the X characters in
    // place.
    buf.push_back('\0');
    ASSERT_NE(::mkdtemp(buf.data()), nullptr);
    dir_ = buf.data();
    config_ = dir_ / "config" / "orvane";
    setConfigDir(config_);
  }
  void TearDown() override {
    setConfigDir({});
    // With an error code, a failed clean-up doesn't throw.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::filesystem::path dir_;
  std::filesystem::path config_;
};

}  // namespace orvane::platform::os::testing
