// Mail of the stand-in game server: batches in delivery order (rising mail
// id) above the login's cursor, collecting and deleting one mail or a list,
// and a new account's first mails. Rows: StoredRows.h's mail, the login's
// cursor and the seeded mark.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "server/Families.h"
#include "server/RewardRows.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"
#include "server/TableRows.h"

namespace VantrelPuzzle::StandIn {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowShare::Packet::CGPacketId;
using PacketList = std::vector<StandInServer::PacketPtr>;

namespace {

// Mail times are unix milliseconds throughout; lengths given in seconds are multiplied by kSecond
// before they are added.
int64_t Now() { return Engine::DateTime::UtcNow().ToUnixMilliseconds(); }
constexpr int64_t kSecond = 1000;

// A stored row together with its id. The store keeps the id as the row's key and not inside the
// row, so it has to be carried along until Save.
struct StoredMail : Stored::Mail {
  int64_t id = 0;
  bool NoExpire() const { return noExpire != 0; }
  // The moment of expiry itself already counts as expired, which is why ExpireMail can end a mail
  // by setting its expiry to the current time.
  bool Expired(int64_t now) const { return !NoExpire() && expire <= now; }
  bool Read() const { return read != 0; }
  // Pairs the two lists by index and stops at the shorter one. Ids and amounts of 0 or less are
  // dropped: ids {1001, 0} with amounts {100, 5} give only 100 of item 1001. A mail whose items
  // are all dropped counts as a mail without items in Deletable.
  std::vector<PellowBase::SimpleRewardItem> ItemList() const {
    std::vector<PellowBase::SimpleRewardItem> out;
    for (size_t i = 0; i < itemIds.size() && i < itemAmounts.size(); ++i) {
      PellowBase::SimpleRewardItem item;
      item.ItemTableId = static_cast<int32_t>(std::clamp<int64_t>(itemIds[i], 0, INT32_MAX));
      item.ItemAmount = itemAmounts[i];
      if (item.ItemTableId > 0 && item.ItemAmount > 0) out.push_back(item);
    }
    return out;
  }
};

StoredMail Of(int64_t id, Stored::Mail row) {
  StoredMail m;
  // Moves the row into the base part only; the id is set separately.
  static_cast<Stored::Mail&>(m) = std::move(row);
  m.id = id;
  return m;
}

// Searches only under the current player's id, so another player's mail id is simply not found.
std::optional<StoredMail> Find(GameContext& c, int64_t mailId) {
  auto row = c.store.Get(Stored::kMail, c.userId, mailId);
  if (!row) return std::nullopt;
  return Of(mailId, std::move(*row));
}

void Save(PlayerStore& store, int64_t userId, const StoredMail& m) {
  // Only the base part is stored, with the id going back into the key.
  store.Put(Stored::kMail, userId, m.id, static_cast<const Stored::Mail&>(m));
}

PellowBase::MailData Record(GameContext& c, const StoredMail& m) {
  PellowBase::MailData mail;
  mail.MailId = m.id;
  // Limited to the 32-bit range first, so that the cast can't wrap to another table id.
  mail.MailTableId = static_cast<int32_t>(std::clamp<int64_t>(m.tableId, INT32_MIN, INT32_MAX));
  mail.MailRead = m.Read();
  mail.SendTime = Engine::DateTime::FromUnixMilliseconds(m.sent);
  mail.NoExpire = m.NoExpire() ? 1 : 0;
  // A mail that never expires carries no expiry ticks.
  mail.ExpireTime = m.NoExpire() ? Engine::DateTime() : Engine::DateTime::FromUnixMilliseconds(m.expire);
  mail.ReceiverPcId = c.userId;
  mail.ItemList = m.ItemList();
  return mail;
}

class ItemTypes {
 public:
  explicit ItemTypes(GameContext& c) {
    std::string root = c.options.AssetsRoot();
    for (auto& row : TableRows(root + "/tables/ItemTable.json"))
      if (row.contains("Id") && row["Id"].is_number_integer() && row.contains("Type") &&
          row["Type"].is_number_integer())
        _types[row["Id"].get<int32_t>()] = static_cast<PellowBase::ItemType>(row["Type"].get<int32_t>());
  }
  std::optional<PellowBase::ItemType> TypeOf(int32_t id) const {
    auto it = _types.find(id);
    if (it == _types.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::map<int32_t, PellowBase::ItemType> _types;
};

// Keeps one set of types for each assets path. The reference stays valid after the lock is
// released, because sets are never removed and each is held by pointer, so a growing map doesn't
// move it. The table is read under the lock, so a second caller waits instead of reading it again.
const ItemTypes& Types(GameContext& c) {
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<ItemTypes>> sets;
  std::lock_guard l(lock);
  auto& slot = sets[c.options.assetsPath];
  if (!slot) slot = std::make_unique<ItemTypes>(c);
  return *slot;
}

// Each call sends the next batch and moves the cursor behind it. With 45 unexpired mails, a batch
// size of 20 and the cursor at 0, three calls send ids 1-20, 21-40 and 41-45; a fourth sends none.
// The total says 45 each time.
PacketList LoadMail(GameContext& c, const PellowBase::PacketBase&) {
  auto ans = std::make_unique<CG::GCLoadMailAnsPacket>();
  const int64_t now = Now();
  const int64_t cursor = c.store.Get(Stored::kMailCursor, c.userId, 0).value_or(Stored::MailCursor{}).lastSent;
  int32_t unexpired = 0;
  const size_t batch = static_cast<size_t>(std::max(c.options.mailBatchSize, 1));
  // The rows have to come in rising id order: the last mail of a batch becomes the cursor, and a
  // lower id that came after it would never be sent.
  for (auto& [id, row] : c.store.All(Stored::kMail, c.userId)) {
    const StoredMail m = Of(id, std::move(row));
    if (m.Expired(now)) continue;
    // Counted before the cursor and batch checks, so the total also covers mails already sent and
    // those still to come.
    ++unexpired;
    if (id <= cursor || ans->MailList.size() >= batch) continue;
    ans->MailList.push_back(Record(c, m));
  }
  // An empty batch leaves the cursor where it is, so mail that arrives later is still found above
  // it.
  if (!ans->MailList.empty()) c.store.Put(Stored::kMailCursor, c.userId, 0, {ans->MailList.back().MailId});
  ans->TotalMailCount = unexpired;
  ans->LoadCount = static_cast<uint16_t>(ans->MailList.size());
  PacketList out;
  out.push_back(std::move(ans));
  return out;
}

// A mail the player may collect: its own, unexpired and unread.
ContentsErrorCode Collectable(GameContext& c, int64_t mailId, int64_t now, std::optional<StoredMail>& mail) {
  // The mail is handed back even when it turns out to be expired or read, so callers must go by
  // the returned code and not by whether mail is set. An expired mail gets the same code as a
  // missing one.
  mail = Find(c, mailId);
  if (!mail || mail->Expired(now)) return ContentsErrorCode::INVALID_MAIL_ID;
  if (mail->Read()) return ContentsErrorCode::ALREADY_READ_MAIL;
  return ContentsErrorCode::SUCCESS;
}

// A mail the player may delete: its own, read or without items.
ContentsErrorCode Deletable(GameContext& c, int64_t mailId) {
  auto mail = Find(c, mailId);
  if (!mail) return ContentsErrorCode::INVALID_MAIL_ID;
  // Refuses a mail whose items would be lost with it. Expiry isn't looked at here, so the same
  // rule holds for expired mails.
  if (!mail->Read() && !mail->ItemList().empty()) return ContentsErrorCode::INVALID_MAIL_REWARD_INFO;
  return ContentsErrorCode::SUCCESS;
}

// Grants the mails' items and marks them read, in one transaction; the notifies first.
void Collect(GameContext& c, std::vector<StoredMail>& mails, std::vector<PellowBase::SimpleRewardItem>& items,
             PacketList& out) {
  // Doesn't check the mails itself: callers pass only those that Collectable accepted. Marking and
  // granting belong together, since a mail left unread after its grant could be collected again.
  c.store.Batch([&] {
    for (auto& m : mails) {
      for (auto& item : m.ItemList()) items.push_back(item);
      m.read = 1;
      Save(c.store, c.userId, m);
    }
    // The items of all the mails go into a single grant, and the caller's list keeps them for the
    // answer.
    for (auto& p : RewardRows::Grant(c, Types(c), items)) out.push_back(std::move(p));
  });
}

PacketList ReadMail(GameContext& c, const PellowBase::PacketBase& request) {
  const auto& req = static_cast<const CG::CGReadMailReqPacket&>(request);
  auto ans = std::make_unique<CG::GCReadMailAnsPacket>();
  ans->MailId = req.MailId;
  PacketList out;
  std::optional<StoredMail> mail;
  // Without a player the lookup is skipped and mail stays empty; it is only read below after
  // SUCCESS.
  ans->ErrorCode = c.userId == 0 ? ContentsErrorCode::INVALID_MAIL_ID : Collectable(c, req.MailId, Now(), mail);
  if (ans->ErrorCode == ContentsErrorCode::SUCCESS) {
    std::vector<StoredMail> mails{*mail};
    Collect(c, mails, ans->ItemList, out);
  }
  // Added last, so the client has the item notifies before the answer that lists the items.
  out.push_back(std::move(ans));
  return out;
}

// All or nothing: every mail is checked before the first one is touched. With mails 3 and 4
// collectable and 99 missing, the list {3, 4, 99} fails with INVALID_MAIL_ID, and 3 and 4 stay
// unread.
PacketList ReadMailList(GameContext& c, const PellowBase::PacketBase& request) {
  const auto& req = static_cast<const CG::CGReadMailListReqPacket&>(request);
  auto ans = std::make_unique<CG::GCReadMailListAnsPacket>();
  PacketList out;
  std::vector<StoredMail> mails;
  // One time for the whole list, so a mail can't expire between two checks of the same request.
  const int64_t now = Now();
  ans->ErrorCode =
      req.MailIdList.empty() || c.userId == 0 ? ContentsErrorCode::INVALID_MAIL_ID : ContentsErrorCode::SUCCESS;
  for (int64_t id : req.MailIdList) {
    std::optional<StoredMail> mail;
    // Stops at the first failure, so the answer keeps that code and a later mail can't overwrite
    // it with SUCCESS.
    if (ans->ErrorCode != ContentsErrorCode::SUCCESS) break;
    ans->ErrorCode = Collectable(c, id, now, mail);
    if (mail) mails.push_back(*mail);
  }
  if (ans->ErrorCode == ContentsErrorCode::SUCCESS) {
    Collect(c, mails, ans->ItemList, out);
    ans->MailIdList = req.MailIdList;
  }
  out.push_back(std::move(ans));
  return out;
}

PacketList DeleteMail(GameContext& c, const PellowBase::PacketBase& request) {
  const auto& req = static_cast<const CG::CGDeleteMailReqPacket&>(request);
  auto ans = std::make_unique<CG::GCDeleteMailAnsPacket>();
  ans->MailId = req.MailId;
  ans->ErrorCode = c.userId == 0 ? ContentsErrorCode::INVALID_MAIL_ID : Deletable(c, req.MailId);
  if (ans->ErrorCode == ContentsErrorCode::SUCCESS) c.store.Delete(Stored::kMail, c.userId, req.MailId);
  PacketList out;
  out.push_back(std::move(ans));
  return out;
}

// Works like ReadMailList: all mails must be deletable before any is deleted, and the ids are
// returned only on success.
PacketList DeleteMailList(GameContext& c, const PellowBase::PacketBase& request) {
  const auto& req = static_cast<const CG::CGDeleteMailListReqPacket&>(request);
  auto ans = std::make_unique<CG::GCDeleteMailListAnsPacket>();
  ans->ErrorCode =
      req.MailIdList.empty() || c.userId == 0 ? ContentsErrorCode::INVALID_MAIL_ID : ContentsErrorCode::SUCCESS;
  for (int64_t id : req.MailIdList) {
    if (ans->ErrorCode != ContentsErrorCode::SUCCESS) break;
    ans->ErrorCode = Deletable(c, id);
  }
  if (ans->ErrorCode == ContentsErrorCode::SUCCESS) {
    // One transaction for the whole list, so it isn't left half deleted.
    c.store.Batch([&] {
      for (int64_t id : req.MailIdList) c.store.Delete(Stored::kMail, c.userId, id);
    });
    ans->MailIdList = req.MailIdList;
  }
  PacketList out;
  out.push_back(std::move(ans));
  return out;
}

// A new account's first mails: 45 in all, every fifth without items, one that
// never expires, one that expires 10 minutes after it was made.
void SeedIfNew(GameContext& c) {
  // Goes by the mark and not by the mails, so a player who has deleted them all doesn't get them
  // again.
  if (c.userId == 0 || c.store.Has(Stored::kMailSeeded, c.userId, 0)) return;
  const int64_t now = Now();
  c.store.Batch([&] {
    for (int i = 1; i <= 45; ++i) {
      Stored::Mail m;
      // Runs through table ids 1 to 10 over and over: mail 10 has table id 10 and mail 11 has 1
      // again.
      m.tableId = (i - 1) % 10 + 1;
      // Mail 1 is 45 minutes old and mail 45 is one minute old, so the send times rise with the
      // ids.
      m.sent = now - 60 * (46 - i) * kSecond;
      // Mail 45 gets 600 seconds and the others 30 days; for mail 44 the value has no effect,
      // because noExpire overrules it.
      m.expire = now + (i == 45 ? 600 : 30LL * 24 * 3600) * kSecond;
      m.noExpire = i == 44 ? 1 : 0;
      if (i % 5 != 0) {
        // Odd mails hold 100 of item 1001 and even ones 10 of item 3001.
        m.itemIds = {i % 2 ? 1001 : 3001};
        m.itemAmounts = {i % 2 ? 100 : 10};
      }
      c.store.Put(Stored::kMail, c.userId, i, m);
    }
    // Part of the same transaction, so there are never seeded mails without the mark, which would
    // be written again at the next login.
    c.store.Put(Stored::kMailSeeded, c.userId, 0, {});
  });
}

}  // namespace

// The new id lies above both the highest stored mail and the cursor. With mail 40 as the highest
// one left and the cursor at 45, it becomes 46; as 41 it would lie below the cursor, and LoadMail
// would pass it over until the next login.
int64_t DeliverMail(PlayerStore& store, int64_t userId, int32_t tableId,
                    const std::vector<PellowBase::SimpleRewardItem>& items, int64_t expireSeconds) {
  int64_t id = 1;
  if (auto highest = store.HighestKey(Stored::kMail, userId)) id = std::max(id, *highest + 1);
  // Ids only rise, even past deleted mails.
  if (auto cursor = store.Get(Stored::kMailCursor, userId, 0)) id = std::max<int64_t>(id, cursor->lastSent + 1);
  const int64_t now = Now();
  Stored::Mail m;
  m.tableId = tableId;
  m.sent = now;
  // A length of 0 or less means that the mail never expires.
  if (expireSeconds > 0)
    m.expire = now + expireSeconds * kSecond;
  else
    m.noExpire = 1;
  // Stored as given, in two lists that share their index; entries that are no valid item are
  // dropped later, in ItemList.
  for (auto& item : items) {
    m.itemIds.push_back(item.ItemTableId);
    m.itemAmounts.push_back(item.ItemAmount);
  }
  store.Put(Stored::kMail, userId, id, m);
  return id;
}

int64_t SendMail(StandInServer& server, int64_t userId, int32_t tableId,
                 const std::vector<PellowBase::SimpleRewardItem>& items, int64_t expireSeconds) {
  // Stored before the notify goes out, so a client that loads its mail on the notify finds it. The
  // notify itself carries no mail data.
  const int64_t id = DeliverMail(server.Store(), userId, tableId, items, expireSeconds);
  server.PushToGame(std::make_unique<CG::GCSendMailNotifyPacket>());
  return id;
}

// Ends mails early without deleting their rows, and returns the ids that really changed. Missing,
// never expiring and already expired mails are skipped; an id listed twice is returned once,
// because the first pass has already made it expired.
std::vector<int64_t> ExpireMail(StandInServer& server, int64_t userId, const std::vector<int64_t>& mailIds) {
  std::vector<int64_t> expired;
  const int64_t now = Now();
  PlayerStore& store = server.Store();
  store.Batch([&] {
    for (int64_t id : mailIds) {
      auto row = store.Get(Stored::kMail, userId, id);
      if (!row) continue;
      StoredMail m = Of(id, std::move(*row));
      if (m.NoExpire() || m.Expired(now)) continue;
      m.expire = now;
      Save(store, userId, m);
      expired.push_back(id);
    }
  });
  // If nothing changed, the client isn't told anything.
  if (expired.empty()) return expired;
  auto notify = std::make_unique<CG::GCDeleteMailNotifyPacket>();
  // Sent after the transaction and holding only the changed ids, so the client removes just those
  // mails.
  notify->MailIdList = expired;
  server.PushToGame(std::move(notify));
  return expired;
}

void InstallMailFamily(StandInServer& server) {
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_LoadMailReqPacketId), LoadMail);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_ReadMailReqPacketId), ReadMail);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_ReadMailListReqPacketId), ReadMailList);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_DeleteMailReqPacketId), DeleteMail);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_DeleteMailListReqPacketId), DeleteMailList);
  // Each login's data steps start the mail batches over.
  server.AddStepNotifies(static_cast<int>(PellowBase::DataRequestStep::Step1), [](GameContext& c) {
    if (c.userId != 0) {
      // Seeding comes first, so a new account's mails are there when the client first asks for
      // mail. Without the cursor, LoadMail starts again from the lowest id.
      SeedIfNew(c);
      c.store.Delete(Stored::kMailCursor, c.userId, 0);
    }
    // The step sends no packets of its own; the mails go out only when LoadMail is asked for them.
    return PacketList{};
  });
}

}  // namespace VantrelPuzzle::StandIn
