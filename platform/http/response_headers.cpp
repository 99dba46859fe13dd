/*
 * Parses one response header line at a time into HttpResponseHeaders. A status line resets
 * everything and a blank line may mark the headers complete.
 */
#include "platform/http/response_headers.h"

#include <curl/curl.h>

#include <string>

#include "platform/system/ascii_text.h"

namespace platform {

namespace {

// A Content-Length is digits only, and must fit.
std::optional<uint64_t> ParseLength(std::string_view text) {
  // At most 19 digits, so the value stays below 10^19 and cannot overflow 64 bits; a 20-digit
  // number is refused.
  if (text.empty() || text.size() > 19) return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return value;
}

// The redirect codes the library follows when a Location comes.
bool IsFollowedRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

std::string_view HttpTrimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

void HttpResponseHeaders::TakeLine(std::string_view line) {
  if (StartsWithIgnoringCase(line, "http/")) {
    *this = HttpResponseHeaders{};
    const size_t blank = line.find(' ');
    // The code is the three characters after the first blank: "HTTP/1.1 404 Not Found" gives 404,
    // and "HTTP/2 200" fits exactly.
    if (blank != std::string_view::npos && blank + 4 <= line.size()) {
      const std::string_view code = line.substr(blank + 1, 3);
      int value = 0;
      // A non-digit pushes the value to -1000 or below, and later digits cannot bring it back
      // above 0, so the status becomes 0.
      for (const char c : code) value = (c >= '0' && c <= '9') ? value * 10 + (c - '0') : -1000;
      status = value > 0 ? value : 0;
    }
  } else if (HttpTrimmed(line).empty()) {
    const bool interim = status >= 100 && status < 200;
    // A 302 with a Location leaves `complete` false, because the library follows it; a 302 without
    // one completes.
    const bool redirected = IsFollowedRedirect(status) && has_location;
    if (!interim && !redirected) complete = true;
  } else {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return;
    const std::string_view name = HttpTrimmed(line.substr(0, colon));
    const std::string_view value = HttpTrimmed(line.substr(colon + 1));
    if (EqualsIgnoringCase(name, "content-length")) {
      content_length = ParseLength(value);
    } else if (EqualsIgnoringCase(name, "last-modified")) {
      // The library's date reader wants a NUL-terminated text; the value may hold a NUL of its own,
      // which ends the date there.
      const time_t when = curl_getdate(std::string(value).c_str(), nullptr);
      if (when != -1) last_modified = static_cast<int64_t>(when);
    } else if (EqualsIgnoringCase(name, "location")) {
      has_location = !value.empty();
    }
  }
}

}  // namespace platform
