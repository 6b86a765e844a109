/*
 * Checks facts about the process and machine, the lookup of the configuration and desktop folders,
 * and the opening of addresses and files. The folder tests steer the lookup through HOME and
 * XDG_CONFIG_HOME, set to paths inside the test's own directory. The opening tests stay with calls
 * that must return false, so no outside program is launched.
 */
#include "platform/os/system.h"

#include <fstream>

#include "fixture.h"

namespace os = orvane::platform::os;
namespace fs = std::filesystem;
using os::testing::ScopedEnv;

namespace {

using SystemTest = os::testing::TempDirTest;

TEST(SystemFacts, ProcessAndMachine) {
  // The folder the running program was started from (under CTest a folder of the
  // test's own holding a link of the build's program).
  EXPECT_TRUE(fs::equivalent(os::executableDir() / "test_platform_os", "/proc/self/exe"));
  EXPECT_FALSE(os::computerName().empty());
  EXPECT_NE(os::computerName(), os::kUnknownComputerName);
  EXPECT_FALSE(os::userName().empty());
  EXPECT_TRUE(fs::is_directory(os::tempDir()));

  const std::uint64_t start = os::tickCountMs();
  os::sleepMs(30);
  // A negative wait has to return at once; taken as an unsigned 32-bit count it would last about
  // 49 days.
  os::sleepMs(-5);
  EXPECT_GE(os::tickCountMs() - start, 30u);
}

TEST_F(SystemTest, ConfigFolder) {
  // An empty path clears the override, which would otherwise win over the environment, as the last
  // check here shows.
  os::setConfigDir({});
  ScopedEnv home("HOME", (dir_ / "home").string());
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", (dir_ / "xdg").string());
    EXPECT_EQ(os::configDir(), dir_ / "xdg" / "orvane");
  }
  // Unset, empty and relative values all count as no setting and fall back to .config under HOME.
  for (std::optional<std::string> xdg : {std::optional<std::string>(), std::optional<std::string>(""),
                                         std::optional<std::string>("relativo")}) {
    ScopedEnv env("XDG_CONFIG_HOME", xdg);
    EXPECT_EQ(os::configDir(), dir_ / "home" / ".config" / "orvane");
  }
  // The override is returned as given, with no "orvane" folder appended.
  os::setConfigDir(dir_ / "portatil");
  EXPECT_EQ(os::configDir(), dir_ / "portatil");
}

TEST_F(SystemTest, DesktopFolder) {
  const fs::path home = dir_ / "home";
  const fs::path xdg = dir_ / "xdg";
  fs::create_directories(home);
  fs::create_directories(xdg);
  ScopedEnv homeEnv("HOME", home.string());
  ScopedEnv xdgEnv("XDG_CONFIG_HOME", xdg.string());
  // The temporary stream truncates the file and closes it at the end of the statement, so each
  // case starts from its own text alone.
  auto userDirs = [&](const std::string& text) { std::ofstream(xdg / "user-dirs.dirs") << text; };

  // With neither user-dirs.dirs nor a Desktop folder, the home folder itself is the answer.
  EXPECT_EQ(os::desktopDir(), home);
  fs::create_directories(home / "Desktop");
  EXPECT_EQ(os::desktopDir(), home / "Desktop");

  fs::create_directories(home / "Área de Trabalho");
  fs::create_directories(dir_ / "mesa \"x\"");
  // The entry wins when it names an existing folder, after $HOME and backslash escapes are
  // resolved; a missing or relative one falls back to Desktop.
  struct Case {
    std::string file;
    fs::path expected;
  } cases[] = {
      {"# comentário\nXDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\nXDG_DESKTOP_DIR=\"$HOME/Área de Trabalho\"\n",
       home / "Área de Trabalho"},
      {"XDG_DESKTOP_DIR=\"" + (dir_ / "mesa \\\"x\\\"").string() + "\"\n", dir_ / "mesa \"x\""},
      {"XDG_DESKTOP_DIR=\"$HOME\"\n", home},
      {"XDG_DESKTOP_DIR=\"$HOME/não existe\"\n", home / "Desktop"},
      {"XDG_DESKTOP_DIR=relativo\n", home / "Desktop"},
  };
  for (const Case& c : cases) {
    userDirs(c.file);
    EXPECT_EQ(os::desktopDir(), c.expected) << c.file;
  }
}

TEST(OpenUrl, OnlyWebAndMailAddressesAreAccepted) {
  for (const char* url : {"https://orvane.example/ajuda", "http://127.0.0.1:8080/a?b=1&c=%20d#e",
                          "HTTPS://EXAMPLE.COM", "mailto:suporte@example.com"})
    EXPECT_TRUE(os::isOpenableUrl(url)) << url;
  // Among the refusals are option-like text, a web address without a host, and blanks or control
  // characters inside an otherwise valid address.
  for (const char* url : {"", "--help", "-x https://a", "file:///etc/passwd", "javascript:alert(1)",
                          "ftp://example.com", "https:example.com", "https://", "http:///etc/passwd",
                          "https://a b", "https://a\n--version", "https://a\t", "https://a\x7f", "mailto:",
                          "/usr/bin/xterm", "sh -c 'touch x'", "ms-settings:"})
    EXPECT_FALSE(os::isOpenableUrl(url)) << url;
  // Refused addresses and missing files never start anything.
  EXPECT_FALSE(os::openUrl("file:///etc/passwd"));
  EXPECT_FALSE(os::openFile(""));
  EXPECT_FALSE(os::openFile("/nao/existe/arquivo.pdf"));
}

TEST_F(SystemTest, OpenReportsAHandlerThatCannotStart) {
  fs::create_directories(dir_ / "vazio");
  // An empty folder as PATH leaves no handler to be found by name, so the failure to start must
  // reach the caller as false.
  ScopedEnv path("PATH", (dir_ / "vazio").string());
  EXPECT_FALSE(os::openUrl("https://orvane.example/"));
  // This path exists, so the refusal cannot come from the missing-file check.
  EXPECT_FALSE(os::openFile(dir_));
}

}  // namespace
