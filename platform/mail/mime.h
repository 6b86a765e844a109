#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Internet mail messages (RFC 5322 with MIME), written as a stream so that large
// attachments are never held in memory.
namespace orvane::platform::mail {

struct Address {
  std::string name;     // display name, UTF-8 (may be empty)
  std::string address;  // the mailbox, "user@domain"
};

struct Attachment {
  std::filesystem::path path;
  // The name the recipient sees; empty: the file's own name.
  std::string name;
};

struct Message {
  Address from;
  std::vector<Address> to;
  std::vector<Address> cc;
  // Blind copies: recipients of the envelope only, never named in a header.
  std::vector<Address> bcc;
  // Where replies go (Reply-To); empty: to the sender.
  std::vector<Address> replyTo;
  std::string subject;  // UTF-8
  std::string body;     // UTF-8; line breaks of any kind
  bool html = true;     // the body is HTML (else plain text)
  std::vector<Attachment> attachments;
  // Ask for a read receipt (Disposition-Notification-To: the sender).
  bool requestReceipt = false;
  // RFC 5322 date; empty: the current time.
  std::string date;
  // "<...@...>"; empty: a random one under the sender's domain.
  std::string messageId;
};

// A header value made of UTF-8 text: as it is when it is plain printable ASCII,
// otherwise RFC 2047 encoded words ("=?UTF-8?B?...?="), none longer than 75
// characters and never splitting a character.
std::string encodeWords(const std::string& utf8);
// An address for To/Cc/From: "Name <a@b>" with the name quoted or encoded, or
// the bare mailbox.
std::string formatAddress(const Address& a);
// The Content-Disposition parameters of a file name: filename="..." for plain
// ASCII, otherwise RFC 2231 filename*=UTF-8''... (in continuations when long).
std::string dispositionFileName(const std::string& utf8);
// The current time as an RFC 5322 date (UTC).
std::string rfc5322Now();

// Writes the message as the bytes of the SMTP DATA, lines ended by CR LF: the
// headers (never the blind copies), then one part for the body and one base64 part per attachment
// (multipart/mixed when there are attachments). Files are read as the stream
// is pulled; a file that cannot be opened or read is an error (std::runtime_error
// naming it). Open every file before the first byte is sent: check() does it.
class MimeStream {
 public:
  explicit MimeStream(const Message& message);
  ~MimeStream();
  MimeStream(const MimeStream&) = delete;
  MimeStream& operator=(const MimeStream&) = delete;

  // Throws when an attachment cannot be opened.
  void check();
  // Up to `size` bytes into `buffer`; 0 at the end.
  std::size_t read(char* buffer, std::size_t size);
  // The whole message (tests, small messages).
  static std::string render(const Message& message);

 private:
  void refill();

  struct Part;
  std::vector<std::unique_ptr<Part>> parts_;
  std::size_t current_ = 0;
  std::string pending_;
  std::size_t offset_ = 0;
};

}  // namespace orvane::platform::mail
