/*
 * Listens on a lobby port and a game port on loopback and answers the packets that arrive from
 * scripted answers, installed families or its own code. A Connection turns bytes into packets and
 * passes them to Impl::Handle, which logs the packet, picks who answers and writes the answer with
 * its pushes as one buffer. A client gets a ticket in the lobby, spends it in the game login and
 * then loads its data in steps; the connection's userId, set by login or reconnection, opens the
 * account's requests. Sockets, timers and write queues belong to the single io thread, so calls
 * from other threads post to it. The handler maps, the connection lists and the log of received
 * packets are shared under Impl::lock.
 */
#include "server/StandInServer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <random>
#include <thread>
#include <utility>

#include "CGPacketSerializer.h"
#include "CLPacketSerializer.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowLobby.h"
#include "PellowRecords.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "network/frame/AsioInclude.h"
#include "network/frame/FrameCodec.h"
#include "server/Families.h"
#include "server/RanchMiniGameFamily.h"

namespace VantrelPuzzle::StandIn {

// The option wins, then the environment variable, then a folder relative to the working directory.
// A variable that is set but empty counts as unset.
std::string ServerOptions::AssetsRoot() const {
  if (!assetsPath.empty()) return assetsPath;
  if (const char* env = std::getenv("VANTREL_ASSETS"); env && *env) return env;
  return "assets";
}

using asio::ip::tcp;
using Network::FrameCutter;
using Network::FrameJoiner;
namespace CG = PellowShare::Packet::CGPacket;
namespace CL = PellowShare::Packet::CLPacket;
using PellowBase::ContentsErrorCode;

namespace {
// Built on first use and shared from then on. PushToGame encodes on its caller's thread, so this
// object may be in use on two threads at once and is handed out as const.
const PellowShare::Packet::CGPacketSerializer& GameModel() {
  static PellowShare::Packet::CGPacketSerializer s;
  return s;
}
const PellowShare::Packet::CLPacketSerializer& LobbyModel() {
  static PellowShare::Packet::CLPacketSerializer s;
  return s;
}
// Thrown inside an answer's transaction to undo it.
struct RefusedAnswer {};
// A null pointer or a packet without an error code is not a refusal, since the cast gives null for
// both.
bool IsRefusal(const PellowBase::PacketBase* p) {
  const auto* e = dynamic_cast<const PellowBase::ErrorCodePackeBase*>(p);
  return e && e->ErrorCode != ContentsErrorCode::SUCCESS;
}
// One failing packet makes the whole answer a refusal, even when successful notifies stand beside
// it.
bool IsRefusal(const std::vector<StandInServer::PacketPtr>& answer) {
  return std::any_of(answer.begin(), answer.end(), [](const auto& p) { return IsRefusal(p.get()); });
}
// Past one whole frame (8 KiB), so the answer arrives in fragments.
constexpr size_t kPaddingBytes = 12 * 1024;
int64_t NowSeconds() { return Engine::DateTime::UtcNow().ToUnixSeconds(); }
// The game requests the server answers itself, outside the families.
constexpr int kOwnAnswers[] = {
    static_cast<int>(CG::CGLoginReqPacket::kId),
    static_cast<int>(CG::CGReconnectPacket::kId),
    static_cast<int>(CG::CGHeartBeatReqPacket::kId),
    static_cast<int>(CG::CGUpdateServerTimeReqPacket::kId),
    static_cast<int>(CG::CGGameDataAfterLoginReqPacket::kId),
    static_cast<int>(CG::CGSendEquipmentListReqPacket::kId),
    static_cast<int>(CG::CGSendMountListReqPacket::kId),
    static_cast<int>(CG::CGLoginItemListReqPacket::kId),
    static_cast<int>(CG::CGStageDataReqPacket::kId),
    static_cast<int>(CG::CGShopMainMerchandiseInfoReqPacket::kId),
};
// What a game connection may ask before its login: the login and the
// reconnection, and the two that read no account (a session's clock and
// heartbeat run from its connect).
bool AnsweredBeforeLogin(int requestId) {
  return requestId == static_cast<int>(CG::CGLoginReqPacket::kId) ||
         requestId == static_cast<int>(CG::CGReconnectPacket::kId) ||
         requestId == static_cast<int>(CG::CGHeartBeatReqPacket::kId) ||
         requestId == static_cast<int>(CG::CGUpdateServerTimeReqPacket::kId);
}
}  // namespace

// The two ports have separate serializers, so the flag must match the port the bytes will go out
// on.
std::vector<std::byte> StandInServer::Encode(const PellowBase::PacketBase& packet, bool lobby) {
  std::vector<std::byte> body;
  if (lobby)
    LobbyModel().Serialize(body, packet);
  else
    GameModel().Serialize(body, packet);
  return FrameCutter::CutToBytes(packet.PacketId, body);
}

std::vector<std::byte> StandInServer::EncodePadded(const PellowBase::PacketBase& packet, bool lobby, size_t padding) {
  std::vector<std::byte> body;
  if (lobby)
    LobbyModel().Serialize(body, packet);
  else
    GameModel().Serialize(body, packet);
  // After the packet's own fields: a field read before them would make the
  // reader take the packet for a bare base.
  auto varint = [&body](uint64_t v) {
    // Seven bits at a time, the low ones first, with the high bit set while more follow. The
    // length 12288 is 96 * 128, so it becomes 0x80 0x60.
    for (; v >= 0x80; v >>= 7) body.push_back(static_cast<std::byte>((v & 0x7F) | 0x80));
    body.push_back(static_cast<std::byte>(v));
  };
  constexpr uint64_t kPaddingField = 100000;  // no envelope member has it
  // The field number shifted by three, with wire type 2 for a length-delimited value: 100000 gives
  // 800002, written as 0x82 0xEA 0x30. A reader that does not know the field takes the length and
  // skips that many bytes.
  varint(kPaddingField << 3 | 2);
  varint(padding);
  body.insert(body.end(), padding, std::byte{0});
  return FrameCutter::CutToBytes(packet.PacketId, body);
}

struct Connection;

// What the connections and the public methods share. Members from the lock on that other threads
// read or fill are guarded by it; the acceptors and timers are used on the io thread once Start
// has launched it.
struct StandInServer::Impl {
  StandInServer* owner = nullptr;
  asio::io_context io;
  // Keeps io.run() from returning while nothing is pending. Stop releases it so that the thread
  // can end.
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> guard;
  std::unique_ptr<tcp::acceptor> lobbyAcceptor;
  std::unique_ptr<tcp::acceptor> gameAcceptor;
  std::thread thread;
  // Drawn from in BuiltIn, which runs on the io thread, so it needs no lock.
  std::mt19937_64 rng{std::random_device{}()};

  // Not recursive, and Connection::Close takes it. Code that closes connections therefore copies
  // the list under the lock, lets go of it and closes afterwards.
  mutable std::mutex lock;
  mutable std::condition_variable changed;
  // Scripted answers, looked up before the built-in ones. An id has at most one, and setting it
  // again replaces the former.
  std::map<int, Answer> answers;
  std::map<int, BuiltInAnswer> builtIns;
  std::map<int, std::vector<AfterBuiltIn>> afterBuiltIns;
  std::vector<AfterBuiltIn> afterEveryBuiltIn;
  std::map<int, std::vector<StepNotifies>> stepNotifies;
  // Makers of extra packets sent after the answer to a request, in the order they were added.
  std::map<int, std::vector<std::function<PacketPtr()>>> pushAfter;
  std::map<int, bool> closeAfter;
  // The once-only faults of the options, taken under the lock.
  bool refused = false;
  bool dropped = false;
  // True for the first caller with a given flag and false from then on. Callers test the request
  // id first and reach this through &&, so another request does not use the fault up.
  bool TakeFault(bool& taken) {
    std::lock_guard l(lock);
    return !std::exchange(taken, true);
  }
  // Oldest first; Handle drops from the front once the log passes its configured size.
  std::deque<ReceivedPacket> received;
  std::vector<std::shared_ptr<Connection>> games;
  std::vector<std::shared_ptr<Connection>> lobbies;
  // Numbers run across both ports, so a lobby and a game connection do not share one.
  int nextConnection = 1;
  int gamesAccepted = 0;
  // io thread only: unjoined fragment bytes of every connection.
  size_t heldFragmentBytes = 0;
  // Null after Stop, which is how a sweep handler that was already queued learns not to arm the
  // timer again.
  std::unique_ptr<asio::steady_timer> sweep;
  std::unique_ptr<asio::steady_timer> lobbyRetry;
  std::unique_ptr<asio::steady_timer> gameRetry;
  // io thread only: the new accounts the lobby may still make now, and when that was counted.
  double accountAllowance = -1.0;
  std::chrono::steady_clock::time_point allowanceAt;
  bool TakeAccountAllowance();

  const ServerOptions& Options() const { return owner->_options; }
  // The answer (the last packet with an error code) refused with the options' code.
  void Refuse(std::vector<PacketPtr>& answer) const {
    for (auto it = answer.rbegin(); it != answer.rend(); ++it)
      if (auto* e = dynamic_cast<PellowBase::ErrorCodePackeBase*>(it->get())) {
        Engine::Log::Infof("standin: answering request {} with {}, as asked", Options().refuseRequestId.value_or(0),
                           static_cast<int>(Options().refuseCode));
        // With a code other than SUCCESS this turns the answer into a refusal, and the check that
        // follows in BuiltIn then undoes the rows already written.
        e->ErrorCode = Options().refuseCode;
        return;
      }
    Engine::Log::Warningf("standin: the answer to {} carries no error code to refuse with",
                          Options().refuseRequestId.value_or(0));
  }
  void AcceptLobby() { AcceptOn(true); }
  void AcceptGame() { AcceptOn(false); }
  void AcceptOn(bool lobbyPort);
  void Sweep();
  void Handle(Connection& c, PacketPtr packet, size_t bodyBytes);
  std::vector<PacketPtr> BuiltIn(Connection& c, const PellowBase::PacketBase& request);
  // The account's game connections but `answering` close: a session knows its
  // account is live without asking the store.
  void CloseSessionsOf(int64_t userId, const Connection& answering);
  // Wakes WaitFor early. A missed wake costs little, as WaitFor looks again every few
  // milliseconds.
  void Notify() { changed.notify_all(); }
};

// One accepted socket with its read buffer, write queue and login. Pending reads and writes hold a
// shared pointer to it, so it outlives its removal from the server's list until their handlers
// have run. Its methods belong on the io thread.
struct Connection : std::enable_shared_from_this<Connection> {
  Connection(StandInServer::Impl& s, tcp::socket sock, bool isLobby, int id)
      : server(s), socket(std::move(sock)), lobby(isLobby), number(id) {}
  StandInServer::Impl& server;
  tcp::socket socket;
  bool lobby;
  int number;
  std::vector<std::byte> buffer = std::vector<std::byte>(16384);
  // Bytes from head up to tail are received but not yet consumed. Both return to 0 when nothing is
  // left.
  size_t head = 0, tail = 0;
  FrameJoiner joiner;
  std::deque<std::vector<std::byte>> writes;
  // Set while writes are still queued; from then on Handle ignores further packets of this
  // connection.
  bool closeWhenWritten = false;
  bool closed = false;
  // Zero until a login or reconnection succeeds, and again once the account is deleted. Handle
  // tests it before any built-in answer that needs an account.
  int64_t userId = 0;
  // The account was deleted on this connection: it closes once the answer is written.
  bool closeWhenAnswered = false;
  int lobbyEntries = 0;
  int accountsMade = 0;
  // Limits (io thread): the last bytes from the peer, and since when a frame is unfinished.
  std::chrono::steady_clock::time_point lastRead = std::chrono::steady_clock::now();
  // Set when something unfinished first stays behind and kept until nothing does. A peer that
  // sends single bytes renews lastRead but not this, so the frame timeout still reaches it.
  std::optional<std::chrono::steady_clock::time_point> partialSince;
  size_t heldFragments = 0;

  const char* Kind() const { return lobby ? "lobby" : "game"; }

  // After each read: what the connection now holds unfinished.
  bool TrackHeld() {
    const auto now = std::chrono::steady_clock::now();
    lastRead = now;
    const size_t held = joiner.PendingFragmentBytes();
    // Swaps the connection's former share for the new one: with 500 bytes in total, of which 200
    // were its own, a drop to 50 leaves 350.
    server.heldFragmentBytes = server.heldFragmentBytes - heldFragments + held;
    heldFragments = held;
    if (head == tail && held == 0)
      partialSince.reset();
    else if (!partialSince)
      partialSince = now;
    // The limit covers both ports together. The connection whose read found the total above it is
    // the one closed, even if another holds more.
    if (server.heldFragmentBytes > server.Options().maxFragmentBytes) {
      Engine::Log::Warningf(
          "standin: fragments held across connections reached {} bytes, above {}; closing {} connection {}",
          server.heldFragmentBytes, server.Options().maxFragmentBytes, Kind(), number);
      return false;
    }
    return true;
  }

  // Keeps a single read pending: the handler asks for the next one after it has consumed what
  // arrived. The captured self keeps the connection alive meanwhile.
  void Read() {
    auto self = shared_from_this();
    // Makes room when the free end is used up. With head at 16000 and tail at 16383, the 383 open
    // bytes move to the front and the next read appends at 383. The ranges can overlap, hence
    // memmove. If head is 0 and the buffer is full, the read has no room, completes with 0 bytes
    // and closes the connection.
    if (tail == buffer.size() - 1 && head > 0) {
      std::memmove(buffer.data(), buffer.data() + head, tail - head);
      tail -= head;
      head = 0;
    }
    socket.async_read_some(
        asio::buffer(buffer.data() + tail, buffer.size() - 1 - tail), [this, self](std::error_code ec, size_t n) {
          if (ec || n == 0) {
            Close();
            return;
          }
          tail += n;
          auto r =
              joiner.Consume(std::span<const std::byte>(buffer.data() + head, tail - head),
                             [&](int id, std::span<const std::byte> body) {
                               StandInServer::PacketPtr p;
                               // A body that cannot be decoded costs that packet alone. Its frame
                               // has already been cut, so the next one still starts at the right
                               // place.
                               try {
                                 p = lobby ? LobbyModel().Deserialize(body) : GameModel().Deserialize(body);
                               } catch (...) {
                               }
                               if (!p) {
                                 Engine::Log::Warningf("standin: undecodable packet {} of {} bytes", id, body.size());
                                 return;
                               }
                               server.Handle(*this, std::move(p), body.size());
                             });
          // An incomplete frame stays between head and tail and is offered to the joiner again
          // with the bytes of the next read.
          head += r.consumed;
          // After a framing error there is no telling where the next frame begins, so the stream
          // cannot be resumed.
          if (r.error) {
            Engine::Log::Warningf("standin: {}; closing", r.reason);
            Close();
            return;
          }
          if (head == tail) head = tail = 0;
          if (!TrackHeld()) {
            Close();
            return;
          }
          // Handling a packet may have closed the socket, as a scripted close does. Without a new
          // read the last reference held by the handler goes away.
          if (socket.is_open()) Read();
        });
  }

  // Queues the bytes and starts the chain if it was idle. A size of 1 means nothing was in flight;
  // otherwise the completion handler picks the buffer up. Two async_write calls at once on a
  // socket could mix their bytes.
  void Write(std::vector<std::byte> bytes) {
    writes.push_back(std::move(bytes));
    if (writes.size() == 1) WriteNext();
  }
  void WriteNext() {
    auto self = shared_from_this();
    // The buffer written is the queue's own front, so it stays there until completion. Adding to
    // the back of a deque does not move it.
    asio::async_write(socket, asio::buffer(writes.front()), [this, self](std::error_code ec, size_t) {
      writes.pop_front();
      if (ec) return;
      if (!writes.empty())
        WriteNext();
      else if (closeWhenWritten)
        Close();
    });
  }
  // With nothing queued it closes at once. Otherwise the handler of the last write does it, so the
  // peer gets the final answer before the end of the stream.
  void CloseAfterWrites() {
    if (writes.empty())
      Close();
    else
      closeWhenWritten = true;
  }
  // Can be reached from a read, the sweep, a test call or Stop, and a second call does nothing.
  // Must not be called with the server's lock held, and the caller needs its own shared pointer,
  // because the list's reference is dropped here.
  void Close() {
    if (closed) return;
    closed = true;
    server.heldFragmentBytes -= heldFragments;
    heldFragments = 0;
    std::error_code ec;
    // The peer may already be gone; the error is taken in ec and ignored so that shutdown and
    // close do not throw.
    socket.shutdown(tcp::socket::shutdown_both, ec);
    socket.close(ec);
    std::lock_guard l(server.lock);
    std::erase_if(lobby ? server.lobbies : server.games, [this](auto& c) { return c.get() == this; });
    server.Notify();
  }
};

StandInServer::StandInServer(ServerOptions options)
    : _impl(std::make_unique<Impl>()), _store(std::make_unique<PlayerStore>(options.dbPath)), _options(options) {
  _impl->owner = this;
  // Install order matters where families overlap: a later built-in answer for the same id replaces
  // the earlier one, while reactions and step notifies add up and run in the order they were
  // added.
  InstallItemFamily(*this);
  InstallHeroFamily(*this);
  InstallInventoryFamily(*this, _options.captureSeed);
  InstallCharacterFamily(*this);
  InstallCollectionFamily(*this);
  InstallStageShopFamily(*this);
  InstallRanchSearchFamily(*this);
  InstallRanchBuildingFamily(*this);
  InstallRanchAssignFamily(*this);
  InstallBootFamily(*this);
  InstallShopFamily(*this);
  InstallSearchRevivalFamily(*this);
  InstallAccountFamily(*this);
  InstallSearchCaptureFamily(*this, _options.captureSeed);
  InstallSearchAreaFamily(*this, _options.captureSeed);
  InstallTicketChargeFamily(*this);
  InstallTotalWarFamily(*this);
  InstallStageAreaRewardFamily(*this);
  InstallCaptureRewardFamily(*this);
  InstallLobbyEventsFamily(*this, _options);
  InstallAdminCommandFamily(*this);
  InstallMailFamily(*this);
  InstallRanchMiniGameFamily(*this, _options.captureSeed);
  InstallSeasonPassFamily(*this);
}

// Joins the io thread before the members go, since its handlers use them.
StandInServer::~StandInServer() { Stop(); }

void StandInServer::Start() {
  auto& io = _impl->io;
  const auto loopback = asio::ip::make_address("127.0.0.1");
  // Opening throws if the port cannot be bound. With port 0 the system picks a free one, which is
  // why the real numbers are read back below before anyone is told them.
  _impl->lobbyAcceptor = std::make_unique<tcp::acceptor>(io, tcp::endpoint(loopback, _options.lobbyPort), true);
  _impl->gameAcceptor = std::make_unique<tcp::acceptor>(io, tcp::endpoint(loopback, _options.gamePort), true);
  _lobbyPort = _impl->lobbyAcceptor->local_endpoint().port();
  _gamePort = _impl->gameAcceptor->local_endpoint().port();
  // The timers have to exist before the accept loops and the sweep start, which use them without
  // creating them.
  _impl->lobbyRetry = std::make_unique<asio::steady_timer>(io);
  _impl->gameRetry = std::make_unique<asio::steady_timer>(io);
  _impl->sweep = std::make_unique<asio::steady_timer>(io);
  // Clears out tickets an earlier run left in the store past their lifetime.
  if (const size_t gone = _store->ExpireTickets(NowSeconds(), _options.ticketSeconds))
    Engine::Log::Infof("standin: {} unused lobby tickets expired", gone);
  _impl->AcceptLobby();
  _impl->AcceptGame();
  _impl->Sweep();
  _impl->guard.emplace(asio::make_work_guard(io));
  // Started last: until here no handler runs, so the setup above needs no lock.
  _impl->thread = std::thread([this] { _impl->io.run(); });
}

// Does nothing if the server was not started or is already stopped, so the destructor may call it
// again. It joins the io thread and must therefore be called from another one.
void StandInServer::Stop() {
  if (!_impl->thread.joinable()) return;
  asio::post(_impl->io, [this] {
    std::error_code ec;
    if (_impl->lobbyAcceptor) _impl->lobbyAcceptor->close(ec);
    if (_impl->gameAcceptor) _impl->gameAcceptor->close(ec);
    _impl->lobbyRetry->cancel();
    _impl->gameRetry->cancel();
    _impl->sweep->cancel();
    // Cancelling does not reach a handler that is already queued with success; the null pointer
    // makes that one return without using the timer.
    _impl->sweep.reset();
    std::vector<std::shared_ptr<Connection>> all;
    {
      std::lock_guard l(_impl->lock);
      all = _impl->games;
      all.insert(all.end(), _impl->lobbies.begin(), _impl->lobbies.end());
    }
    for (auto& c : all) c->Close();
  });
  // Released after the closing work was posted. run() then returns once that work and the handlers
  // of the cancelled operations are done.
  _impl->guard.reset();
  _impl->thread.join();
}

// One turn of a port's accept loop; each completed accept starts the next, also after a connection
// was turned away.
void StandInServer::Impl::AcceptOn(bool lobbyPort) {
  tcp::acceptor* acceptor = (lobbyPort ? lobbyAcceptor : gameAcceptor).get();
  if (!acceptor || !acceptor->is_open()) return;
  // The raw pointer identifies the acceptor this turn belongs to. The handler compares it with the
  // current one before using it, since SetGameListening may have destroyed the old acceptor by
  // then.
  acceptor->async_accept([this, lobbyPort, acceptor](std::error_code ec, tcp::socket s) {
    // Closed (or replaced) by Stop or SetGameListening: this loop ends.
    if (acceptor != (lobbyPort ? lobbyAcceptor : gameAcceptor).get() || !acceptor->is_open()) return;
    const char* kind = lobbyPort ? "lobby" : "game";
    if (ec) {
      // Out of descriptors, a peer gone before accept: the port must go on accepting.
      Engine::Log::Warningf("standin: {} accept failed: {}; accepting again in 100 ms", kind, ec.message());
      // If Stop cancels the wait, the handler gets an error and does not accept. If it had already
      // fired, AcceptOn finds the acceptor closed and returns.
      auto& retry = lobbyPort ? lobbyRetry : gameRetry;
      retry->expires_after(std::chrono::milliseconds(100));
      retry->async_wait([this, lobbyPort](std::error_code e) {
        if (!e) AcceptOn(lobbyPort);
      });
      return;
    }
    std::shared_ptr<Connection> c;
    {
      std::lock_guard l(lock);
      auto& list = lobbyPort ? lobbies : games;
      // The new connection is closed and the existing ones stay. It gets no number and does not
      // count in gamesAccepted.
      if (static_cast<int>(list.size()) >= Options().maxConnectionsPerPort) {
        Engine::Log::Warningf("standin: {} port holds {} connections, its limit; closing the new one", kind,
                              list.size());
        std::error_code ignored;
        s.close(ignored);
      } else {
        // An answer and the notifies after it must not wait for the peer's
        // delayed acknowledgement (Nagle's hold would keep them ~40 ms).
        std::error_code ignored;
        s.set_option(tcp::no_delay(true), ignored);
        c = std::make_shared<Connection>(*this, std::move(s), lobbyPort, nextConnection++);
        list.push_back(c);
        if (!lobbyPort) ++gamesAccepted;
        Notify();
      }
    }
    // Null here means the connection was turned away, and the port accepts on regardless.
    if (c) c->Read();
    AcceptOn(lobbyPort);
  });
}

void StandInServer::Impl::Sweep() {
  if (!sweep) return;
  const int64_t shortest = std::min(Options().frameTimeoutMs, Options().idleTimeoutMs);
  // Looks four times within the shorter timeout, but at least every second and at most every 5 ms.
  // Timeouts of 200 and 60000 ms give a pass every 50 ms; 10000 and 60000 would give 2500, cut to
  // 1000.
  sweep->expires_after(std::chrono::milliseconds(std::clamp<int64_t>(shortest / 4, 5, 1000)));
  sweep->async_wait([this](std::error_code ec) {
    if (ec || !sweep) return;
    // A copy, because Close takes the lock and erases from the lists while this loop runs.
    std::vector<std::shared_ptr<Connection>> all;
    {
      std::lock_guard l(lock);
      all = games;
      all.insert(all.end(), lobbies.begin(), lobbies.end());
    }
    const auto now = std::chrono::steady_clock::now();
    auto ms = [now](std::chrono::steady_clock::time_point t) {
      return std::chrono::duration_cast<std::chrono::milliseconds>(now - t).count();
    };
    for (auto& c : all) {
      // An unfinished frame is judged by its own clock first; the silence check covers the
      // connections that do not fail it.
      if (c->partialSince && ms(*c->partialSince) >= Options().frameTimeoutMs) {
        Engine::Log::Warningf("standin: {} connection {} left a frame unfinished for {} ms; closing", c->Kind(),
                              c->number, ms(*c->partialSince));
        c->Close();
      } else if (ms(c->lastRead) >= Options().idleTimeoutMs) {
        Engine::Log::Warningf("standin: {} connection {} silent for {} ms; closing", c->Kind(), c->number,
                              ms(c->lastRead));
        c->Close();
      }
    }
    // Armed again after the pass, so two passes do not overlap.
    Sweep();
  });
}

void StandInServer::Impl::CloseSessionsOf(int64_t userId, const Connection& answering) {
  std::vector<std::shared_ptr<Connection>> others;
  {
    std::lock_guard l(lock);
    // Collects under the lock and closes after it, as closing may take the same lock.
    for (auto& g : games)
      if (g.get() != &answering && g->userId == userId) others.push_back(g);
  }
  for (auto& g : others) {
    Engine::Log::Infof("standin: account {} deleted; closing its game connection {}", userId, g->number);
    g->userId = 0;
    g->CloseAfterWrites();
  }
}

// A bucket of allowances that refills with time. With a burst of 20 and 5 per second, 20 accounts
// can be made at once, and after that one every 200 ms.
bool StandInServer::Impl::TakeAccountAllowance() {
  const double perSecond = std::max(0, Options().accountsPerSecond);
  const double burst = std::max(0, Options().accountsBurst);
  const auto now = std::chrono::steady_clock::now();
  // The negative start value marks a bucket not used yet, which begins full. The long time since
  // the unset clock adds nothing beyond that, as the refill is capped at the burst.
  if (accountAllowance < 0.0) accountAllowance = burst;
  accountAllowance =
      std::min(burst, accountAllowance + perSecond * std::chrono::duration<double>(now - allowanceAt).count());
  allowanceAt = now;
  // A refusal takes nothing: 0.6 stays in the bucket and goes on growing towards 1. With a burst
  // of 0 it cannot reach 1, so no new account is made.
  if (accountAllowance < 1.0) return false;
  accountAllowance -= 1.0;
  return true;
}

// The path of one decoded packet: log it, copy its handlers, check the login, get the answer,
// write it with the pushes, then close if asked. The handlers are copied under the lock and run
// without it, so they may call the server's locking methods.
void StandInServer::Impl::Handle(Connection& c, PacketPtr packet, size_t bodyBytes) {
  // Frames read together with the one that closed the connection go unanswered.
  if (c.closed || c.closeWhenWritten) return;
  const int id = packet->PacketId;
  Answer scripted;
  std::vector<std::function<PacketPtr()>> pushes;
  bool close = false;
  bool handled = false;
  {
    std::lock_guard l(lock);
    // A size of 0 switches the log off and also saves making the text dump.
    if (const size_t keep = owner->_options.receivedLogSize; keep > 0) {
      ReceivedPacket r;
      r.lobby = c.lobby;
      r.connection = c.number;
      r.packetId = id;
      // The footprint exists just on traceable packets; for others the entry keeps its default.
      if (auto* t = dynamic_cast<PellowBase::TraceablePacketBase*>(packet.get())) r.footPrint = t->FootPrint;
      r.bodyBytes = bodyBytes;
      r.dump = PellowBase::ToString(*packet);
      received.push_back(std::move(r));
      while (received.size() > keep) received.pop_front();
    }
    if (auto it = answers.find(id); it != answers.end()) scripted = it->second;
    if (auto it = pushAfter.find(id); it != pushAfter.end()) pushes = it->second;
    if (auto it = closeAfter.find(id); it != closeAfter.end()) close = it->second;
    // An id that neither a family nor the server knows passes the login check below and simply
    // gets an empty answer from BuiltIn.
    handled = builtIns.count(id) > 0 ||
              std::find(std::begin(kOwnAnswers), std::end(kOwnAnswers), id) != std::end(kOwnAnswers);
  }
  // No built-in answer runs for a game connection without a login but the
  // login's own: every family's rows belong to the logged-in account. A
  // scripted answer is the test's own and touches no row.
  if (!c.lobby && c.userId == 0 && handled && !scripted && !AnsweredBeforeLogin(id)) {
    Engine::Log::Warningf("standin: game connection {} asked {} before login; refused unanswered", c.number, id);
    Notify();
    return;
  }
  std::vector<PacketPtr> out;
  try {
    // If this throws, nothing was assigned to out: the peer gets no answer to the request, but the
    // pushes still go out and the connection stays open.
    out = scripted ? scripted(*packet) : BuiltIn(c, *packet);
  } catch (const std::exception& e) {
    Engine::Log::Errorf("standin: answer to {} threw: {}", id, e.what());
  }
  // An answer and what follows it go out in one write, so the peer reads
  // them together: a client stepping frames fast sees no answer without its
  // notifies.
  std::vector<std::byte> bytes;
  auto append = [&](const PellowBase::PacketBase& p) {
    std::vector<std::byte> one = Encode(p, c.lobby);
    bytes.insert(bytes.end(), one.begin(), one.end());
  };
  // The answer comes last, after the notifies it brings.
  const bool pad = !c.lobby && Options().padAnswerRequestId == id && !out.empty() && out.back();
  // Null entries are skipped, and so is the final packet when it is to be padded, since it is
  // encoded separately below.
  for (auto& p : out)
    if (p && !(pad && &p == &out.back())) append(*p);
  if (pad) {
    std::vector<std::byte> one = EncodePadded(*out.back(), false, kPaddingBytes);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  // The makers run now, after the answer was built, so they can tell of what it changed. A null
  // result sends nothing.
  for (auto& make : pushes)
    if (auto p = make()) append(*p);
  if (!bytes.empty()) c.Write(std::move(bytes));
  // The order of the conditions matters: TakeFault comes last, so the one drop is spent on the
  // request it was meant for.
  if (!c.lobby && Options().dropAfterRequestId == id && TakeFault(dropped)) {
    Engine::Log::Infof("standin: game connection {} dropped after request {}, as asked", c.number, id);
    close = true;
  }
  // Closing waits for the write queued above, so the answer still reaches the peer.
  if (close || c.closeWhenAnswered) c.CloseAfterWrites();
  Notify();
}

// Answers from a family if one is registered for the id, and otherwise from the server's own
// branches below. The packets come back in the order they are to be sent; an empty list means no
// answer.
std::vector<StandInServer::PacketPtr> StandInServer::Impl::BuiltIn(Connection& c,
                                                                   const PellowBase::PacketBase& request) {
  std::vector<PacketPtr> out;
  PlayerStore& store = owner->Store();
  const int64_t now = NowSeconds();
  if (!c.lobby) {
    BuiltInAnswer family;
    {
      std::lock_guard l(lock);
      // Copied so the family runs without the lock, which the server methods it may call would
      // take again.
      if (auto it = builtIns.find(request.PacketId); it != builtIns.end()) family = it->second;
    }
    if (family) {
      GameContext context{*owner, store, c.userId, owner->_options};
      std::vector<AfterBuiltIn> reactions;
      {
        std::lock_guard l(lock);
        // Reactions to this request run first, then those registered for every built-in answer.
        if (auto it = afterBuiltIns.find(request.PacketId); it != afterBuiltIns.end()) reactions = it->second;
        reactions.insert(reactions.end(), afterEveryBuiltIn.begin(), afterEveryBuiltIn.end());
      }
      // Every row an answer and its reactions write stands or falls together: a
      // kill mid-answer leaves none of them, and a refusal undoes them.
      std::vector<PacketPtr> answer;
      try {
        // Family, reactions and the forced refusal all come before the check, so an error code set
        // by any of them throws and rolls the batch back. RefusedAnswer does not derive from
        // std::exception and has to be caught here, as Handle would not catch it.
        store.Batch([&] {
          answer = family(context, request);
          for (auto& react : reactions) react(context, request, answer);
          if (Options().refuseRequestId == request.PacketId && TakeFault(refused)) Refuse(answer);
          if (IsRefusal(answer)) throw RefusedAnswer{};
        });
      } catch (const RefusedAnswer&) {
        // Run after the rollback and outside the batch, so what they write survives the refusal.
        for (auto& keep : context.keepOnRefusal) keep();
        // Only the refusal itself goes out: a notify would tell of a change that was undone.
        std::erase_if(answer, [](const PacketPtr& p) { return !IsRefusal(p.get()); });
      }
      // Applies once the deletion has gone through. The other sessions are found by c.userId, so
      // it is cleared after that call; this connection closes when Handle has written the answer.
      if (dynamic_cast<const CG::CGDeleteUserReqPacket*>(&request) && c.userId != 0 && !IsRefusal(answer)) {
        CloseSessionsOf(c.userId, c);
        c.userId = 0;
        c.closeWhenAnswered = true;
      }
      return answer;
    }
  }
  if (c.lobby) {
    if (auto* req = dynamic_cast<const CL::CLEnterLobbyReqPacket*>(&request)) {
      auto ans = std::make_unique<CL::LCEnterLobbyAnsPacket>();
      // Entries run on the one io thread: a flood from one peer must not
      // hold the answers of the others, so each is bounded and cheap.
      const int32_t platform = static_cast<int32_t>(req->LoginPlatformType);
      const std::string key = req->Key.value_or("");
      // Looked up before anything is created, because the limits on new accounts do not apply to a
      // returning one.
      const bool known = store.FindByKey(platform, key).has_value();
      // Each entry counts, whether it succeeds or not: with a limit of 10 the eleventh is refused,
      // even for a known account. The second limit concerns entries that would create an account.
      const bool tooMany = ++c.lobbyEntries > Options().lobbyEntriesPerConnection ||
                           (!known && c.accountsMade >= Options().accountsPerConnection);
      if (tooMany) {
        Engine::Log::Warningf(
            "standin: lobby connection {} asked {} entries ({} accounts made), above its {} ({}); refused and closed",
            c.number, c.lobbyEntries, c.accountsMade, Options().lobbyEntriesPerConnection,
            Options().accountsPerConnection);
        ans->ErrorCode = ContentsErrorCode::SERVER_FULL;
        // Written here rather than returned, because CloseAfterWrites has to find the answer in
        // the queue; on an empty queue it would close at once.
        c.Write(Encode(*ans, true));
        c.CloseAfterWrites();
        return out;
      }
      // The && keeps known accounts from using up the allowance. Unlike the refusal above, this
      // one leaves the connection open, so the client can ask again later.
      if (!known && !TakeAccountAllowance()) {
        Engine::Log::Warningf("standin: new accounts above {} per second; lobby entry of connection {} refused",
                              Options().accountsPerSecond, c.number);
        ans->ErrorCode = ContentsErrorCode::SERVER_FULL;
        out.push_back(std::move(ans));
        return out;
      }
      // Two 64-bit numbers as 16 hex digits each make 32 characters, which fit in 40 with the
      // terminating zero.
      char uuid[40];
      std::snprintf(uuid, sizeof uuid, "%016llx%016llx", static_cast<unsigned long long>(rng()),
                    static_cast<unsigned long long>(rng()));
      // One commit for the account and its ticket.
      if (!known) ++c.accountsMade;
      store.Batch([&] {
        auto account = store.FindOrCreate(platform, key, now);
        // Runs in the same batch as the creation, so an account cannot be stored without what its
        // creation hook writes.
        if (account.Created) OnAccountCreated(store, account.UserId, owner->_options);
        store.IssueTicket(uuid, account.UserId, now);
      });
      ans->ErrorCode = ContentsErrorCode::SUCCESS;
      ans->GameServerIp = "MTI3LjAuMC4x";  // "127.0.0.1"
      // The port actually bound, which differs from the option when that was 0.
      ans->GameServerPort = owner->GamePort();
      ans->Uuid = uuid;
      out.push_back(std::move(ans));
    }
    return out;
  }
  if (auto* req = dynamic_cast<const CG::CGLoginReqPacket*>(&request)) {
    auto ans = std::make_unique<CG::GCLoginAnsPacket>();
    auto account = store.FindByKey(static_cast<int32_t>(req->LoginPlatformType), req->Key.value_or(""));
    // The version and the account are checked before the ticket, so a login that fails on either
    // leaves the ticket untaken.
    if (req->DevelopmentVersion != 209) {
      ans->ErrorCode = ContentsErrorCode::DIFF_DEVELOPMENT_VERSION;
    } else if (!account) {
      ans->ErrorCode = ContentsErrorCode::NOT_MATCHED_UUID_PCINFO;
    } else {
      auto t = store.TakeTicket(req->Uuid.value_or(""), account->UserId, now, owner->_options.ticketSeconds);
      if (t == PlayerStore::TicketResult::Unknown) ans->ErrorCode = ContentsErrorCode::NOT_MATCHED_UUID_PCINFO;
      if (t == PlayerStore::TicketResult::Expired) ans->ErrorCode = ContentsErrorCode::LOBBY_LOGIN_TIME_OUT;
    }
    if (ans->ErrorCode == ContentsErrorCode::SUCCESS) {
      // From here on Handle lets this connection ask for the account's data.
      c.userId = account->UserId;
      // The shift clears the sign bit and the last bit is set, so the result is positive and not
      // 0, the value that stands for no password issued. A draw of 8 gives 4 and then 5.
      const int64_t otp = static_cast<int64_t>(rng() >> 1) | 1;
      store.SetReconnectOtp(account->UserId, otp);
      PellowBase::UserCommonData user;
      user.Id = account->UserId;
      PellowBase::PcData pc;
      pc.Id = account->UserId;
      pc.Name = account->Name;
      pc.HeroLevel = account->HeroLevel;
      pc.HeroExp = account->HeroExp;
      AddRetrySearchAd(store, account->UserId, pc);
      AddTicketCharges(store, account->UserId, pc);
      user.PcData = pc;
      PellowBase::BasicInfo basic;
      basic.CreationTime = Engine::DateTime::FromUnixSeconds(account->CreatedAt);
      AddSearchLogin(store, account->UserId, basic, ans->SearchProgress);
      user.BasicInfo = basic;
      ans->UserData = user;
      ans->StandardTime = Engine::DateTime::UtcNow();
      ans->UserId = account->UserId;
      ans->ServerIp = "127.0.0.1";
      ans->ReconnectOtp = otp;
      ans->Key = req->Key;
      ans->PublicId = account->PublicId;
      // account was read before the new password was stored, so a zero there means this is the
      // first login. The creation must also be at most one second old: made at 1000, it counts at
      // 1001 but not at 1002.
      ans->IsCreate = account->CreatedAt >= now - 1 && account->ReconnectOtp == 0;
      // Holds the platform used now and the one the account was made with; being a set, it keeps a
      // single entry when they are the same.
      ans->LoginPlatformTypeSet.insert(req->LoginPlatformType);
      ans->LoginPlatformTypeSet.insert(static_cast<PellowBase::LoginPlatformType>(account->Platform));
      bool rewardReceived = account->LinkRewardReceived;
      AddLinkedLogins(store, account->UserId, ans->LoginPlatformTypeSet, rewardReceived);
      ans->ReceivePlatformReward = rewardReceived ? 1 : 0;
    }
    out.push_back(std::move(ans));
  } else if (auto* rc = dynamic_cast<const CG::CGReconnectPacket*>(&request)) {
    auto ans = std::make_unique<CG::GCReconnectAnsPacket>();
    auto account = store.FindById(rc->UserId);
    // The test against 0 keeps an account that has not logged in yet from matching a request that
    // carries 0. On failure the answer keeps its defaults and the connection stays without a
    // login.
    if (account && account->ReconnectOtp != 0 && account->ReconnectOtp == rc->ReconnectOtp) {
      const int64_t otp = static_cast<int64_t>(rng() >> 1) | 1;
      store.SetReconnectOtp(rc->UserId, otp);  // one use
      c.userId = rc->UserId;
      ans->Success = true;
      ans->NewReconnectOtp = otp;
      ans->StandardTime = Engine::DateTime::UtcNow();
    }
    out.push_back(std::move(ans));
  } else if (dynamic_cast<const CG::CGHeartBeatReqPacket*>(&request)) {
    out.push_back(std::make_unique<CG::GCHeartBeatAnsPacket>());
  } else if (dynamic_cast<const CG::CGUpdateServerTimeReqPacket*>(&request)) {
    auto ans = std::make_unique<CG::GCUpdateServerTimeAnsPacket>();
    ans->ServerTime = Engine::DateTime::UtcNow();
    out.push_back(std::move(ans));
  } else if (auto* step = dynamic_cast<const CG::CGGameDataAfterLoginReqPacket*>(&request)) {
    // Copied under the lock and called without it, as in the family path above.
    std::vector<StepNotifies> families;
    {
      std::lock_guard l(lock);
      if (auto it = stepNotifies.find(static_cast<int>(step->Step)); it != stepNotifies.end()) families = it->second;
    }
    GameContext context{*owner, store, c.userId, owner->_options};
    // One bundle per step: the step's notifies, then its answer. A new account's
    // seeding is written whole or not at all.
    auto bundle = std::make_unique<CG::GCRequestAnsPacket>();
    store.Batch([&] {
      // Packets go into the bundle in the order the families were installed, and within a family
      // in the order it returned them.
      for (auto& f : families)
        for (auto& p : f(context))
          if (p) bundle->Push(std::move(p));
    });
    auto ans = std::make_unique<CG::GCGameDataAfterLoginAnsPacket>();
    ans->Step = step->Step;
    bundle->Push(std::move(ans));
    out.push_back(std::move(bundle));
  } else if (dynamic_cast<const CG::CGSendEquipmentListReqPacket*>(&request)) {
    // These empty final pages are reached when no family has registered the id, since a registered
    // one returned earlier. End tells the client not to ask for another page.
    auto ans = std::make_unique<CG::GCSendEquipmentListAnsPacket>();
    ans->End = true;
    out.push_back(std::move(ans));
  } else if (dynamic_cast<const CG::CGSendMountListReqPacket*>(&request)) {
    auto ans = std::make_unique<CG::GCSendMountListAnsPacket>();
    ans->End = true;
    out.push_back(std::move(ans));
  } else if (dynamic_cast<const CG::CGLoginItemListReqPacket*>(&request)) {
    auto ans = std::make_unique<CG::GCSendItemListAnsPacket>();
    ans->End = true;
    out.push_back(std::move(ans));
  } else if (dynamic_cast<const CG::CGStageDataReqPacket*>(&request)) {
    auto ans = std::make_unique<CG::GCStageDataAnsPacket>();
    ans->End = true;
    out.push_back(std::move(ans));
  } else if (dynamic_cast<const CG::CGShopMainMerchandiseInfoReqPacket*>(&request)) {
    auto ans = std::make_unique<CG::GCShopMainMerchandiseInfoAnsPacket>();
    ans->End = true;
    out.push_back(std::move(ans));
  }
  return out;
}

// Replaces a former answer to the same id. Registering an id of kOwnAnswers takes precedence over
// the server's own branch for it.
void StandInServer::AddBuiltIn(int requestId, BuiltInAnswer answer) {
  std::lock_guard l(_impl->lock);
  _impl->builtIns[requestId] = std::move(answer);
}

std::vector<int> StandInServer::HandledRequestIds() const {
  std::vector<int> ids(std::begin(kOwnAnswers), std::end(kOwnAnswers));
  {
    std::lock_guard l(_impl->lock);
    for (const auto& [id, answer] : _impl->builtIns) ids.push_back(id);
  }
  // An id can be both in kOwnAnswers and registered by a family. std::unique drops neighbours
  // only, so the sort has to come first.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

// The reaction runs inside the answer's transaction and may change the answer; an error code it
// sets undoes the rows. It is consulted just for requests a family answers, so it does not run for
// the server's own login or for scripted answers.
void StandInServer::AddAfterBuiltIn(int requestId, AfterBuiltIn after) {
  std::lock_guard l(_impl->lock);
  _impl->afterBuiltIns[requestId].push_back(std::move(after));
}

void StandInServer::AddAfterEveryBuiltIn(AfterBuiltIn after) {
  std::lock_guard l(_impl->lock);
  _impl->afterEveryBuiltIn.push_back(std::move(after));
}

// Adds to the step's list without replacing anything. The callbacks run on the io thread inside
// the store batch of that step.
void StandInServer::AddStepNotifies(int step, StepNotifies notifies) {
  std::lock_guard l(_impl->lock);
  _impl->stepNotifies[step].push_back(std::move(notifies));
}

// The scripted answer bypasses the family, its transaction, the reactions and the login check, and
// stays until replaced or cleared.
void StandInServer::SetAnswer(int requestId, Answer answer) {
  std::lock_guard l(_impl->lock);
  _impl->answers[requestId] = std::move(answer);
}

// The built-in answer takes over again; clearing an id without a script does nothing.
void StandInServer::ClearAnswer(int requestId) {
  std::lock_guard l(_impl->lock);
  _impl->answers.erase(requestId);
}

void StandInServer::SetErrorCode(int requestId, PacketPtr answerTemplate, ContentsErrorCode code) {
  // A std::function must be copyable and a unique pointer is not, so the template moves into a
  // shared one. Each request gets a clone, because the answer hands over ownership of its packets.
  std::shared_ptr<PellowBase::PacketBase> tpl(std::move(answerTemplate));
  SetAnswer(requestId, [tpl, code](const PellowBase::PacketBase&) {
    std::vector<PacketPtr> out;
    auto p = tpl->ModelClone();
    if (auto* e = dynamic_cast<PellowBase::ErrorCodePackeBase*>(p.get())) e->ErrorCode = code;
    out.push_back(std::move(p));
    return out;
  });
}

// Encodes at once on the caller's thread, so the packet must not be null and later changes to it
// do not matter. It goes to the game connections open when the task runs, logged in or not.
void StandInServer::PushToGame(PacketPtr packet) {
  auto bytes = std::make_shared<std::vector<std::byte>>(Encode(*packet, false));
  asio::post(_impl->io, [this, bytes] {
    // Writing under the lock works because async_write does not call its handler from within the
    // call; the handler, which may close and lock, runs later.
    std::lock_guard l(_impl->lock);
    for (auto& c : _impl->games) c->Write(*bytes);
  });
}

// The maker is called anew for each matching request, on the io thread and without the lock.
void StandInServer::PushAfterRequest(int requestId, std::function<PacketPtr()> make) {
  std::lock_guard l(_impl->lock);
  _impl->pushAfter[requestId].push_back(std::move(make));
}

// Returns before the connections are closed, so callers can wait with WaitFor on GameConnections.
// Queued writes are not waited for, and the port goes on accepting.
void StandInServer::CloseGameNow() {
  asio::post(_impl->io, [this] {
    std::vector<std::shared_ptr<Connection>> all;
    {
      std::lock_guard l(_impl->lock);
      all = _impl->games;
    }
    for (auto& c : all) c->Close();
  });
}

void StandInServer::CloseLobbyNow() {
  asio::post(_impl->io, [this] {
    std::vector<std::shared_ptr<Connection>> all;
    {
      std::lock_guard l(_impl->lock);
      all = _impl->lobbies;
    }
    for (auto& c : all) c->Close();
  });
}

// Stays in force for later requests and connections, on either port, since Handle looks at the id
// alone.
void StandInServer::CloseAfterRequest(int requestId) {
  std::lock_guard l(_impl->lock);
  _impl->closeAfter[requestId] = true;
}

void StandInServer::CloseGameMidFrame() {
  CG::GCHeartBeatAnsPacket p;
  auto bytes = Encode(p, false);
  // Half of a valid frame but at least one byte: 9 bytes become 4. The peer receives the start of
  // a frame and then the end of the stream.
  bytes.resize(bytes.size() / 2 == 0 ? 1 : bytes.size() / 2);
  asio::post(_impl->io, [this, bytes] {
    std::vector<std::shared_ptr<Connection>> all;
    {
      std::lock_guard l(_impl->lock);
      all = _impl->games;
    }
    for (auto& c : all) {
      c->Write(bytes);
      c->CloseAfterWrites();
    }
  });
}

void StandInServer::SendRawToGame(std::vector<std::byte> bytes, bool byteByByte) {
  asio::post(_impl->io, [this, bytes = std::move(bytes), byteByByte] {
    std::lock_guard l(_impl->lock);
    for (auto& c : _impl->games) {
      if (!byteByByte) {
        c->Write(bytes);
        continue;
      }
      // Each byte becomes a write of its own, started after the one before has completed, which
      // lets a test feed the peer's frame cutter in tiny pieces.
      for (auto b : bytes) c->Write(std::vector<std::byte>{b});
    }
  });
}

// Returns once the io thread has made the change. It needs that thread running, and a call from
// the thread itself would wait for its own task. Connections already open are not touched.
void StandInServer::SetGameListening(bool listening) {
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  asio::post(_impl->io, [&, this] {
    std::error_code ec;
    if (!listening) {
      if (_impl->gameAcceptor) _impl->gameAcceptor->close(ec);
    } else if (!_impl->gameAcceptor->is_open()) {
      // Reopens on the port number read back at start, so the address clients were given stays
      // valid. The old accept loop has ended and a new one is started.
      _impl->gameAcceptor = std::make_unique<tcp::acceptor>(
          _impl->io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), _gamePort), true);
      _impl->AcceptGame();
    }
    // The flag is set and the wake sent under m. The caller cannot leave its wait until m is
    // released, so the locals captured by reference still exist during notify_all.
    std::lock_guard l(m);
    done = true;
    cv.notify_all();
  });
  std::unique_lock l(m);
  cv.wait(l, [&] { return done; });
}

std::vector<ReceivedPacket> StandInServer::Received() const {
  std::lock_guard l(_impl->lock);
  return {_impl->received.begin(), _impl->received.end()};
}

// Counts what the log still holds, on both ports; entries trimmed by the size limit are no longer
// included.
size_t StandInServer::ReceivedCount(int packetId) const {
  std::lock_guard l(_impl->lock);
  size_t n = 0;
  for (auto& r : _impl->received) n += r.packetId == packetId;
  return n;
}

int StandInServer::GameConnections() const {
  std::lock_guard l(_impl->lock);
  return static_cast<int>(_impl->games.size());
}

int StandInServer::LobbyConnections() const {
  std::lock_guard l(_impl->lock);
  return static_cast<int>(_impl->lobbies.size());
}

// Unlike GameConnections it does not fall when a connection closes, so a test can tell a
// reconnection from a session that stayed open.
int StandInServer::GameConnectionsAccepted() const {
  std::lock_guard l(_impl->lock);
  return _impl->gamesAccepted;
}

// Calls the condition without the lock, so it may use Received or GameConnections, which take it.
// It is tested at least once, even with a timeout of 0.
bool StandInServer::WaitFor(const std::function<bool()>& condition, int timeoutMs) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::unique_lock l(_impl->lock);
    // A change between the test and this wait would go unnoticed, so the wait is cut to 5 ms and
    // the condition tested again.
    _impl->changed.wait_for(l, std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace VantrelPuzzle::StandIn
