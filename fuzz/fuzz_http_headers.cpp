// Feeds arbitrary bytes to the reader of HTTP response headers, one line at a time as the HTTP
// library hands them over (each line up to and with its LF): the status line, Content-Length,
// Last-Modified and Location, over interim answers and redirects.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/http/response_headers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::HttpResponseHeaders headers;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    const size_t length = end == std::string_view::npos ? text.size() - at : end - at + 1;
    headers.TakeLine(text.substr(at, length));
    at += length;
  }
  if (headers.status < 0 || headers.status > 999) std::abort();
  return 0;
}
