// What a response's header lines say, read one line at a time as the HTTP library hands them over:
// the status code, Content-Length, Last-Modified and whether a Location came. A status line starts
// everything again, since the library passes on the headers of every response it reads (interim
// answers and followed redirects before the final one).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// `text` without the blanks, tabs and line ends at either end, as header values and request lines
// are taken.
std::string_view HttpTrimmed(std::string_view text);

struct HttpResponseHeaders {
  int status = 0;  // 0 until a status line with a three-digit code came
  bool has_location = false;
  // The blank line that ends the final response's headers came (not one of an interim answer or
  // of a redirect the library follows).
  bool complete = false;
  std::optional<uint64_t> content_length;  // only a plain decimal number that fits
  std::optional<int64_t> last_modified;    // seconds since 1970-01-01 00:00:00 UTC

  // One header line as received, with or without its CR LF.
  void TakeLine(std::string_view line);
};

}  // namespace platform
