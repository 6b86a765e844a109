#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/errors.h"
#include "platform/net/tls.h"

// The one HTTP layer of the program: web services, lookups, bank APIs, downloads.
namespace orvane::platform::net {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  Headers headers;
  std::string body;
};

struct HttpResponse {
  long status = 0;
  Headers headers;  // of the final answer (after redirects), in the order received
  std::string body;
  std::string effectiveUrl;

  // First header of that name (case-insensitive), or empty.
  std::optional<std::string> header(std::string_view name) const;
  // Throws NetError of kind Http when the status is 400 or above.
  void raiseForStatus() const;
};

struct HttpSettings {
  std::chrono::milliseconds connectTimeout{15000};
  // Whole exchange of send(); for download() the longest time without any data.
  // Zero means no limit.
  std::chrono::milliseconds timeout{60000};
  // "host:port" (or "http://host:port"); empty = no proxy, whatever the environment says.
  std::string proxy;
  std::string proxyUser;
  std::string proxyPassword;
  std::string userAgent = "Orvane";
  // A body above the limit is an error, never cut short. Zero means no limit.
  std::uint64_t maxResponseSize = 64ull << 20;  // send()
  std::uint64_t maxDownloadSize = 2ull << 30;   // download()
  // Off by default. When on: at most 10 hops and never from https to http.
  bool followRedirects = false;
  TlsSettings tls;
};

// One HTTP client; its connection is kept alive between requests to the same host.
// Calls are serialised: share one client between threads or give each its own.
// Status codes are answers, not errors (a SOAP fault comes with 500): ask
// HttpResponse::raiseForStatus where an error status should throw.
class HttpClient {
 public:
  explicit HttpClient(HttpSettings settings = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  const HttpSettings& settings() const;

  HttpResponse send(const HttpRequest& request);

  HttpResponse get(const std::string& url, const Headers& headers = {});
  // Content-Type "application/json; charset=utf-8", Accept "application/json".
  HttpResponse postJson(const std::string& url, const std::string& json, const Headers& headers = {});
  // SOAP 1.2: Content-Type "application/soap+xml; charset=utf-8; action="<soapAction>"".
  // SOAP 1.1: Content-Type "text/xml; charset=utf-8" and header SOAPAction: "<soapAction>".
  HttpResponse postSoap(const std::string& url, const std::string& soapAction, const std::string& envelope,
                        bool soap12 = true, const Headers& headers = {});

  // Streams the body to a temporary file beside `target` and renames it over `target`
  // when the whole body arrived with a 2xx status. On any failure (also an HTTP status
  // outside 2xx) it throws and leaves neither the temporary file nor a changed
  // target. The returned response has no body.
  // `progress`, when given, hears the bytes to download (0 while the answer
  // has not said) and the bytes received, each time more have arrived.
  using DownloadProgress = std::function<void(std::uint64_t total, std::uint64_t received)>;
  HttpResponse download(const std::string& url, const std::filesystem::path& target,
                        const Headers& headers = {}, const DownloadProgress& progress = {});

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orvane::platform::net
