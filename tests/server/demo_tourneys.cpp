// The demo room's tournaments: a fixed plan of ten tournaments, two or more in each of the lobby's
// four lists (announced, regular, running, completed), each list row opening its own tournament:
// the window shows the row's name, game, buy-in, start time, state and entries. A registering
// tournament's players top up now and then; the large one (120 players, answered in pages) now
// and then drops a player without saying so, so that the client finds its copy short and asks
// for a whole new one. A running one moves chips at its tables and now and then a player is out;
// a completed one has every place given. Registration offers three ways to pay (the real-money
// one from the player's wallet); a join adds the signed-in player.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "cclient/net/packet_types.h"
#include "tests/server/demo_room.h"
#include "tests/server/lobby_list_builder.h"

namespace {

constexpr uint16_t kDetailsRequest = 1097;
constexpr uint16_t kStatusRequest = 1098;
constexpr uint16_t kDetails = 1099;
constexpr uint16_t kCostRequest = 1063;
constexpr uint16_t kCostResult = 1064;
constexpr uint16_t kJoinRequest = 1065;
constexpr uint16_t kJoinResult = 1053;
constexpr uint16_t kUnjoinRequest = 1054;
constexpr uint16_t kUnjoinResult = 1055;
constexpr uint32_t kFirstPage = 50;
constexpr uint32_t kLaterPage = 100;
constexpr uint32_t kTicksPerSecond = 50;  // the room ticks about every 20 ms

// Tournament states, as the details carry them.
constexpr uint8_t kAnnounced = 1;
constexpr uint8_t kRegistering = 2;
constexpr uint8_t kFull = 4;
constexpr uint8_t kRunning = 5;
constexpr uint8_t kCompleted = 6;
// The server the tournaments are played on: the one server of the room's server map.
constexpr uint8_t kTourneyServerId = 1;

struct TourneyPlan {
  uint32_t id;
  const char* name;
  const char* game;       // "Hold'em" or "Pan": the list's type and the window's game
  uint32_t buy_in_cents;  // to the prize pool
  uint32_t fee_cents;
  const char* day;        // "Mon": the list's start
  const char* date;       // "Monday": the window's start date
  const char* time;       // "19:30"
  uint8_t state;
  uint32_t maximum;
  uint32_t players;        // registered at the start
  uint32_t seconds;        // to the start; in a running tournament since the start
};

const TourneyPlan kPlans[] = {
    {9101, "Saturday Freeroll", "Hold'em", 0, 0, "Sat", "Saturday", "18:00", kAnnounced, 500, 0, 4 * 86400},
    {9102, "Pan Masters", "Pan", 2500, 200, "Sun", "Sunday", "20:00", kAnnounced, 60, 0, 5 * 86400},
    {9201, "Hold'em Classic", "Hold'em", 2000, 200, "Mon", "Monday", "19:30", kRegistering, 960, 120, 5400},
    {9202, "Hold'em Turbo", "Hold'em", 500, 50, "Mon", "Monday", "21:00", kRegistering, 60, 12, 10800},
    {9203, "Pan Night", "Pan", 1000, 100, "Mon", "Monday", "22:15", kRegistering, 60, 12, 15300},
    {9204, "Sit and Go 10", "Hold'em", 1000, 100, "Mon", "Monday", "18:45", kFull, 10, 10, 300},
    {9301, "Monday Turbo", "Hold'em", 1000, 100, "Mon", "Monday", "18:00", kRunning, 200, 54, 2400},
    {9302, "Pan Afternoon", "Pan", 500, 50, "Mon", "Monday", "15:00", kRunning, 60, 18, 9000},
    {9401, "Sunday Major", "Hold'em", 5000, 500, "Sun", "Sunday", "17:00", kCompleted, 300, 40, 0},
    {9402, "Pan Sunday Special", "Pan", 1000, 100, "Sun", "Sunday", "14:00", kCompleted, 60, 12, 0},
};

// The list each state is shown on: 100 announced, 101 regular, 102 running, 103 completed.
uint32_t ListOf(uint8_t state) {
  switch (state) {
    case kAnnounced: return 100;
    case kRunning: return 102;
    case kCompleted: return 103;
    default: return 101;
  }
}

// The lobby shows the status in a column 43 pixels wide, centred and cut at its edges: short
// words that fit it.
const char* StateWord(uint8_t state) {
  switch (state) {
    case kAnnounced: return "Soon";
    case kRegistering: return "Open";
    case kFull: return "Full";
    case kRunning: return "Running";
    default: return "Ended";
  }
}

const TourneyPlan* PlanOf(uint32_t id) {
  for (const TourneyPlan& plan : kPlans) {
    if (plan.id == id) return &plan;
  }
  return nullptr;
}

// Money as the lists and the window show it: "$20", "$0.50".
std::string Dollars(uint32_t cents) {
  char text[32];
  if (cents % 100 == 0) {
    std::snprintf(text, sizeof text, "$%u", cents / 100);
  } else {
    std::snprintf(text, sizeof text, "$%u.%02u", cents / 100, cents % 100);
  }
  return text;
}

// The list's buy-in ("$20+2", "$5+0.50") and the window's ("$20 + $2"); a freeroll's is "Free".
std::string ListBuyIn(const TourneyPlan& plan) {
  if (plan.buy_in_cents + plan.fee_cents == 0) return "Free";
  return Dollars(plan.buy_in_cents) + "+" + Dollars(plan.fee_cents).substr(1);
}
std::string WindowBuyIn(const TourneyPlan& plan) {
  if (plan.buy_in_cents + plan.fee_cents == 0) return "Free";
  return Dollars(plan.buy_in_cents) + " + " + Dollars(plan.fee_cents);
}

struct DemoPlayer {
  uint32_t id;
  std::string name;
  int32_t table_id;
  int32_t finish;
  int32_t chips;
};

struct DemoTourney {
  const TourneyPlan* plan = nullptr;
  uint32_t id = 0;
  std::vector<DemoPlayer> players;
  uint32_t next_id = 1;
  uint32_t eliminated = 0;
  uint32_t ticks = 0;
  std::vector<int> watching;
  std::map<int, uint32_t> joined;  // connection -> player id of the player it registered
};

struct TourneyDemo {
  std::map<uint32_t, DemoTourney> tourneys;
  uint32_t list_requests = 0;  // lists go zlib-packed on even requests and gzip-packed on odd ones
};

class Bytes {
 public:
  Bytes& U8(uint8_t v) { b.push_back(v); return *this; }
  Bytes& U32(uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
    return *this;
  }
  Bytes& Text(const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
    return *this;
  }
  Bytes& Player(const DemoPlayer& p) {
    return U32(p.id).Text(p.name).Text("").U32(static_cast<uint32_t>(p.table_id)).U32(static_cast<uint32_t>(p.finish))
        .U32(static_cast<uint32_t>(p.chips)).Text("$");
  }
  std::vector<uint8_t> b;
};

uint32_t ReadU32(const std::vector<uint8_t>& p, size_t at) {
  if (p.size() < at + 4) return 0;
  return (uint32_t{p[at]} << 24) | (uint32_t{p[at + 1]} << 16) | (uint32_t{p[at + 2]} << 8) | p[at + 3];
}

constexpr uint32_t kStartingChips = 150000;
constexpr int32_t kFirstTable = 101;
constexpr uint32_t kPlayersPerTable = 9;

bool Seated(const DemoTourney& t) { return t.plan->state == kRunning; }

uint32_t TableCount(const TourneyPlan& plan) { return (plan.players + kPlayersPerTable - 1) / kPlayersPerTable; }

// The tournament of `id`, made from its plan on first use; nullptr for an id no list holds.
DemoTourney* Tourney(DemoRoom& room, uint32_t id) {
  const TourneyPlan* plan = PlanOf(id);
  if (plan == nullptr) return nullptr;
  DemoTourney& t = room.Part<TourneyDemo>().tourneys[id];
  if (t.plan != nullptr) return &t;
  t.plan = plan;
  t.id = id;
  const uint32_t tables = TableCount(*plan);
  for (uint32_t i = 0; i < plan->players; ++i) {
    DemoPlayer p{t.next_id++, "player" + std::to_string(i + 1), -1, 0, static_cast<int32_t>(kStartingChips + i * 250)};
    if (plan->state == kRunning) p.table_id = kFirstTable + static_cast<int32_t>(i % tables);
    if (plan->state == kCompleted) {
      // Every place given: the winner holds every chip.
      p.finish = static_cast<int32_t>(i + 1);
      p.chips = i == 0 ? static_cast<int32_t>(kStartingChips * plan->players) : 0;
    }
    t.players.push_back(p);
  }
  if (plan->state == kCompleted) t.eliminated = plan->players > 0 ? plan->players - 1 : 0;
  return &t;
}

uint32_t Remaining(uint32_t total_seconds, uint32_t ticks) {
  const uint32_t gone = ticks / kTicksPerSecond;
  return gone < total_seconds ? total_seconds - gone : 1;
}

void AddGeneral(Bytes& out, const DemoTourney& t) {
  const TourneyPlan& plan = *t.plan;
  const bool pan = std::string(plan.game) == "Pan";
  const bool running = plan.state == kRunning;
  const bool before_start = plan.state == kAnnounced || plan.state == kRegistering || plan.state == kFull;
  uint32_t fields = (1u << 0) | (1u << 1) | (1u << 4) | (1u << 5) | (1u << 6) | (1u << 8) | (1u << 9) | (1u << 10) |
                    (1u << 17) | (1u << 18) | (1u << 19) | (1u << 20) | (1u << 23) | (1u << 24);
  if (before_start || running) fields |= 1u << 2;
  if (plan.state == kCompleted) fields |= 1u << 3;
  if (plan.state == kAnnounced || plan.state == kRegistering) fields |= 1u << 7;
  if (running) fields |= (1u << 12) | (1u << 13) | (1u << 14) | (1u << 15) | (1u << 16);
  out.U32(fields);
  out.Text(plan.name);
  out.Text(pan ? "Pan" : "No Limit Hold'em");
  if (before_start) out.U32(Remaining(plan.seconds, t.ticks));
  if (running) out.U32(plan.seconds + t.ticks / kTicksPerSecond);
  if (plan.state == kCompleted) out.Text("Finished");
  out.Text(plan.game).Text(plan.date).Text(plan.time);
  // Announced: registration opens an hour before the start; registering: it closes at the start.
  if (plan.state == kAnnounced) out.U32(Remaining(plan.seconds > 3600 ? plan.seconds - 3600 : 1, t.ticks));
  if (plan.state == kRegistering) out.U32(Remaining(plan.seconds, t.ticks));
  out.Text(WindowBuyIn(plan)).Text(running ? "$10" : "N/A").Text("N/A");
  if (running) out.Text("Level 4").U32(Remaining(600, t.ticks)).Text("100/200").Text("150/300").U32(Remaining(1500, t.ticks));
  out.U8(plan.state).U32(plan.maximum).U32(plan.maximum < 10 ? plan.maximum : 10).U32(t.eliminated);
  if (pan) {
    out.U8('T').U8('P').U8('A').U8(0);
  } else {
    out.U8('T').U8('H').U8('E').U8(0);
  }
  out.U32(kStartingChips);
}

void AddTables(Bytes& out, const DemoTourney& t) {
  const uint32_t tables = Seated(t) ? TableCount(*t.plan) : 0;
  out.U32(tables);
  for (uint32_t table = 0; table < tables; ++table) {
    out.U32(static_cast<uint32_t>(kFirstTable) + table).Text("Table " + std::to_string(table + 1));
  }
}

void AddPrizes(Bytes& out, const DemoTourney& t) {
  const TourneyPlan& plan = *t.plan;
  const uint32_t pool = plan.buy_in_cents * static_cast<uint32_t>(t.players.size());
  out.U8(0x3F | 0x40).Text("$1,000").Text(Dollars(pool > 100000 ? pool : 100000)).Text("10");
  out.Text("$400").Text("$250").Text("$150");
}

uint8_t Registration(const DemoTourney& t, int connection) {
  const bool open = t.plan->state == kRegistering;
  return static_cast<uint8_t>((open ? 0x01 : 0) | (t.joined.count(connection) != 0 ? 0x04 : 0));
}

std::vector<uint8_t> Page(const DemoTourney& t, int connection, uint32_t after_id, bool complete) {
  Bytes out;
  out.U32(t.id).U32(static_cast<uint32_t>(t.players.size()));
  uint8_t parts = 0x02 | 0x20;
  if (complete) parts |= 0x01 | 0x04 | 0x08 | 0x40 | (Seated(t) ? 0x80 : 0);
  out.U8(parts);
  if (complete) AddGeneral(out, t);
  std::vector<const DemoPlayer*> page;
  const uint32_t limit = complete ? kFirstPage : kLaterPage;
  for (const DemoPlayer& p : t.players) {
    if (p.id > after_id && page.size() < limit) page.push_back(&p);
  }
  const bool last = page.empty() || page.back() == &t.players.back();
  out.U8(static_cast<uint8_t>(0x02 | (complete ? 0 : 0x08) | (last ? 0x10 : 0))).U32(static_cast<uint32_t>(page.size()));
  for (const DemoPlayer* p : page) out.Player(*p);
  if (complete) {
    AddTables(out, t);
    AddPrizes(out, t);
  }
  out.U8(Registration(t, connection));
  return out.b;
}

void SendPrizeTable(const DemoPacket& packet, const DemoTourney& t) {
  Bytes out;
  out.U32(t.id).U32(static_cast<uint32_t>(t.players.size())).U8(0x10);
  const char* rows[] = {"1st  $400", "2nd  $250", "3rd  $150", "4th  $100", "5th  $80",
                        "6th  $70",  "7th  $50",  "8th  $40",  "9th  $30",  "10th $30"};
  out.U32(10);
  for (const char* row : rows) out.Text(row);
  packet.Reply(kDetails, out.b);
}

void Watch(DemoTourney& t, int connection) {
  for (int c : t.watching) {
    if (c == connection) return;
  }
  t.watching.push_back(connection);
}

// A tournament no list holds is gone: registered count 0, a complete copy with no part.
void SendGone(const DemoPacket& packet, uint32_t id) {
  Bytes out;
  out.U32(id).U32(0).U8(0x40);
  packet.Reply(kDetails, out.b);
}

void OnDetailsRequest(const DemoPacket& packet) {
  if (packet.payload.size() < 10) return;
  DemoTourney* found = Tourney(packet.room, ReadU32(packet.payload, 0));
  if (found == nullptr) {
    SendGone(packet, ReadU32(packet.payload, 0));
    return;
  }
  DemoTourney& t = *found;
  const uint8_t parts = packet.payload[4];
  if (parts & 0x01) {
    packet.Reply(kDetails, Page(t, packet.connection, 0, true));
    Watch(t, packet.connection);
  } else if (parts & 0x02) {
    packet.Reply(kDetails, Page(t, packet.connection, ReadU32(packet.payload, 5), false));
  } else if ((parts & 0x0C) == 0) {
    // Only the registration flags (the user signed in).
    Bytes out;
    out.U32(t.id).U32(static_cast<uint32_t>(t.players.size())).U8(0x20).U8(Registration(t, packet.connection));
    packet.Reply(kDetails, out.b);
  }
  if (parts & 0x04) SendPrizeTable(packet, t);
}

void OnStatusRequest(const DemoPacket& packet) {
  if (packet.payload.size() < 5 || packet.payload[4] != 0) return;
  DemoTourney* t = Tourney(packet.room, ReadU32(packet.payload, 0));
  if (t == nullptr) return;
  for (size_t i = 0; i < t->watching.size(); ++i) {
    if (t->watching[i] == packet.connection) {
      t->watching.erase(t->watching.begin() + static_cast<long>(i));
      break;
    }
  }
}

// One step of a registering tournament: about every 3 s a player tops up. Returns the change to
// send (empty when nothing changed).
std::vector<uint8_t> StepRegistering(DemoTourney& t) {
  if (t.ticks % 150 != 0) return {};
  const size_t i = (t.ticks / 150) % t.players.size();
  t.players[i].chips += 5000;
  Bytes out;
  out.U32(t.id).U32(static_cast<uint32_t>(t.players.size())).U8(0x02).U8(0x04).U32(1)
      .U32(t.players[i].id).U8(0x10).U32(static_cast<uint32_t>(t.players[i].chips));
  if (t.plan->state == kRegistering && t.ticks % 3000 == 0 && t.players.size() > 60 && t.joined.empty()) {
    t.players.pop_back();  // the next update's count no longer matches the client's copy
  }
  return out.b;
}

// One step of a running tournament: about every 2 s a pot moves between two players still in,
// and about every 30 s the one who loses is out.
std::vector<uint8_t> StepRunning(DemoTourney& t) {
  if (t.ticks % 100 != 0) return {};
  std::vector<size_t> in;
  for (size_t i = 0; i < t.players.size(); ++i) {
    if (t.players[i].finish == 0) in.push_back(i);
  }
  if (in.size() < 3) return {};
  const size_t winner = in[(t.ticks / 100) % in.size()];
  const size_t loser = in[(t.ticks / 100 + 1) % in.size()];
  const bool out_now = t.ticks % 1500 == 0;
  const int32_t pot = out_now || t.players[loser].chips < 4000 ? t.players[loser].chips : 4000;
  t.players[winner].chips += pot;
  t.players[loser].chips -= pot;
  Bytes out;
  out.U32(t.id).U32(static_cast<uint32_t>(t.players.size())).U8(out_now ? 0x03 : 0x02);
  if (out_now) {
    t.players[loser].finish = static_cast<int32_t>(in.size());
    t.players[loser].table_id = -1;
    ++t.eliminated;
    out.U32(1u << 20).U32(t.eliminated);
  }
  out.U8(0x04).U32(2);
  out.U32(t.players[winner].id).U8(0x10).U32(static_cast<uint32_t>(t.players[winner].chips));
  if (out_now) {
    out.U32(t.players[loser].id).U8(0x04 | 0x08 | 0x10).U32(0xFFFFFFFFu)
        .U32(static_cast<uint32_t>(t.players[loser].finish)).U32(0);
  } else {
    out.U32(t.players[loser].id).U8(0x10).U32(static_cast<uint32_t>(t.players[loser].chips));
  }
  return out.b;
}

// A tournament steps once per room tick, on its first watcher's connection; every watcher hears
// about the change.
void Step(DemoRoom& room, int connection) {
  for (auto& [id, t] : room.Part<TourneyDemo>().tourneys) {
    if (t.watching.empty() || t.watching.front() != connection) continue;
    ++t.ticks;
    std::vector<uint8_t> change;
    if (t.plan->state == kRunning) {
      change = StepRunning(t);
    } else if (t.plan->state == kRegistering || t.plan->state == kFull) {
      change = StepRegistering(t);
    }
    if (change.empty()) continue;
    for (int c : t.watching) room.SendTo(c, kDetails, change);
  }
}

void OnCostRequest(const DemoPacket& packet) {
  const DemoTourney* t = Tourney(packet.room, ReadU32(packet.payload, 0));
  if (t == nullptr) return;
  const uint32_t cost = t->plan->buy_in_cents + t->plan->fee_cents;
  const DemoWallet& wallet = DemoWalletOf(packet.room, packet.connection);
  // The points as the lobby's balances show them: whole points and hundredths.
  char points[48];
  std::snprintf(points, sizeof points, "You have %u.%02u points", wallet.pop_hundredths / 100,
                wallet.pop_hundredths % 100);
  Bytes out;
  out.U32(t->id).U8(3);
  out.U8(0).U8(3).U8(wallet.real_cents >= cost ? 1 : 0).Text(WindowBuyIn(*t->plan) + " from your real money")
      .Text("You have " + Dollars(wallet.real_cents));
  out.U8(1).U8(1).U8(1).Text("One tournament ticket").Text("You have 2 tickets");
  // Points never pay here (the join refuses them), so the option is offered disabled.
  out.U8(2).U8(10).U8(0).Text("500 player points").Text(points);
  packet.Reply(kCostResult, out.b);
}

void Announce(const DemoPacket& packet, DemoTourney& t, const Bytes& change) {
  for (int c : t.watching) {
    std::vector<uint8_t> bytes = change.b;
    bytes.push_back(Registration(t, c));
    packet.room.SendTo(c, kDetails, bytes);
  }
}

void OnJoinRequest(const DemoPacket& packet) {
  if (packet.payload.size() < 5) return;
  DemoTourney* found = Tourney(packet.room, ReadU32(packet.payload, 0));
  if (found == nullptr) return;
  DemoTourney& t = *found;
  Bytes result;
  result.U32(t.id);
  if (t.joined.count(packet.connection) != 0) {
    result.U8(2);
    packet.Reply(kJoinResult, result.b);
    return;
  }
  const uint32_t cost = t.plan->buy_in_cents + t.plan->fee_cents;
  uint32_t& wallet = DemoWalletOf(packet.room, packet.connection).real_cents;
  const uint8_t option = packet.payload[4];
  if (option == 2 || (option == 0 && wallet < cost)) {  // not enough points, or money
    result.U8(1);
    packet.Reply(kJoinResult, result.b);
    return;
  }
  if (t.plan->state != kRegistering) {
    result.U8(3);
    packet.Reply(kJoinResult, result.b);
    return;
  }
  if (option == 0) wallet -= cost;
  t.players.push_back({t.next_id++, DemoPlayerName(packet.room, packet.connection), -1, 0,
                       static_cast<int32_t>(kStartingChips)});
  t.joined[packet.connection] = t.players.back().id;
  result.U8(0);
  packet.Reply(kJoinResult, result.b);
  Bytes change;
  change.U32(t.id).U32(static_cast<uint32_t>(t.players.size())).U8(0x02 | 0x20).U8(0x02).U32(1).Player(t.players.back());
  Announce(packet, t, change);
}

// Unregistering gives a real-money entry back.
void OnUnjoinRequest(const DemoPacket& packet) {
  DemoTourney* found = Tourney(packet.room, ReadU32(packet.payload, 0));
  if (found == nullptr) return;
  DemoTourney& t = *found;
  Bytes result;
  result.U32(t.id);
  const auto joined = t.joined.find(packet.connection);
  if (joined == t.joined.end()) {
    result.U8(1);
    packet.Reply(kUnjoinResult, result.b);
    return;
  }
  const uint32_t id = joined->second;
  t.joined.erase(joined);
  for (size_t i = 0; i < t.players.size(); ++i) {
    if (t.players[i].id == id) t.players.erase(t.players.begin() + static_cast<long>(i));
  }
  DemoWalletOf(packet.room, packet.connection).real_cents += t.plan->buy_in_cents + t.plan->fee_cents;
  result.U8(0);
  packet.Reply(kUnjoinResult, result.b);
  Bytes change;
  change.U32(t.id).U32(static_cast<uint32_t>(t.players.size())).U8(0x02 | 0x20).U8(0x01).U32(1).U32(id);
  Announce(packet, t, change);
}

// A list's rows: server, tourney id, entries, name, game, buy-in, start, state and the tourney's
// number (the lobby's "ID").
std::vector<std::vector<lobby_list::Cell>> ListRows(DemoRoom& room, uint32_t selector) {
  using lobby_list::Text;
  std::vector<std::vector<lobby_list::Cell>> rows;
  for (const TourneyPlan& plan : kPlans) {
    if (ListOf(plan.state) != selector) continue;
    const DemoTourney* t = Tourney(room, plan.id);
    rows.push_back({lobby_list::U8(kTourneyServerId), lobby_list::U32(plan.id), Text(std::to_string(t->players.size())),
                    Text(plan.name), Text(plan.game), Text(ListBuyIn(plan)),
                    Text(std::string(plan.time) + " " + plan.day), Text(StateWord(plan.state)),
                    Text(std::to_string(plan.id))});
  }
  return rows;
}

void OnListRequest(const DemoPacket& packet) {
  if (packet.payload.size() < 4) return;
  const uint32_t selector = ReadU32(packet.payload, 0);
  uint32_t& requests = packet.room.Part<TourneyDemo>().list_requests;
  const bool gzip = (requests++ % 2) != 0;
  packet.Reply(PACKETTYPE_TOURNEYLIST,
               lobby_list::Pack(lobby_list::Body(lobby_list::Selector(selector), ListRows(packet.room, selector)), gzip));
}

}  // namespace

void AddDemoTourneys(DemoRoom& room) {
  room.On(PACKETTYPE_TOURNEYLISTREQUEST, OnListRequest);
  room.On(kDetailsRequest, OnDetailsRequest);
  room.On(kStatusRequest, OnStatusRequest);
  room.On(kCostRequest, OnCostRequest);
  room.On(kJoinRequest, OnJoinRequest);
  room.On(kUnjoinRequest, OnUnjoinRequest);
  room.Every(Step);
  room.WhenClosed([](DemoRoom& r, int connection) {
    for (auto& [id, t] : r.Part<TourneyDemo>().tourneys) {
      for (size_t i = 0; i < t.watching.size(); ++i) {
        if (t.watching[i] == connection) {
          t.watching.erase(t.watching.begin() + static_cast<long>(i));
          break;
        }
      }
      t.joined.erase(connection);
    }
  });
}
