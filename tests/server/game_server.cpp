/*
 * Runs a loopback TLS server whose accept thread hands each accepted socket to its own worker
 * thread. Each worker plays a per-connection script, splits incoming bytes into frames with the
 * client's frame code, and appends what happens to one shared event log. Scripts, outgoing queues,
 * wake eventfds, the log, the refuse flags and the worker list sit behind mutex_. changed_ is
 * notified on log appends and refuse changes, so WaitFor and RefuseConnects can block on it. Start
 * must succeed before clients connect. Stop writes an eventfd that every poll also watches, then
 * joins the acceptor before the workers.
 */
#include "tests/server/game_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <deque>
#include <sstream>

#include "cclient/net/packet_frame.h"

namespace {

constexpr uint16_t kServerPing = 1036;
constexpr uint16_t kGameServerPing = 1110;
constexpr uint16_t kServerPingReply = 1037;
// Upper bound on each poll, so the stop flag, refuse requests, script waits and responder ticks
// are rechecked about every 20 ms.
constexpr int kPollSliceMs = 20;
// Covers the whole handshake loop, across all its WANT_READ and WANT_WRITE retries.
constexpr uint32_t kHandshakeLimitMs = 10000;
// Covers all retries of one buffer in WriteAll; a peer that stops reading for this long loses the
// connection.
constexpr uint32_t kWriteLimitMs = 20000;

using Clock = std::chrono::steady_clock;

// Clamped to 0, so a passed deadline makes poll return at once; a negative timeout would make poll
// wait without limit.
int LeftMs(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

// Waits for input on `fd`, for the connection's wake descriptor (frames were queued for it; the
// wake is taken) or for the stop descriptor; true when `fd` is ready.
bool WaitInputOrWake(int fd, int wake_fd, int stop_fd, int timeout_ms) {
  pollfd fds[3] = {{fd, POLLIN, 0}, {stop_fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
  for (;;) {
    const int count = ::poll(fds, 3, timeout_ms);
    // EINTR restarts the poll with the full timeout again.
    if (count < 0 && errno == EINTR) continue;
    // A timeout (0) and any other poll error both mean not ready.
    if (count <= 0) return false;
    // Stop is checked before the wake, so a stop that fires together with a wake returns without
    // draining the wake.
    if ((fds[1].revents & POLLIN) != 0) return false;
    if ((fds[2].revents & POLLIN) != 0) {
      // Reading the eventfd resets its counter, so several Send calls before the thread wakes cost
      // one wake. Returning false sends the caller back to its loop, which drains the outgoing
      // queue.
      uint64_t wakes = 0;
      (void)!::read(wake_fd, &wakes, sizeof wakes);
      return false;
    }
    // Any revents counts, including POLLHUP or POLLERR, so a closed or failed socket is reported
    // ready and the following read sees the failure.
    return fds[0].revents != 0;
  }
}

// Waits for `events` on `fd` or for the stop descriptor; true when `fd` is ready.
bool WaitReady(int fd, short events, int stop_fd, int timeout_ms) {
  pollfd fds[2] = {{fd, events, 0}, {stop_fd, POLLIN, 0}};
  for (;;) {
    const int count = ::poll(fds, 2, timeout_ms);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    // When fd is stop_fd itself (used as a plain sleep), both slots fire after a stop and false is
    // returned.
    if ((fds[1].revents & POLLIN) != 0) return false;
    return fds[0].revents != 0;
  }
}

}  // namespace

ScriptStep ScriptStep::Send(uint16_t type, std::vector<uint8_t> payload) {
  ScriptStep step(kSend);
  step.type = type;
  step.bytes = std::move(payload);
  return step;
}
ScriptStep ScriptStep::SendRaw(std::vector<uint8_t> bytes) {
  ScriptStep step(kSendRaw);
  step.bytes = std::move(bytes);
  return step;
}
// Built on Send so type and payload are set the same way, then the kind is changed; a count of 0
// sends nothing.
ScriptStep ScriptStep::SendRepeated(uint16_t type, std::vector<uint8_t> payload, uint32_t count) {
  ScriptStep step = Send(type, std::move(payload));
  step.kind = kSendRepeated;
  step.count = count;
  return step;
}
ScriptStep ScriptStep::SendRawRepeated(std::vector<uint8_t> bytes, uint32_t count) {
  ScriptStep step = SendRaw(std::move(bytes));
  step.kind = kSendRawRepeated;
  step.count = count;
  return step;
}
ScriptStep ScriptStep::Expect(uint16_t type) {
  ScriptStep step(kExpect);
  step.type = type;
  return step;
}
// exact makes the kExpect step compare the payload bytes as well as the type.
ScriptStep ScriptStep::ExpectExact(uint16_t type, std::vector<uint8_t> payload) {
  ScriptStep step = Expect(type);
  step.bytes = std::move(payload);
  step.exact = true;
  return step;
}
ScriptStep ScriptStep::Wait(uint32_t ms) {
  ScriptStep step(kWait);
  step.ms = ms;
  return step;
}
ScriptStep ScriptStep::Stall(uint32_t ms) {
  ScriptStep step(kStall);
  step.ms = ms;
  return step;
}
ScriptStep ScriptStep::Drop() { return ScriptStep(kDrop); }
ScriptStep ScriptStep::Close() { return ScriptStep(kClose); }
ScriptStep ScriptStep::Refuse() { return ScriptStep(kRefuse); }
ScriptStep ScriptStep::Silent() { return ScriptStep(kSilent); }

std::vector<uint8_t> GoodFrame(uint16_t type, const std::vector<uint8_t>& payload) {
  // BuildFrame fills header and payload, so an empty payload gives a header-only frame of
  // kFrameHeaderSize bytes.
  std::vector<uint8_t> frame(payload.size() + kFrameHeaderSize);
  BuildFrame(type, payload.data(), static_cast<uint32_t>(payload.size()), frame.data());
  return frame;
}

std::vector<uint8_t> FrameWithBadCrc(uint16_t type, const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> frame = GoodFrame(type, payload);
  // Flipping one bit of byte 7 leaves the length field in bytes 0 to 3 intact, so the frame is
  // split normally and fails only its verification.
  frame[7] ^= 0x01;
  return frame;
}

std::vector<uint8_t> FrameWithLength(uint32_t length_field, uint32_t total_bytes) {
  // At least 4 bytes so the length field fits. A claim between kFrameHeaderSize and kMaxFrameSize
  // that exceeds total_bytes leaves the reader waiting for more bytes. A claim outside those
  // limits is rejected as soon as 4 bytes arrive.
  std::vector<uint8_t> frame(total_bytes < 4 ? 4 : total_bytes, 0x5A);
  StoreBE32(frame.data(), length_field);
  return frame;
}

const char* ServerEventKindName(ServerEvent::Kind kind) {
  switch (kind) {
    case ServerEvent::kAccepted: return "accepted";
    case ServerEvent::kRefused: return "refused";
    case ServerEvent::kHandshakeFailed: return "handshake-failed";
    case ServerEvent::kPacket: return "packet";
    case ServerEvent::kBadFrame: return "bad-frame";
    case ServerEvent::kExpectMismatch: return "expect-mismatch";
    case ServerEvent::kDropped: return "dropped";
    case ServerEvent::kPeerClosed: return "peer-closed";
  }
  // Reached only for a value outside the enum's named kinds.
  return "?";
}

// One accepted connection; owned by its worker thread.
struct GameServer::Connection {
  int number = 0;
  int fd = -1;
  int wake_fd = -1;  // owned by the server (wake_fds_)
  SSL* ssl = nullptr;
  std::vector<uint8_t> received;       // unsplit stream bytes
  std::deque<ServerEvent> unexpected;  // packets no kExpect step has looked at yet

  // Frees the session before closing the descriptor it was given through SSL_set_fd; this runs
  // when the worker's last shared_ptr copy goes away.
  ~Connection() {
    if (ssl != nullptr) SSL_free(ssl);
    if (fd >= 0) ::close(fd);
  }
};

GameServer::GameServer(ServerIdentity identity) : identity_(identity) {}

GameServer::~GameServer() { Stop(); }

bool GameServer::Start(uint16_t port) {
  // A peer that closes while the server writes would otherwise raise SIGPIPE and end the whole
  // process; ignored, the write fails with an error instead.
  std::signal(SIGPIPE, SIG_IGN);
  const ServerKeyPair pair = TestCertificates::Get().Identity(identity_);
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  if (context == nullptr) return false;
  // Stored before the setup checks, so a failed Start still has its context freed by Stop, whose
  // early branch handles stop_fd_ being -1.
  context_ = context;
  // TLS 1.2 is the lowest version accepted.
  if (SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION) != 1 ||
      SSL_CTX_use_certificate(context, pair.certificate) != 1 ||
      SSL_CTX_use_PrivateKey(context, pair.key) != 1) {
    return false;
  }
  // Never read: once written it stays readable, which is how every poll in every thread sees the
  // stop.
  stop_fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (stop_fd_ < 0) return false;
  // 0 lets OpenListener take any free port and store the one actually bound; a later reopen after
  // RefuseConnects(false) binds that same port.
  port_ = port;
  if (!OpenListener()) return false;
  acceptor_ = std::thread([this] { AcceptLoop(); });
  return true;
}

bool GameServer::OpenListener() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) return false;
  const int yes = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port_);
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0) {
    ::close(listener_);
    listener_ = -1;
    return false;
  }
  socklen_t length = sizeof address;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  return true;
}

void GameServer::Stop() {
  // stop_fd_ is -1 before Start, after a Start that failed early, and after an earlier Stop, so
  // repeat calls and the destructor only free a leftover context.
  if (stop_fd_ < 0) {
    if (context_ != nullptr) SSL_CTX_free(static_cast<SSL_CTX*>(context_));
    context_ = nullptr;
    return;
  }
  // The flag ends loops that check it; the eventfd write wakes any thread blocked in poll.
  stopping_.store(true, std::memory_order_release);
  const uint64_t one = 1;
  (void)!::write(stop_fd_, &one, sizeof one);
  // The acceptor is the only code that adds to workers_, so joining it first makes the swapped-out
  // list complete.
  if (acceptor_.joinable()) acceptor_.join();
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    workers.swap(workers_);
  }
  for (std::thread& worker : workers) worker.join();
  // Wake descriptors are closed only after every worker has joined, since workers poll them.
  for (const auto& [number, wake_fd] : wake_fds_) ::close(wake_fd);
  wake_fds_.clear();
  if (listener_ >= 0) ::close(listener_);
  listener_ = -1;
  ::close(stop_fd_);
  stop_fd_ = -1;
  SSL_CTX_free(static_cast<SSL_CTX*>(context_));
  context_ = nullptr;
}

void GameServer::SetScript(int connection, Script script) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The worker reads its script once at its start, so a script set after the connection was
  // accepted does not reach it.
  scripts_[connection] = std::move(script);
}

void GameServer::SetDefaultScript(Script script) {
  std::lock_guard<std::mutex> lock(mutex_);
  default_script_ = std::move(script);
}

Script GameServer::ScriptFor(int connection) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = scripts_.find(connection);
  // Returns a copy, so the worker plays its script without holding the lock.
  return found != scripts_.end() ? found->second : default_script_;
}

void GameServer::RefuseConnects(bool refuse) {
  std::unique_lock<std::mutex> lock(mutex_);
  want_refuse_ = refuse;
  // Blocks until AcceptLoop has closed or reopened the listener, within about one poll slice. A
  // failed reopen leaves refusing_ unchanged, and the acceptor retries it each slice.
  changed_.wait(lock, [&] { return refusing_ == refuse || stopping_.load(); });
}

void GameServer::Send(int connection, uint16_t type, std::vector<uint8_t> payload) {
  std::lock_guard<std::mutex> lock(mutex_);
  // outgoing_ creates a queue on first use, so frames can be queued for a number not yet accepted;
  // they go out once that connection's thread reaches its send point.
  outgoing_[connection].push_back(GoodFrame(type, payload));
  WakeLocked(connection);
}

void GameServer::WakeLocked(int connection) {
  const auto found = wake_fds_.find(connection);
  // No wake descriptor (not yet accepted, or its eventfd failed): the frame waits for the thread's
  // next poll slice.
  if (found == wake_fds_.end()) return;
  const uint64_t one = 1;
  (void)!::write(found->second, &one, sizeof one);
}

void GameServer::SendAll(int connection, uint16_t type, const std::vector<std::vector<uint8_t>>& payloads) {
  // Frames are built before the lock is taken, so the lock covers only the pushes, and one wake
  // covers the whole batch.
  std::vector<std::vector<uint8_t>> frames;
  frames.reserve(payloads.size());
  for (const std::vector<uint8_t>& payload : payloads) frames.push_back(GoodFrame(type, payload));
  std::lock_guard<std::mutex> lock(mutex_);
  auto& queue = outgoing_[connection];
  for (std::vector<uint8_t>& frame : frames) queue.push_back(std::move(frame));
  WakeLocked(connection);
}

bool GameServer::TakeOutgoing(int connection, std::vector<uint8_t>* frame) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto& queue = outgoing_[connection];
  if (queue.empty()) return false;
  *frame = std::move(queue.front());
  queue.pop_front();
  return true;
}

void GameServer::Record(ServerEvent event) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(std::move(event));
  }
  // Notified after unlocking, so woken waiters can take the lock at once.
  changed_.notify_all();
}

std::vector<ServerEvent> GameServer::Events() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return events_;
}

std::vector<ServerEvent> GameServer::Packets(int connection) const {
  std::vector<ServerEvent> packets;
  // Works on a copy of the log, so its events may be moved out.
  for (ServerEvent& event : Events()) {
    if (event.kind == ServerEvent::kPacket && event.connection == connection) {
      packets.push_back(std::move(event));
    }
  }
  return packets;
}

bool GameServer::WaitFor(const std::function<bool(const std::vector<ServerEvent>&)>& done,
                         uint32_t timeout_ms) const {
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate runs with mutex_ held, so done must not call a method that locks it, such as
  // Events, or the wait deadlocks.
  return changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                           [&] { return done(events_); });
}

std::string GameServer::Describe() const {
  std::ostringstream text;
  for (const ServerEvent& event : Events()) {
    text << "#" << event.connection << " " << ServerEventKindName(event.kind);
    if (event.kind == ServerEvent::kPacket || event.kind == ServerEvent::kExpectMismatch) {
      text << " type " << event.type << " (" << event.payload.size() << " bytes)";
    }
    if (!event.note.empty()) text << " " << event.note;
    text << "\n";
  }
  return text.str();
}

void GameServer::AcceptLoop() {
  while (!stopping_.load(std::memory_order_acquire)) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Only this thread opens or closes the listener, between polls, so the listener is not
      // closed while it is polled here.
      if (want_refuse_ != refusing_) {
        if (want_refuse_) {
          ::close(listener_);
          listener_ = -1;
          refusing_ = true;
        } else if (OpenListener()) {
          refusing_ = false;
        }
        changed_.notify_all();
      }
    }
    if (listener_ < 0) {
      // With no listener, sleeps one slice on the stop descriptor, then rechecks the refuse and
      // stop flags.
      WaitReady(stop_fd_, POLLIN, stop_fd_, kPollSliceMs);
      continue;
    }
    if (!WaitReady(listener_, POLLIN, stop_fd_, kPollSliceMs)) continue;
    // A failed accept is skipped and the loop tries again.
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    auto connection = std::make_shared<Connection>();
    connection->fd = fd;
    // A failed eventfd leaves wake_fd at -1; the worker then polls the socket alone and sends
    // queued frames only once per slice.
    connection->wake_fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Numbers follow accept order, 0, 1, 2, ..., matching the keys given to SetScript.
      connection->number = accepted_++;
      if (connection->wake_fd >= 0) wake_fds_[connection->number] = connection->wake_fd;
      events_.push_back(ServerEvent(ServerEvent::kAccepted, connection->number));
      // Started under the lock, so Stop's swap of workers_ cannot miss this thread; the lambda
      // holds its own shared_ptr to the connection.
      workers_.emplace_back([this, connection] { Serve(connection); });
    }
    changed_.notify_all();
  }
}

namespace {

// Writes all bytes through the session, waiting for room; false when the link failed.
bool WriteAll(SSL* ssl, int fd, int stop_fd, const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return true;
  const auto deadline = Clock::now() + std::chrono::milliseconds(kWriteLimitMs);
  for (;;) {
    // Without partial writes, a positive result means the whole buffer went out; after WANT_READ
    // or WANT_WRITE the same buffer must be passed again, which the loop does.
    const int result = SSL_write(ssl, bytes.data(), static_cast<int>(bytes.size()));
    if (result > 0) return true;
    const int error = SSL_get_error(ssl, result);
    // A write can need input during a TLS key exchange, hence WANT_READ waits for POLLIN.
    if (error != SSL_ERROR_WANT_WRITE && error != SSL_ERROR_WANT_READ) return false;
    if (!WaitReady(fd, error == SSL_ERROR_WANT_WRITE ? POLLOUT : POLLIN, stop_fd,
                   LeftMs(deadline))) {
      return false;
    }
  }
}

std::string LastTlsError() {
  // Takes the oldest error in this thread's queue and clears the rest, so an old failure does not
  // show up in a later report.
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return "no TLS error";
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

}  // namespace

void GameServer::Serve(std::shared_ptr<Connection> connection) {
  Connection& link = *connection;
  const int number = link.number;
  // Copied once, so a later SetScript does not change this connection's script.
  const Script script = ScriptFor(number);
  size_t step = 0;

  // kRefuse and kSilent act this way only as the first step; later in a script they end the
  // connection like kDrop.
  if (!script.empty() && script[0].kind == ScriptStep::kRefuse) {
    Record(ServerEvent(ServerEvent::kRefused, number));
    // Returning destroys the Connection, which closes the socket before any TLS byte.
    return;
  }
  if (!script.empty() && script[0].kind == ScriptStep::kSilent) {
    // Hold the TCP connection without a word until the peer gives up or the server stops.
    char byte;
    // No timeout: only peer data, peer close or a stop ends this wait, and any bytes received are
    // discarded one at a time.
    while (WaitReady(link.fd, POLLIN, stop_fd_, -1)) {
      if (::recv(link.fd, &byte, 1, 0) <= 0) break;
    }
    Record(ServerEvent(ServerEvent::kPeerClosed, number));
    return;
  }

  ::fcntl(link.fd, F_SETFL, ::fcntl(link.fd, F_GETFL, 0) | O_NONBLOCK);
  // The socket is non-blocking from here, so the handshake, reads and writes all wait in poll
  // beside the stop descriptor.
  link.ssl = SSL_new(static_cast<SSL_CTX*>(context_));
  SSL_set_fd(link.ssl, link.fd);
  const auto handshake_deadline = Clock::now() + std::chrono::milliseconds(kHandshakeLimitMs);
  for (;;) {
    const int result = SSL_accept(link.ssl);
    if (result == 1) break;
    const int error = SSL_get_error(link.ssl, result);
    // A hard TLS error, a stop and a passed 10 s deadline all count as a failed handshake.
    if ((error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) ||
        !WaitReady(link.fd, error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, stop_fd_,
                   LeftMs(handshake_deadline))) {
      ServerEvent event(ServerEvent::kHandshakeFailed, number);
      event.note = LastTlsError();
      Record(std::move(event));
      return;
    }
  }

  // Declared after the handshake, so OnClosed fires on every exit from here on, returns and the
  // lost path alike, but not for refused, silent or failed-handshake connections.
  struct ClosedNotice {
    GameServer* server;
    int number;
    ~ClosedNotice() {
      if (server->responder_ != nullptr) server->responder_->OnClosed(*server, number);
    }
  } closed_notice{this, number};

  auto write = [&](const std::vector<uint8_t>& bytes) {
    return WriteAll(link.ssl, link.fd, stop_fd_, bytes);
  };
  // waiting and wait_until carry a kWait step across loop rounds: the deadline is set on the first
  // visit, and the step blocks, with reading going on, until it passes.
  bool waiting = false;
  Clock::time_point wait_until{};
  uint8_t chunk[16384];

  while (!stopping_.load(std::memory_order_acquire)) {
    // Called once per round: about every 20 ms, or sooner when input or a wake arrives.
    if (responder_ != nullptr) responder_->OnTick(*this, number);
    // Play the script as far as it can go without new input.
    bool blocked = false;
    // Steps run until one needs input or time (kExpect with nothing received, kWait not yet
    // elapsed) or the script ends.
    while (!blocked && step < script.size()) {
      const ScriptStep& now = script[step];
      switch (now.kind) {
        case ScriptStep::kSend:
          if (!write(GoodFrame(now.type, now.bytes))) goto lost;
          ++step;
          break;
        case ScriptStep::kSendRaw:
          if (!write(now.bytes)) goto lost;
          ++step;
          break;
        case ScriptStep::kSendRepeated:
        case ScriptStep::kSendRawRepeated: {
          const std::vector<uint8_t> frame =
              now.kind == ScriptStep::kSendRepeated ? GoodFrame(now.type, now.bytes) : now.bytes;
          for (uint32_t i = 0; i < now.count; ++i) {
            // Stop is rechecked before each copy, so a large count does not hold Stop up; a stop
            // leaves through the lost path.
            if (stopping_.load(std::memory_order_acquire) || !write(frame)) goto lost;
          }
          ++step;
          break;
        }
        case ScriptStep::kExpect: {
          if (link.unexpected.empty()) {
            blocked = true;
            break;
          }
          ServerEvent seen = std::move(link.unexpected.front());
          link.unexpected.pop_front();
          // Only the oldest unexamined packet is compared. On a mismatch it is logged as
          // kExpectMismatch and the step still advances; e.g. Expect(5) seeing type 7 logs
          // "expected type 5".
          if (seen.type != now.type || (now.exact && seen.payload != now.bytes)) {
            seen.kind = ServerEvent::kExpectMismatch;
            seen.note = "expected type " + std::to_string(now.type);
            Record(std::move(seen));
          }
          ++step;
          break;
        }
        case ScriptStep::kWait:
          if (!waiting) {
            waiting = true;
            wait_until = Clock::now() + std::chrono::milliseconds(now.ms);
          }
          if (Clock::now() < wait_until) {
            blocked = true;
          } else {
            waiting = false;
            ++step;
          }
          break;
        case ScriptStep::kStall:
          // Sleeps without reading; only a stop cuts it short, and the step then advances anyway.
          WaitReady(stop_fd_, POLLIN, stop_fd_, static_cast<int>(now.ms));
          ++step;
          break;
        case ScriptStep::kClose:
          // Sends the close notice without waiting for the peer's; returning then frees the
          // session and closes the socket.
          SSL_shutdown(link.ssl);
          Record(ServerEvent(ServerEvent::kDropped, number));
          return;
        case ScriptStep::kDrop:
        case ScriptStep::kRefuse:
        case ScriptStep::kSilent: Record(ServerEvent(ServerEvent::kDropped, number)); return;
      }
    }
    std::vector<uint8_t> frame;
    // Frames queued by Send or SendAll go out here, after the script has gone as far as it can.
    while (TakeOutgoing(number, &frame)) {
      if (!write(frame)) goto lost;
    }

    // Read what has come.
    int slice = kPollSliceMs;
    // During a kWait the poll ends at the wait deadline; e.g. 7 ms left gives a 7 ms slice instead
    // of 20.
    if (waiting) slice = std::min(slice, LeftMs(wait_until));
    // SSL_pending counts bytes already decrypted inside the session, which a poll on the socket
    // cannot see.
    if (SSL_pending(link.ssl) == 0 &&
        (link.wake_fd >= 0 ? !WaitInputOrWake(link.fd, link.wake_fd, stop_fd_, slice)
                           : !WaitReady(link.fd, POLLIN, stop_fd_, slice))) {
      continue;
    }
    // What arrived before the peer went away is still logged, then the loss.
    bool peer_gone = false;
    // Reads until the session would block. A close or error sets peer_gone, but the bytes read
    // before it are still framed below.
    for (;;) {
      const int count = SSL_read(link.ssl, chunk, sizeof chunk);
      if (count <= 0) {
        const int error = SSL_get_error(link.ssl, count);
        peer_gone = error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE;
        break;
      }
      link.received.insert(link.received.end(), chunk, chunk + count);
    }
    // Split and check frames the way the client does.
    size_t at = 0;
    // Needs the 4-byte big-endian length, which counts the whole frame, header included.
    while (link.received.size() - at >= 4) {
      const uint8_t* frame = link.received.data() + at;
      const uint32_t length = LoadBE32(frame);
      // Checked before waiting for the frame's bytes, so an impossible length ends the connection
      // at once.
      if (length > kMaxFrameSize || length < kFrameHeaderSize) {
        ServerEvent event(ServerEvent::kBadFrame, number);
        event.note = "length " + std::to_string(length);
        Record(std::move(event));
        return;
      }
      // An incomplete frame stays in received for the next round.
      if (length > link.received.size() - at) break;
      uint16_t type;
      const uint8_t* payload;
      uint32_t payload_length;
      // Returning here skips the erase; the connection ends with the bad bytes still buffered.
      if (VerifyFrame(frame, length, &type, &payload, &payload_length) != FRAME_OK) {
        ServerEvent event(ServerEvent::kBadFrame, number);
        event.note = "checksum";
        Record(std::move(event));
        return;
      }
      ServerEvent event(ServerEvent::kPacket, number, type,
                        std::vector<uint8_t>(payload, payload + payload_length));
      at += length;
      // Pings are logged but never taken by a kExpect step, answered or not.
      const bool ping = type == kServerPing || type == kGameServerPing;
      if (ping) {
        const std::vector<uint8_t> echo = event.payload;
        Record(std::move(event));
        // Only a 4-byte ping payload is echoed; pings of other sizes are only logged.
        if (payload_length == 4 && answer_pings_.load(std::memory_order_acquire) &&
            !write(GoodFrame(kServerPingReply, echo))) {
          goto lost;
        }
      } else {
        const uint16_t arrived_type = event.type;
        const std::vector<uint8_t> arrived = event.payload;
        // A copy goes to the kExpect queue and the original to the log; type and payload are saved
        // first because the event is moved out.
        link.unexpected.push_back(event);
        Record(std::move(event));
        // OnPacket runs after the log already holds the packet, so a test waiting on the log may
        // see it before the responder has answered.
        if (responder_ != nullptr) responder_->OnPacket(*this, number, arrived_type, arrived);
      }
    }
    // Consumed frames leave the front in one erase; a partial frame stays.
    link.received.erase(link.received.begin(), link.received.begin() + static_cast<long>(at));
    // Checked after framing, so packets that arrived with the close are logged before kPeerClosed.
    if (peer_gone) goto lost;
  }
  // A stop leaves here without a kPeerClosed event.
  return;

lost:
  // Reached on a failed write, a stop during a repeated send, a read-side close or error, and a
  // failed ping reply.
  Record(ServerEvent(ServerEvent::kPeerClosed, number));
}
