/*
 * Tests HttpResponseHeaders, which takes raw response header lines one at a time through TakeLine
 * and fills in status, content_length, last_modified, has_location and complete. The first test
 * checks that each value is set only when its text is well formed. The second checks that every
 * status line starts from a clean state, so fields from a redirect or an interim response are not
 * carried over, and that complete turns true only at the blank line ending the final response.
 */
#include "platform/http/response_headers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using platform::HttpResponseHeaders;

// No blank line is fed here, so the tests that use this helper look only at the fields and never
// at complete.
HttpResponseHeaders Read(const std::vector<std::string>& lines) {
  HttpResponseHeaders headers;
  for (const std::string& line : lines) headers.TakeLine(line);
  return headers;
}

// Header names match in any case and blanks around a value are dropped. A length with a letter, a
// length past uint64_t (20 nines is more than about 1.8e19) and a date that does not parse each
// leave their field empty. A status that is not three digits leaves status at 0.
TEST(HttpResponseHeadersTest, length_and_date_are_taken_only_when_well_formed) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int status;
    std::optional<uint64_t> length;
    std::optional<int64_t> modified;
  } const cases[] = {
      {"plain",
       {"HTTP/1.1 200 OK\r\n", "Content-Length: 1234\r\n", "Last-Modified: Wed, 21 Oct 2015 07:28:00 GMT\r\n"},
       200, 1234u, 1445412480},
      {"names_in_any_case_and_blanks_around_values",
       {"HTTP/1.1 200 OK\r\n", "content-LENGTH:   7 \r\n"}, 200, 7u, std::nullopt},
      {"a_length_with_a_letter", {"HTTP/1.1 200 OK\r\n", "Content-Length: 12a\r\n"}, 200, std::nullopt, std::nullopt},
      {"a_length_too_long_to_fit",
       {"HTTP/1.1 200 OK\r\n", "Content-Length: 99999999999999999999\r\n"}, 200, std::nullopt, std::nullopt},
      {"a_date_that_is_none", {"HTTP/1.1 200 OK\r\n", "Last-Modified: soon\r\n"}, 200, std::nullopt, std::nullopt},
      {"a_status_that_is_not_three_digits", {"HTTP/1.0 2x0 Odd\r\n"}, 0, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const HttpResponseHeaders headers = Read(c.lines);
    EXPECT_EQ(headers.status, c.status) << c.name;
    EXPECT_EQ(headers.content_length, c.length) << c.name;
    EXPECT_EQ(headers.last_modified, c.modified) << c.name;
  }
}

// The library passes on every response it reads: an interim answer and a redirect it follows
// neither end the headers nor leave their fields to the final response.
TEST(HttpResponseHeadersTest, each_status_line_starts_afresh_and_only_the_final_blank_line_completes) {
  HttpResponseHeaders headers;
  headers.TakeLine("HTTP/1.1 302 Found\r\n");
  headers.TakeLine("Location: /elsewhere\r\n");
  headers.TakeLine("Content-Length: 5\r\n");
  headers.TakeLine("\r\n");
  // The blank line after a 302 that carries a Location does not complete the headers.
  EXPECT_FALSE(headers.complete) << "a followed redirect";
  headers.TakeLine("HTTP/1.1 100 Continue\r\n");
  headers.TakeLine("\r\n");
  EXPECT_FALSE(headers.complete) << "an interim answer";
  headers.TakeLine("HTTP/1.1 404 Not Found\r\n");
  // The 404 status line has cleared the Content-Length of 5 and the Location taken from the
  // redirect.
  EXPECT_EQ(headers.content_length, std::nullopt);
  EXPECT_FALSE(headers.has_location);
  headers.TakeLine("\r\n");
  EXPECT_TRUE(headers.complete);
  EXPECT_EQ(headers.status, 404);

  HttpResponseHeaders redirect_without_location;
  redirect_without_location.TakeLine("HTTP/1.1 301 Moved\r\n");
  redirect_without_location.TakeLine("\r\n");
  // A redirect with no Location has nowhere to go, so its blank line completes it.
  EXPECT_TRUE(redirect_without_location.complete) << "nothing to follow: this is the final response";
}

}  // namespace
