/*
 * Turns a Message into the bytes of SMTP DATA through a list of parts, each either finished text
 * or a file still on disk. The constructor writes the headers, the encoded body and the multipart
 * markers at once, but stores attachments as paths. From then on data is pulled: read() hands out
 * pending_ from offset_ and, when that runs dry, refill() takes the next text or file block at
 * current_. These positions only move forward and text is moved out as it is used, so a stream can
 * be read once. Calling check() first opens the files that the reads then use.
 */
#include "platform/mail/mime.h"

#include <array>
#include <cstring>
#include <chrono>
#include <ctime>
#include <random>
#include <stdexcept>

namespace orvane::platform::mail {

namespace {

constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(const unsigned char* p, std::size_t n) {
  std::string out;
  out.reserve((n + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < n; i += 3) {
    // Three bytes form 24 bits, read back as four 6-bit indexes into the alphabet: "Man" becomes
    // "TWFu".
    const unsigned v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
    out += kB64[(v >> 18) & 63];
    out += kB64[(v >> 12) & 63];
    out += kB64[(v >> 6) & 63];
    out += kB64[v & 63];
  }
  // One or two bytes remain: the missing bits count as zero and '=' fills the group to four
  // characters, so "M" gives "TQ==" and "Ma" gives "TWE=".
  if (i < n) {
    unsigned v = p[i] << 16;
    if (i + 1 < n) v |= p[i + 1] << 8;
    out += kB64[(v >> 18) & 63];
    out += kB64[(v >> 12) & 63];
    out += i + 1 < n ? kB64[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}
std::string base64(const std::string& s) { return base64(reinterpret_cast<const unsigned char*>(s.data()), s.size()); }

// Base64 in lines of 76 characters, each ended by CR LF.
std::string base64Lines(const unsigned char* p, std::size_t n) {
  std::string out;
  // 57 bytes are 19 groups of three, hence 76 characters. As 57 is a multiple of three, padding
  // can appear only on the last line. Empty input gives no line at all.
  for (std::size_t i = 0; i < n; i += 57) {
    out += base64(p + i, std::min<std::size_t>(57, n - i));
    out += "\r\n";
  }
  return out;
}

// Tabs, CR, LF and bytes from 0x80 up fail the test, so callers encode a value with a line break
// instead of letting it start a new header line. An empty string passes.
bool plainAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

// Length of the UTF-8 sequence that starts with this byte (1 for stray bytes).
std::size_t sequenceLength(unsigned char c) {
  if (c >= 0xf0 && c <= 0xf4) return 4;
  // Bytes above 0xf4 also arrive here and count as single bytes.
  if (c >= 0xe0) return c <= 0xef ? 3 : 1;
  if (c >= 0xc2 && c <= 0xdf) return 2;
  return 1;
}

// Plain ASCII folded at blanks so that no line grows past 78 characters.
std::string fold(const std::string& s, std::size_t first) {
  std::string out;
  std::size_t col = first;
  std::size_t i = 0;
  while (i < s.size()) {
    // The search starts after position i, so each word but the first keeps its leading blank. That
    // blank then opens the continuation line, and unfolding restores the original text.
    std::size_t j = s.find(' ', i + 1);
    if (j == std::string::npos) j = s.size();
    const std::string word = s.substr(i, j - i);
    // With col at 75, the five characters of " test" would reach 80, so they move to a new line
    // and col becomes 5.
    if (col + word.size() > 78 && !out.empty() && word[0] == ' ') {
      out += "\r\n";
      col = 0;
    }
    out += word;
    col += word.size();
    i = j;
  }
  return out;
}

// Only ASCII letters change, whatever the locale.
std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string contentType(const std::filesystem::path& p) {
  static const std::array<std::pair<const char*, const char*>, 10> types{{{".pdf", "application/pdf"},
                                                                          {".xml", "application/xml"},
                                                                          {".txt", "text/plain"},
                                                                          {".csv", "text/csv"},
                                                                          {".png", "image/png"},
                                                                          {".jpg", "image/jpeg"},
                                                                          {".jpeg", "image/jpeg"},
                                                                          {".zip", "application/zip"},
                                                                          {".html", "text/html"},
                                                                          {".xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"}}};
  // The constructor passes the name shown to the recipient, not the path on disk: "nota.PDF" is
  // sent as application/pdf even if the file itself has another extension.
  const std::string ext = lower(p.extension().string());
  for (const auto& [e, t] : types)
    if (ext == e) return t;
  return "application/octet-stream";
}

std::string randomHex(std::size_t n) {
  // Each thread seeds its own generator once, so concurrent streams need no lock.
  static thread_local std::mt19937_64 gen{std::random_device{}()};
  static constexpr char hex[] = "0123456789abcdef";
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += hex[gen() & 15];
  return s;
}

// The body's line breaks (CR LF, CR or LF) as CR LF.
std::string crlf(const std::string& s) {
  std::string out;
  out.reserve(s.size() + s.size() / 40);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += "\r\n";
      // The LF of a CR LF pair is skipped, as the CR has already produced the whole break;
      // otherwise one break would become two.
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else if (s[i] == '\n') {
      out += "\r\n";
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string joinAddresses(const std::vector<Address>& list) {
  std::string out;
  for (const Address& a : list) {
    // Each further address goes on its own folded line; the blank after CR LF marks it as a
    // continuation of the same header.
    if (!out.empty()) out += ",\r\n ";
    out += formatAddress(a);
  }
  return out;
}

}  // namespace

std::string encodeWords(const std::string& s) {
  if (plainAscii(s)) return s;
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t j = i;
    // At most 39 bytes per word: 52 base64 characters, 64 with the markers, so
    // that the header's first line stays within 78 characters too.
    while (j < s.size()) {
      // The minimum keeps a sequence cut short by the end of the text within bounds. A sequence
      // has at most four bytes, so the first one always fits and the outer loop advances.
      const std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(s[j])), s.size() - j);
      // Twenty two-byte letters make 40 bytes: the first word takes 19 of them (38 bytes) and the
      // second word the last one.
      if (j - i + n > 39) break;
      j += n;
    }
    // Readers drop the white space between adjacent encoded words, so this fold adds no blank to
    // the decoded text.
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + base64(s.substr(i, j - i)) + "?=";
    i = j;
  }
  return out;
}

std::string formatAddress(const Address& a) {
  const std::string mailbox = "<" + a.address + ">";
  if (a.name.empty()) return a.address;
  if (plainAscii(a.name)) {
    std::string q = "\"";
    // Inside a quoted string, quotes and backslashes need a backslash before them. The encoded
    // form below goes without quotes, because encoded words are not decoded inside them.
    for (char c : a.name) {
      if (c == '"' || c == '\\') q += '\\';
      q += c;
    }
    return q + "\" " + mailbox;
  }
  return encodeWords(a.name) + " " + mailbox;
}

std::string dispositionFileName(const std::string& name) {
  if (plainAscii(name) && name.find_first_of("\"\\") == std::string::npos) return "filename=\"" + name + "\"";
  // The apostrophe, '*' and '%' are left out because they have a meaning of their own in the RFC
  // 2231 syntax; they are percent-encoded like blanks and non-ASCII bytes.
  auto attrChar = [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$&+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
  };
  static constexpr char hex[] = "0123456789ABCDEF";
  std::vector<std::string> pieces;  // one per source byte, never split
  for (unsigned char c : name) {
    if (attrChar(c))
      pieces.emplace_back(1, static_cast<char>(c));
    else
      pieces.push_back(std::string{'%', hex[c >> 4], hex[c & 15]});
  }
  std::string whole;
  for (const auto& p : pieces) whole += p;
  if (whole.size() <= 55) return "filename*=UTF-8''" + whole;
  std::string out;
  std::string chunk;
  int n = 0;
  // Writes the chunk as the next numbered continuation. Only number 0 names the charset, while the
  // '*' before each '=' marks the value as percent-encoded.
  auto flush = [&] {
    if (!out.empty()) out += ";\r\n ";
    out += "filename*" + std::to_string(n) + "*=" + (n == 0 ? "UTF-8''" : "") + chunk;
    ++n;
    chunk.clear();
  };
  for (const auto& p : pieces) {
    // Forty pieces such as "%C3" (120 characters) give chunks of 48, 48 and 24. The two bytes of
    // one letter may land in different chunks, since readers join the continuations before
    // decoding.
    if (chunk.size() + p.size() > 50) flush();
    chunk += p;
  }
  if (!chunk.empty()) flush();
  return out;
}

std::string rfc5322Now() {
  // The names are fixed in English as the format demands; strftime would follow the locale.
  static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d +0000", days[tm.tm_wday], tm.tm_mday,
                months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

// An empty `file` marks a text part; refill() and check() decide by that alone.
struct MimeStream::Part {
  std::string text;              // written as it is
  std::filesystem::path file;    // or a file, in base64 lines
  std::ifstream in;
  bool opened = false;

  // May be called repeatedly: after check(), the call in refill() finds the file open and keeps
  // its read position.
  void open() {
    if (opened) return;
    in.open(file, std::ios::binary);
    if (!in) throw std::runtime_error("Não foi possível abrir o anexo " + file.string() + ".");
    opened = true;
  }
};

MimeStream::MimeStream(const Message& m) {
  auto text = [this](std::string t) {
    auto p = std::make_unique<Part>();
    p->text = std::move(t);
    parts_.push_back(std::move(p));
  };
  std::string h;
  h += "From: " + formatAddress(m.from) + "\r\n";
  if (!m.to.empty()) h += "To: " + joinAddresses(m.to) + "\r\n";
  if (!m.cc.empty()) h += "Cc: " + joinAddresses(m.cc) + "\r\n";
  if (!m.replyTo.empty()) h += "Reply-To: " + joinAddresses(m.replyTo) + "\r\n";
  // 9 is the length of "Subject: ", already used on the first line.
  h += "Subject: " + (plainAscii(m.subject) ? fold(m.subject, 9) : encodeWords(m.subject)) + "\r\n";
  h += "Date: " + (m.date.empty() ? rfc5322Now() : m.date) + "\r\n";
  const std::size_t at = m.from.address.rfind('@');
  const std::string domain = at == std::string::npos ? "localhost" : m.from.address.substr(at + 1);
  h += "Message-ID: " + (m.messageId.empty() ? "<" + randomHex(16) + "." + randomHex(8) + "@" + domain + ">" : m.messageId) +
       "\r\n";
  if (m.requestReceipt) h += "Disposition-Notification-To: " + formatAddress(m.from) + "\r\n";
  h += "MIME-Version: 1.0\r\n";

  const std::string body = crlf(m.body);
  const std::string bodyPart = std::string("Content-Type: ") + (m.html ? "text/html" : "text/plain") +
                               "; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                               base64Lines(reinterpret_cast<const unsigned char*>(body.data()), body.size());
  // Without attachments the body's own content headers join the message headers, and no boundary
  // is needed.
  if (m.attachments.empty()) {
    text(h + bodyPart);
    return;
  }
  // Body and files are sent in base64, whose alphabet has neither '-' nor '_', so no content line
  // can be mistaken for a boundary line.
  const std::string boundary = "=_orvane_" + randomHex(24);
  text(h + "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n" +
       "This is a multi-part message in MIME format.\r\n--" + boundary + "\r\n" + bodyPart);
  for (const Attachment& a : m.attachments) {
    const std::string name = a.name.empty() ? a.path.filename().string() : a.name;
    text("--" + boundary + "\r\nContent-Type: " + contentType(name) + "\r\nContent-Transfer-Encoding: base64\r\n" +
         "Content-Disposition: attachment;\r\n " + dispositionFileName(name) + "\r\n\r\n");
    auto p = std::make_unique<Part>();
    p->file = a.path;
    parts_.push_back(std::move(p));
  }
  text("--" + boundary + "--\r\n");
}

MimeStream::~MimeStream() = default;

void MimeStream::check() {
  for (auto& p : parts_)
    if (!p->file.empty()) p->open();
}

void MimeStream::refill() {
  pending_.clear();
  offset_ = 0;
  // Loops until there are bytes to give or no part is left, so an empty file is passed over
  // instead of looking like the end of the message.
  while (pending_.empty() && current_ < parts_.size()) {
    Part& p = *parts_[current_];
    if (p.file.empty()) {
      pending_ = std::move(p.text);
      ++current_;
      continue;
    }
    p.open();
    // 64 full lines of 57 bytes: only the last block of a file can be uneven, so line breaks and
    // padding come out as if it were encoded in one go.
    std::array<unsigned char, 57 * 64> buf;
    p.in.read(reinterpret_cast<char*>(buf.data()), buf.size());
    const std::streamsize n = p.in.gcount();
    if (p.in.bad()) throw std::runtime_error("Falha ao ler o anexo " + p.file.string() + ".");
    if (n > 0) pending_ = base64Lines(buf.data(), static_cast<std::size_t>(n));
    // A file of exactly 3648 bytes does not reach eof on its first read; the next one returns
    // nothing, sets eof and lets the loop move on.
    if (p.in.eof()) ++current_;
  }
}

// May return less than `size` before the end, because one call never goes beyond the current
// pending_.
std::size_t MimeStream::read(char* buffer, std::size_t size) {
  if (offset_ >= pending_.size()) refill();
  const std::size_t n = std::min(size, pending_.size() - offset_);
  if (n == 0) return 0;
  std::memcpy(buffer, pending_.data() + offset_, n);
  offset_ += n;
  return n;
}

std::string MimeStream::render(const Message& m) {
  // check() is not called here, so a file that cannot be opened throws from read().
  MimeStream s(m);
  std::string out;
  char buf[8192];
  while (std::size_t n = s.read(buf, sizeof buf)) out.append(buf, n);
  return out;
}

}  // namespace orvane::platform::mail
