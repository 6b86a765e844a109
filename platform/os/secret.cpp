/*
 * Encrypts texts with AES-256-GCM and stores them as a marker followed by the base64 of nonce,
 * ciphertext and tag. Two key files in the configuration folder serve two markers, and protectWith
 * and unprotectWith do the work for both. Protecting and installationHmac create a missing key,
 * while decrypting only reads one. Text without a marker comes back unchanged, unless it looks
 * like a protected value whose marker was damaged.
 */
#include "platform/os/secret.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/os/posixfile.h"
#include "platform/os/system.h"

namespace orvane::platform::os {
namespace fs = std::filesystem;

namespace {

// Sizes in bytes of an AES-256 key, a GCM nonce and a GCM tag. A stored blob thus has at least 12
// + 16 = 28 bytes, and changing any of these makes values already stored unreadable.
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr const char* kUndecipherable = "Não foi possível decifrar a senha armazenada.";

// Key bytes that are wiped when they go out of scope.
struct Key {
  std::array<unsigned char, kKeySize> bytes{};
  ~Key() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// Lets the cipher context be freed on each way out, including the throws.
struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

[[noreturn]] void keyError(const std::string& text, const fs::path& path) {
  throw SecretError(text + " (" + path.string() + ")");
}

// Reads an existing key file. False when there is none; throws when it is unusable.
bool readKey(const fs::path& path, Key& key) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    if (errno == ENOENT) return false;
    keyError("Não foi possível ler a chave de proteção de senhas.", path);
  }
  struct stat st;
  // Checked on the open descriptor rather than on the path, so the file examined is the very one
  // read below.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    keyError("A chave de proteção de senhas não é um arquivo comum.", path);
  }
  if (st.st_uid != ::geteuid()) {
    ::close(fd);
    keyError("A chave de proteção de senhas pertence a outro usuário.", path);
  }
  // Never let others read it, whatever made the file.
  if ((st.st_mode & 077) != 0) ::fchmod(fd, 0600);
  std::size_t got = 0;
  unsigned char extra;
  while (got < kKeySize) {
    ssize_t n = ::read(fd, key.bytes.data() + got, kKeySize - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  // Tries for one byte more than the key: 0 means the file ends exactly at 32 bytes. A file of 31
  // or 33 bytes is refused as damaged instead of being padded or cut.
  ssize_t more = got == kKeySize ? ::read(fd, &extra, 1) : 0;
  ::close(fd);
  if (got != kKeySize || more != 0) keyError("A chave de proteção de senhas está danificada.", path);
  return true;
}

// Creates the key file unless another process got there first: the new key is
// written to an exclusively created file of its own and then linked to the final
// name, which fails when a key is already there. Readers therefore never see a
// half-written key, and an existing key is never replaced. The loser of a race
// simply reads the winner's key afterwards.
void createKey(const fs::path& path) {
  detail::makeDirs(path.parent_path(), 0700);
  Key fresh;
  if (RAND_bytes(fresh.bytes.data(), static_cast<int>(kKeySize)) != 1)
    keyError("Não foi possível gerar a chave de proteção de senhas.", path);
  std::string_view data(reinterpret_cast<const char*>(fresh.bytes.data()), kKeySize);

  std::string templ = path.string() + ".XXXXXX";
  std::vector<char> name(templ.begin(), templ.end());
  name.push_back('\0');
  int fd = ::mkostemp(name.data(), O_CLOEXEC);  // O_CREAT | O_EXCL, mode 0600
  if (fd < 0) keyError("Não foi possível criar a chave de proteção de senhas.", path);
  const fs::path tmp(name.data());
  bool ok = ::fchmod(fd, 0600) == 0 && detail::writeAll(fd, data) && ::fsync(fd) == 0;
  // The close comes first in the expression so that it runs even when an earlier step failed; its
  // own failure also counts, since it can report a lost write.
  ok = ::close(fd) == 0 && ok;
  int rc = ok ? ::link(tmp.c_str(), path.c_str()) : -1;
  // Taken before unlink, which may overwrite errno.
  int err = ok ? errno : EIO;
  ::unlink(tmp.c_str());
  if (ok && rc != 0 && (err == EPERM || err == ENOTSUP || err == EOPNOTSUPP)) {
    // A file system without hard links: create the final name exclusively instead.
    int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (out >= 0) {
      bool written = detail::writeAll(out, data) && ::fsync(out) == 0;
      written = ::close(out) == 0 && written;
      // The file was created by this call (O_EXCL), so removing it touches no other key. Left
      // behind half-written, it would be refused as damaged at each later read.
      if (!written) ::unlink(path.c_str());
      rc = written ? 0 : -1;
      err = written ? 0 : EIO;
    } else {
      err = errno;
    }
  }
  // EEXIST counts as success: another process's key is in place, and loadKeyAt reads it next.
  if (rc != 0 && err != EEXIST) keyError("Não foi possível criar a chave de proteção de senhas.", path);
  // Flushes the folder entry, so that the new name survives a power loss; a failure here is not
  // reported.
  int dfd = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

// Reads the key, creating it only when `create` is set. Decryption passes false, because a fresh
// key could not open a text made with another one. After creation the key is read back from the
// file, so processes that raced end up with the same key.
void loadKeyAt(const fs::path& path, Key& key, bool create) {
  if (readKey(path, key)) return;
  if (!create) throw SecretError(std::string(kUndecipherable) + " Não há chave de proteção de senhas neste usuário.");
  createKey(path);
  if (!readKey(path, key)) keyError("Não foi possível ler a chave de proteção de senhas.", path);
}

constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and emits them as four 6-bit digits, with '=' for digits that
// have no input byte. The single byte 0x41 gives n = 0x410000, digits 16 and 16, hence "QQ==".
std::string base64Encode(const std::vector<unsigned char>& in) {
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < in.size(); i += 3) {
    std::uint32_t n = static_cast<std::uint32_t>(in[i]) << 16;
    if (i + 1 < in.size()) n |= static_cast<std::uint32_t>(in[i + 1]) << 8;
    if (i + 2 < in.size()) n |= in[i + 2];
    out += kB64[(n >> 18) & 63];
    out += kB64[(n >> 12) & 63];
    out += i + 1 < in.size() ? kB64[(n >> 6) & 63] : '=';
    out += i + 2 < in.size() ? kB64[n & 63] : '=';
  }
  return out;
}

int b64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Strict decoding: whole groups of four, padding only at the end.
bool base64Decode(std::string_view in, std::vector<unsigned char>& out) {
  if (in.size() % 4 != 0) return false;
  out.clear();
  out.reserve(in.size() / 4 * 3);
  for (std::size_t i = 0; i < in.size(); i += 4) {
    bool last = i + 4 == in.size();
    int pad = 0;
    // Only the last group may be padded. An '=' in any other place reaches b64Value, which gives
    // -1 and rejects the text.
    if (last && in[i + 3] == '=') pad = in[i + 2] == '=' ? 2 : 1;
    std::uint32_t n = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      // Padded places count as zero bits, so "QQ==" gives n = 0x410000 and one byte, 0x41. "QR=="
      // gives 0x411000, whose leftover bits are not zero, and is refused below.
      int v = k >= 4 - static_cast<std::size_t>(pad) ? 0 : b64Value(in[i + k]);
      if (v < 0) return false;
      n = (n << 6) | static_cast<std::uint32_t>(v);
    }
    // The bits the padding leaves unused must be zero, so each value has one text.
    if ((pad == 1 && (n & 0xFF) != 0) || (pad == 2 && (n & 0xFFFF) != 0)) return false;
    out.push_back(static_cast<unsigned char>(n >> 16));
    if (pad < 2) out.push_back(static_cast<unsigned char>(n >> 8));
    if (pad < 1) out.push_back(static_cast<unsigned char>(n));
  }
  return true;
}

}  // namespace

std::string secretKeyPath() { return (configDir() / "secret.key").string(); }

// A value shorter than the marker simply compares unequal, so an empty one counts as not
// protected.
bool isProtectedSecret(std::string_view stored) {
  return stored.substr(0, kSecretMarker.size()) == kSecretMarker;
}

namespace {

// a and b differ by at most one character changed, added or removed.
bool quaseIgual(std::string_view a, std::string_view b) {
  // With the shorter text first, the common start is skipped and the rest compared after dropping
  // one character: from both when the lengths match, from the longer one otherwise. For "abc" and
  // "abxc", i stops at 2 and "c" equals "c".
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1) return false;
  std::size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  if (a.size() == b.size()) return a.substr(i + (i < a.size())) == b.substr(i + (i < b.size()));
  return a.substr(i) == b.substr(i + 1);
}

// A protected value whose marker was damaged (one character changed, lost or
// added): the base64 of a nonce, a text and a tag behind it. Read as a plain value
// it would make the protected text itself the password.
bool marcaDanificada(std::string_view stored, std::string_view marker) {
  while (!stored.empty() && (stored.back() == '\r' || stored.back() == '\n')) stored.remove_suffix(1);
  // Tries as marker the prefixes one shorter than the real one, of equal length and one longer,
  // which covers a character lost, changed or added.
  for (std::size_t n = marker.size() - 1; n <= marker.size() + 1 && n < stored.size(); ++n) {
    const std::string_view resto = stored.substr(n);
    // 40 is the base64 length of the smallest blob, 28 bytes for an empty text. Requiring it keeps
    // short plain passwords from being mistaken for damaged values.
    if (resto.size() < 40 || resto.size() % 4 != 0) continue;
    if (resto.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=") !=
        std::string_view::npos)
      continue;
    if (quaseIgual(stored.substr(0, n), marker)) return true;
  }
  return false;
}

}  // namespace

namespace {

// Builds nonce, ciphertext and tag in one buffer, then encodes it behind the marker. The nonce is
// drawn anew at each call, so the same text gives a different result each time; GCM must not
// repeat a nonce under one key.
std::string protectWith(const fs::path& keyPath, std::string_view marker, std::string_view plain) {
  // OpenSSL takes lengths as int, and this bound of 1 GiB fits. Its base64 has about 1.43 billion
  // characters, still under the limit that unprotectWith sets.
  if (plain.size() > (1u << 30)) throw SecretError("Não foi possível proteger a senha: texto longo demais.");
  Key key;
  loadKeyAt(keyPath, key, true);
  std::vector<unsigned char> blob(kNonceSize + plain.size() + kTagSize);
  if (RAND_bytes(blob.data(), static_cast<int>(kNonceSize)) != 1)
    throw SecretError("Não foi possível proteger a senha: falta de dados aleatórios.");

  CipherCtx ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  // The order matters: first the cipher, then the nonce length, and only then the key and nonce,
  // which are read according to that length.
  bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
            EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.bytes.data(), blob.data()) == 1;
  // An empty text skips this step but still gets a tag, so it is stored as 28 bytes.
  if (ok && !plain.empty())
    ok = EVP_EncryptUpdate(ctx.get(), blob.data() + kNonceSize, &len,
                           reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size())) == 1 &&
         static_cast<std::size_t>(len) == plain.size();
  int tail = 0;
  // GCM adds no padding, so the final step must produce no bytes (tail 0). The tag can be fetched
  // only after it.
  ok = ok && EVP_EncryptFinal_ex(ctx.get(), blob.data() + kNonceSize + plain.size(), &tail) == 1 && tail == 0 &&
       EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                           blob.data() + kNonceSize + plain.size()) == 1;
  if (!ok) {
    OPENSSL_cleanse(blob.data(), blob.size());
    throw SecretError("Não foi possível proteger a senha.");
  }
  return std::string(marker) + base64Encode(blob);
}

// Expects `stored` to begin with `marker`, which the callers check. A malformed text, a missing
// key and a failed tag all end in a SecretError.
std::string unprotectWith(const fs::path& keyPath, std::string_view marker, std::string_view stored) {
  std::string_view text = stored.substr(marker.size());
  // Drops line ends and blanks that may trail a value, as strict decoding would reject them.
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  std::vector<unsigned char> blob;
  // The check of the minimum size also keeps the subtraction for `size` below from wrapping
  // around.
  if (text.size() > (2u << 30) || !base64Decode(text, blob) || blob.size() < kNonceSize + kTagSize)
    throw SecretError(kUndecipherable);

  Key key;
  loadKeyAt(keyPath, key, false);
  const std::size_t size = blob.size() - kNonceSize - kTagSize;
  std::string plain(size, '\0');
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
            EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.bytes.data(), blob.data()) == 1;
  if (ok && size > 0)
    ok = EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, blob.data() + kNonceSize,
                           static_cast<int>(size)) == 1 &&
         static_cast<std::size_t>(len) == size;
  // The expected tag has to be set before the final call, which compares it with the one computed
  // from the data.
  ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize),
                                 blob.data() + kNonceSize + size) == 1;
  int tail = 0;
  // The tag is checked here; until it passes, nothing of the text is returned.
  ok = ok && EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + size, &tail) == 1;
  if (!ok) {
    // Decryption has already written text into this buffer before the tag was verified, so it is
    // wiped rather than just freed.
    OPENSSL_cleanse(plain.data(), plain.size());
    throw SecretError(kUndecipherable);
  }
  return plain;
}

}  // namespace

std::string protectSecret(std::string_view plain) { return protectWith(secretKeyPath(), kSecretMarker, plain); }

std::string unprotectSecret(std::string_view stored) {
  if (!isProtectedSecret(stored)) {
    // Both markers are tried, because a damaged value of either kind would otherwise be returned
    // as a plain password. An intact installation marker matches too, so such a value must go
    // through unprotectInstallationSecret; here it throws.
    if (marcaDanificada(stored, kSecretMarker) || marcaDanificada(stored, kInstallationSecretMarker))
      throw SecretError("Não foi possível decifrar a senha armazenada: a sua marca de proteção está danificada.");
    return std::string(stored);
  }
  return unprotectWith(secretKeyPath(), kSecretMarker, stored);
}

std::string installationKeyPath() { return (configDir() / "installation.key").string(); }

// Creates the key ahead of its first use, or confirms that the existing one can be read; the copy
// loaded here is wiped on return.
void ensureInstallationKey() {
  Key key;
  loadKeyAt(installationKeyPath(), key, true);
}

bool isInstallationProtected(std::string_view stored) {
  return stored.substr(0, kInstallationSecretMarker.size()) == kInstallationSecretMarker;
}

std::string protectInstallationSecret(std::string_view plain) {
  return protectWith(installationKeyPath(), kInstallationSecretMarker, plain);
}

// Accepts all the stored forms: its own marker first, then whatever unprotectSecret takes, the
// other marker or plain text.
std::string unprotectInstallationSecret(std::string_view stored) {
  if (isInstallationProtected(stored)) return unprotectWith(installationKeyPath(), kInstallationSecretMarker, stored);
  return unprotectSecret(stored);
}

// HMAC-SHA-256 of the data as 64 lowercase hex digits. The result depends on the key file: if that
// is lost, a new key is created here and the same data gives another result.
std::string installationHmac(std::string_view data) {
  Key key;
  loadKeyAt(installationKeyPath(), key, true);
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (!HMAC(EVP_sha256(), key.bytes.data(), static_cast<int>(key.bytes.size()),
            reinterpret_cast<const unsigned char*>(data.data()), data.size(), mac, &len))
    throw SecretError("Não foi possível calcular o resumo com a chave da instalação.");
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int k = 0; k < len; ++k) {
    // High half of the byte first: 0xA7 becomes "a7".
    out += hex[mac[k] >> 4];
    out += hex[mac[k] & 15];
  }
  return out;
}

}  // namespace orvane::platform::os
