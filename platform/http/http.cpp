/*
 * A blocking HTTP GET client on the curl multi interface, with session and request handles.
 * InternetOpen makes a session holding the user agent and time-outs. InternetOpenUrl gives each
 * request its own multi handle and pumps it until the final response's headers are complete, or
 * the transfer ends. Header lines feed HttpResponseHeaders; body bytes collect in `pending`, which
 * InternetReadFile drains, pumping again only when it is empty. Failures set a per-thread error
 * that HttpLastError returns, and no successful call clears it.
 */
#include "platform/http/http.h"

#include <curl/curl.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http/response_headers.h"
#include "platform/system/ascii_text.h"

namespace platform {

// A session or a request. A request copies what it needs from its session when it opens, so the
// two can be closed in either order.
struct InternetHandle {
  // IsRequest also requires `easy`, so a session never passes as a request.
  bool is_session = false;

  // Session.
  std::string agent;
  // Atomic because InternetSetOption may store while another thread opens a request; each request
  // reads both once, so a change affects only requests opened after it.
  std::atomic<uint32_t> connect_timeout_ms{30000};
  std::atomic<uint32_t> receive_timeout_ms{30000};

  // Request: owned by the thread that opened it.
  CURL* easy = nullptr;
  // One multi handle per request, so Pump drives and polls only this transfer.
  CURLM* multi = nullptr;
  curl_slist* request_headers = nullptr;
  // Not owned: it is read on every pump round and every read until the request is closed.
  const std::atomic<bool>* cancel = nullptr;
  uint32_t receive_timeout = 30000;
  // Set by both callbacks and before each wait; Pump compares the time since it against
  // `receive_timeout`.
  std::chrono::steady_clock::time_point last_activity;
  bool transfer_done = false;
  CURLcode transfer_result = CURLE_OK;
  // Of the response now arriving; a redirect or an interim response starts them again.
  HttpResponseHeaders response;
  // Body bytes received and not yet read.
  std::string pending;
  // Offset of the first unread byte in `pending`.
  size_t pending_read = 0;
};

namespace {

// Thread-local, so each thread sees the failures of its own calls.
thread_local HttpError last_error = HttpError::kNone;

bool Fail(HttpError error) {
  last_error = error;
  return false;
}

// The global start runs once per process; a failed start is remembered, and every later call fails
// without trying again.
bool StartLibrary() {
  static std::once_flag once;
  static bool started = false;
  std::call_once(once, [] { started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return started;
}

// Called by the library for each header line of each response, the status line first.
size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
  auto* request = static_cast<InternetHandle*>(user);
  request->last_activity = std::chrono::steady_clock::now();
  request->response.TakeLine(std::string_view(data, size * count));
  // Returning the full count takes every byte; the library treats any other count as an error.
  return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* request = static_cast<InternetHandle*>(user);
  request->last_activity = std::chrono::steady_clock::now();
  request->response.complete = true;
  // The buffer is emptied only once all of it was read, so unread bytes are never lost and it does
  // not grow across reads.
  if (request->pending_read == request->pending.size()) {
    request->pending.clear();
    request->pending_read = 0;
  }
  request->pending.append(data, size * count);
  return size * count;
}

// The library's own sockets would be inherited by programs the user-interface starts; these are
// made close-on-exec as they are made.
curl_socket_t OpenCloseOnExecSocket(void*, curlsocktype, curl_sockaddr* address) {
  return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

HttpError ErrorOf(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      return HttpError::kConnectFailed;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpError::kTimedOut;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return HttpError::kBadArgument;
    default:
      return HttpError::kFailed;
  }
}

// Drives the transfer until `ready` holds or the transfer ends. Fails on cancel, on a quiet spell
// longer than the receive time-out, or on a library failure.
template <typename Ready>
bool Pump(InternetHandle* request, Ready ready) {
  // A cancel is noticed within about one slice plus the time of one perform.
  constexpr int kPollSliceMs = 50;  // how often the cancel flag is looked at while waiting
  for (;;) {
    if (request->cancel != nullptr && request->cancel->load(std::memory_order_acquire)) {
      return Fail(HttpError::kCancelled);
    }
    int running = 0;
    if (curl_multi_perform(request->multi, &running) != CURLM_OK) return Fail(HttpError::kFailed);
    int queued = 0;
    // Drains every queued message; CURLMSG_DONE carries the transfer's final result.
    while (CURLMsg* message = curl_multi_info_read(request->multi, &queued)) {
      if (message->msg == CURLMSG_DONE) {
        request->transfer_done = true;
        request->transfer_result = message->data.result;
      }
    }
    // `ready` is checked after perform, so bytes just delivered count. True on a finished transfer
    // as well, so callers must check `transfer_result`.
    if (ready() || request->transfer_done) return true;
    const auto quiet = std::chrono::steady_clock::now() - request->last_activity;
    // The connect phase counts as quiet too: with 30000 ms here and a 60000 ms connect time-out, a
    // silent connect fails here after about 30 s.
    if (quiet > std::chrono::milliseconds(request->receive_timeout)) return Fail(HttpError::kTimedOut);
    if (curl_multi_poll(request->multi, nullptr, 0, kPollSliceMs, nullptr) != CURLM_OK) {
      return Fail(HttpError::kFailed);
    }
  }
}

void FreeRequest(InternetHandle* request) {
  // Detaching comes before any cleanup, and each null is skipped, so half-built requests can be
  // freed too.
  if (request->multi != nullptr && request->easy != nullptr) curl_multi_remove_handle(request->multi, request->easy);
  if (request->easy != nullptr) curl_easy_cleanup(request->easy);
  if (request->multi != nullptr) curl_multi_cleanup(request->multi);
  if (request->request_headers != nullptr) curl_slist_free_all(request->request_headers);
  delete request;
}

// Extra request lines, then the two that defeat caches on the way.
curl_slist* RequestHeaders(const char* headers) {
  curl_slist* list = nullptr;
  std::string_view rest = headers != nullptr ? headers : "";
  // Splits on CR LF, trims each line and drops the empty ones: "A: 1\r\n\r\n B: 2 " gives "A: 1"
  // and "B: 2".
  while (!rest.empty()) {
    const size_t end = rest.find("\r\n");
    const std::string_view line = HttpTrimmed(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
    // A string_view is not NUL-terminated, so the line is copied first.
    if (!line.empty()) list = curl_slist_append(list, std::string(line).c_str());
  }
  list = curl_slist_append(list, "Cache-Control: no-cache");
  list = curl_slist_append(list, "Pragma: no-cache");
  return list;
}

bool IsRequest(HINTERNET handle) { return handle != nullptr && !handle->is_session && handle->easy != nullptr; }

}  // namespace

HINTERNET InternetOpen(const char* agent) {
  // The error is set directly because this function returns a handle, not a bool.
  if (!StartLibrary()) {
    last_error = HttpError::kFailed;
    return nullptr;
  }
  auto* session = new InternetHandle;
  session->is_session = true;
  session->agent = agent != nullptr ? agent : "";
  return session;
}

bool InternetSetOption(HINTERNET session, uint32_t option, uint32_t value) {
  // Only the two time-outs in milliseconds can be set, and only on a session.
  if (session == nullptr || !session->is_session) return Fail(HttpError::kBadArgument);
  switch (option) {
    case INTERNET_OPTION_CONNECT_TIMEOUT:
      session->connect_timeout_ms.store(value, std::memory_order_relaxed);
      return true;
    case INTERNET_OPTION_DATA_RECEIVE_TIMEOUT:
      session->receive_timeout_ms.store(value, std::memory_order_relaxed);
      return true;
    default:
      return Fail(HttpError::kBadArgument);
  }
}

HINTERNET InternetOpenUrl(HINTERNET session, const char* url, const char* headers, const std::atomic<bool>* cancel) {
  if (session == nullptr || !session->is_session || url == nullptr ||
      !(StartsWithIgnoringCase(url, "http://") || StartsWithIgnoringCase(url, "https://"))) {
    last_error = HttpError::kBadArgument;
    return nullptr;
  }
  auto* request = new InternetHandle;
  request->cancel = cancel;
  request->receive_timeout = session->receive_timeout_ms.load(std::memory_order_relaxed);
  request->easy = curl_easy_init();
  request->multi = curl_multi_init();
  request->request_headers = RequestHeaders(headers);
  // Any setup failure frees whatever was made and reports kFailed.
  if (request->easy == nullptr || request->multi == nullptr || request->request_headers == nullptr) {
    FreeRequest(request);
    last_error = HttpError::kFailed;
    return nullptr;
  }
  CURL* easy = request->easy;
  curl_easy_setopt(easy, CURLOPT_URL, url);
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Both the first request and any redirect are limited to http and https.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  // Each followed redirect passes its headers through OnHeaderLine, which starts the response over
  // at every status line.
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, session->agent.c_str());
  // The list stays owned by the request, and FreeRequest frees it only after the easy handle.
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, request->request_headers);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(session->connect_timeout_ms.load(std::memory_order_relaxed)));
  curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &OpenCloseOnExecSocket);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeaderLine);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, request);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, request);
  if (curl_multi_add_handle(request->multi, easy) != CURLM_OK) {
    FreeRequest(request);
    last_error = HttpError::kFailed;
    return nullptr;
  }
  // The quiet clock starts here, so the setup above does not count.
  request->last_activity = std::chrono::steady_clock::now();
  if (!Pump(request, [request] { return request->response.complete; })) {
    FreeRequest(request);
    return nullptr;
  }
  // A transfer that failed before its final headers completed is reported now. A failure after
  // them is left for InternetReadFile, once the buffered body is read.
  if (!request->response.complete && request->transfer_result != CURLE_OK) {
    last_error = ErrorOf(request->transfer_result);
    FreeRequest(request);
    return nullptr;
  }
  return request;
}

// Gives 0 both on a bad handle and when no valid status line came.
int HttpQueryStatusCode(HINTERNET request) {
  if (!IsRequest(request)) {
    last_error = HttpError::kBadArgument;
    return 0;
  }
  return request->response.status;
}

bool HttpQueryContentLength(HINTERNET request, uint64_t* length) {
  if (!IsRequest(request) || length == nullptr) return Fail(HttpError::kBadArgument);
  // A missing or invalid value fails with kNone, so callers can tell absence from a bad argument.
  if (!request->response.content_length) return Fail(HttpError::kNone);
  *length = *request->response.content_length;
  return true;
}

bool HttpQueryLastModified(HINTERNET request, int64_t* utc_seconds) {
  if (!IsRequest(request) || utc_seconds == nullptr) return Fail(HttpError::kBadArgument);
  if (!request->response.last_modified) return Fail(HttpError::kNone);
  *utc_seconds = *request->response.last_modified;
  return true;
}

// Returns true with *read 0 at the end of the body. Pumps only when nothing is buffered and the
// transfer has not finished.
bool InternetReadFile(HINTERNET request, void* buffer, uint32_t size, uint32_t* read) {
  if (read != nullptr) *read = 0;
  if (!IsRequest(request) || read == nullptr || (buffer == nullptr && size > 0)) {
    return Fail(HttpError::kBadArgument);
  }
  if (request->cancel != nullptr && request->cancel->load(std::memory_order_acquire)) {
    return Fail(HttpError::kCancelled);
  }
  if (request->pending_read == request->pending.size() && !request->transfer_done) {
    // Restarts the quiet clock, so time the caller spends between reads does not count toward the
    // time-out.
    request->last_activity = std::chrono::steady_clock::now();
    if (!Pump(request, [request] { return request->pending_read < request->pending.size(); })) return false;
  }
  if (request->pending_read < request->pending.size()) {
    // With 100 bytes pending, 40 already read and `size` 32, this copies 32 and `pending_read`
    // becomes 72.
    const size_t count = std::min<size_t>(size, request->pending.size() - request->pending_read);
    std::memcpy(buffer, request->pending.data() + request->pending_read, count);
    request->pending_read += count;
    *read = static_cast<uint32_t>(count);
    return true;
  }
  // Body bytes received before a failure are all delivered before the failure is reported.
  if (request->transfer_result != CURLE_OK) return Fail(ErrorOf(request->transfer_result));
  return true;  // the end of the body
}

bool InternetCloseHandle(HINTERNET handle) {
  if (handle == nullptr) return true;
  if (handle->is_session) {
    delete handle;
  } else {
    FreeRequest(handle);
  }
  return true;
}

// The error of this thread's last failing call; it stays until the next failure.
HttpError HttpLastError() { return last_error; }

}  // namespace platform
