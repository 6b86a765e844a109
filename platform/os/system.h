#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Facts about the machine, the user and this process, and the desktop's ways of
// opening addresses and files. Linux implementation (XDG folders, /proc).
namespace orvane::platform::os {

// The name of the user this process runs as; empty when the system cannot tell.
std::string userName();

// The text shown when the computer's name cannot be read.
inline constexpr std::string_view kUnknownComputerName = "Não foi possível obter o nome deste computador...";

// The host name, or kUnknownComputerName when it cannot be read.
std::string computerName();

// The folder of the running executable (from /proc/self/exe).
std::filesystem::path executableDir();

// True when this process may write into the folder `dir` and its mode grants
// writing to someone: an installed program's folder (another owner's, or one
// made read-only on purpose, which even the administrator account leaves alone)
// is not; a missing folder is not either.
bool isWritableFolder(const std::filesystem::path& dir);

// The user's home folder ($HOME when absolute, else the account's entry).
std::filesystem::path homeDir();

// The program's per-user configuration folder: ${XDG_CONFIG_HOME:-~/.config}/orvane,
// or the folder given to setConfigDir. It is not created here.
std::filesystem::path configDir();
// Replaces the configuration folder for the whole process (an empty path goes back
// to the default). Meant for tests and for a portable installation.
void setConfigDir(std::filesystem::path dir);

// The program's per-user data folder: ${XDG_DATA_HOME:-~/.local/share}/orvane, where
// the embedded database and the files each company keeps live. It is not created here.
std::filesystem::path dataDir();

// The desktop folder: XDG_DESKTOP_DIR of ${XDG_CONFIG_HOME:-~/.config}/user-dirs.dirs
// when it names an existing folder, else ~/Desktop when it exists, else the home folder.
std::filesystem::path desktopDir();

// The folder for temporary files ($TMPDIR, else /tmp).
std::filesystem::path tempDir();
// A folder of the current user's own under tempDir() (mode 0700), for the files
// the program writes for the person (reports, attachments); created when missing.
// Throws std::system_error when it exists but belongs to another user.
std::filesystem::path userTempDir();

// Opens a web or mail address with the desktop's handler (xdg-open). Only http,
// https and mailto addresses without blanks or control characters are accepted;
// anything else returns false without starting anything. True when the handler
// could be started (not that it succeeded in showing the address).
bool openUrl(std::string_view url);
// True when `url` is an address that openUrl accepts.
bool isOpenableUrl(std::string_view url);

// Opens an existing file or folder with the desktop's handler (xdg-open), passed as
// an absolute path. False when the file does not exist or the handler could not be started.
bool openFile(const std::filesystem::path& path);

// A message handed to the desktop's mail client, which the person sends from
// the account configured there.
struct MailDraft {
  std::vector<std::string> to;
  std::vector<std::string> cc;
  std::vector<std::string> bcc;  // blind copies
  std::string subject;
  std::string body;  // plain text
  std::vector<std::filesystem::path> attachments;
};
// Hands the draft to the desktop's mail client (xdg-email) and waits for the
// hand-off. False, with the reason in `error`, when an address is not a plain
// mailbox, an attachment does not exist, or the hand-off failed. Nothing goes
// through a shell.
bool composeMail(const MailDraft& draft, std::string& error);

// Milliseconds of a monotonic clock (unaffected by changes of the wall clock).
std::uint64_t tickCountMs();
// Suspends the calling thread for `ms` milliseconds (nothing for 0 or less).
void sleepMs(std::int64_t ms);

}  // namespace orvane::platform::os
