// Mail of the stand-in game server: batches in delivery order (rising mail
// id) above the login's cursor, collecting and deleting one mail or a list,
// and a new account's first mails. Per-user rows:
//   "mail"         mail id  table=N;read=0|1;sent=T;expire=T;noexpire=0|1;items=1001:5,...
//                           (no expire field: the mail never expires)
//   "mail_cursor"  0        the highest mail id sent to the current login
//   "mail_seeded"  0        the first mails were delivered
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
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
#include "server/RowText.h"
#include "server/StandInServer.h"
#include "server/TableRows.h"

namespace VantrelPuzzle::StandIn {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowShare::Packet::CGPacketId;
using PacketList = std::vector<StandInServer::PacketPtr>;
using RowText::Fields;
using RowText::Num;

namespace {

constexpr const char* kMail = "mail";
constexpr const char* kCursor = "mail_cursor";
constexpr const char* kSeeded = "mail_seeded";

int64_t NowSeconds() { return Engine::DateTime::UtcNow().ToUnixSeconds(); }

std::vector<PellowBase::SimpleRewardItem> Items(const std::string& text) {
  std::vector<PellowBase::SimpleRewardItem> out;
  std::istringstream in(text);
  std::string pair;
  while (std::getline(in, pair, ',')) {
    const auto colon = pair.find(':');
    if (colon == std::string::npos) continue;
    PellowBase::SimpleRewardItem item;
    item.ItemTableId = static_cast<int32_t>(std::strtol(pair.substr(0, colon).c_str(), nullptr, 10));
    item.ItemAmount = std::strtoll(pair.substr(colon + 1).c_str(), nullptr, 10);
    if (item.ItemTableId > 0 && item.ItemAmount > 0) out.push_back(item);
  }
  return out;
}

struct StoredMail {
  int64_t id = 0;
  Fields fields;
  bool NoExpire() const { return !fields.contains("expire") || Num(fields, "noexpire") != 0; }
  bool Expired(int64_t now) const { return !NoExpire() && Num(fields, "expire") <= now; }
  bool Read() const { return Num(fields, "read") != 0; }
  std::vector<PellowBase::SimpleRewardItem> ItemList() const {
    auto it = fields.find("items");
    return it == fields.end() ? std::vector<PellowBase::SimpleRewardItem>{} : Items(it->second);
  }
};

std::optional<StoredMail> Find(GameContext& c, int64_t mailId) {
  auto row = c.store.GetRow(c.userId, kMail, mailId);
  if (!row) return std::nullopt;
  return StoredMail{mailId, RowText::Parse(*row)};
}

PellowBase::MailData Record(GameContext& c, const StoredMail& m) {
  PellowBase::MailData mail;
  mail.MailId = m.id;
  mail.MailTableId = static_cast<int32_t>(Num(m.fields, "table"));
  mail.MailRead = m.Read();
  mail.SendTime = Engine::DateTime::FromUnixSeconds(Num(m.fields, "sent"));
  mail.NoExpire = m.NoExpire() ? 1 : 0;
  // A mail that never expires carries no expiry ticks.
  mail.ExpireTime = m.NoExpire() ? Engine::DateTime() : Engine::DateTime::FromUnixSeconds(Num(m.fields, "expire"));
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

const ItemTypes& Types(GameContext& c) {
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<ItemTypes>> sets;
  std::lock_guard l(lock);
  auto& slot = sets[c.options.assetsPath];
  if (!slot) slot = std::make_unique<ItemTypes>(c);
  return *slot;
}

PacketList LoadMail(GameContext& c, const PellowBase::PacketBase&) {
  auto ans = std::make_unique<CG::GCLoadMailAnsPacket>();
  const int64_t now = NowSeconds();
  int64_t cursor = 0;
  if (auto row = c.store.GetRow(c.userId, kCursor, 0)) cursor = std::strtoll(row->c_str(), nullptr, 10);
  int32_t unexpired = 0;
  const size_t batch = static_cast<size_t>(std::max(c.options.mailBatchSize, 1));
  for (const auto& [id, body] : c.store.Rows(c.userId, kMail)) {
    StoredMail m{id, RowText::Parse(body)};
    if (m.Expired(now)) continue;
    ++unexpired;
    if (id <= cursor || ans->MailList.size() >= batch) continue;
    ans->MailList.push_back(Record(c, m));
  }
  if (!ans->MailList.empty()) c.store.PutRow(c.userId, kCursor, 0, std::to_string(ans->MailList.back().MailId));
  ans->TotalMailCount = unexpired;
  ans->LoadCount = static_cast<uint16_t>(ans->MailList.size());
  PacketList out;
  out.push_back(std::move(ans));
  return out;
}

// A mail the player may collect: its own, unexpired and unread.
ContentsErrorCode Collectable(GameContext& c, int64_t mailId, int64_t now, std::optional<StoredMail>& mail) {
  mail = Find(c, mailId);
  if (!mail || mail->Expired(now)) return ContentsErrorCode::INVALID_MAIL_ID;
  if (mail->Read()) return ContentsErrorCode::ALREADY_READ_MAIL;
  return ContentsErrorCode::SUCCESS;
}

// A mail the player may delete: its own, read or without items.
ContentsErrorCode Deletable(GameContext& c, int64_t mailId) {
  auto mail = Find(c, mailId);
  if (!mail) return ContentsErrorCode::INVALID_MAIL_ID;
  if (!mail->Read() && !mail->ItemList().empty()) return ContentsErrorCode::INVALID_MAIL_REWARD_INFO;
  return ContentsErrorCode::SUCCESS;
}

// Grants the mails' items and marks them read, in one transaction; the notifies first.
void Collect(GameContext& c, std::vector<StoredMail>& mails, std::vector<PellowBase::SimpleRewardItem>& items,
             PacketList& out) {
  c.store.Batch([&] {
    for (auto& m : mails) {
      for (auto& item : m.ItemList()) items.push_back(item);
      m.fields["read"] = "1";
      c.store.PutRow(c.userId, kMail, m.id, RowText::Format(m.fields));
    }
    for (auto& p : RewardRows::Grant(c, Types(c), items)) out.push_back(std::move(p));
  });
}

PacketList ReadMail(GameContext& c, const PellowBase::PacketBase& request) {
  const auto& req = static_cast<const CG::CGReadMailReqPacket&>(request);
  auto ans = std::make_unique<CG::GCReadMailAnsPacket>();
  ans->MailId = req.MailId;
  PacketList out;
  std::optional<StoredMail> mail;
  ans->ErrorCode = c.userId == 0 ? ContentsErrorCode::INVALID_MAIL_ID : Collectable(c, req.MailId, NowSeconds(), mail);
  if (ans->ErrorCode == ContentsErrorCode::SUCCESS) {
    std::vector<StoredMail> mails{*mail};
    Collect(c, mails, ans->ItemList, out);
  }
  out.push_back(std::move(ans));
  return out;
}

PacketList ReadMailList(GameContext& c, const PellowBase::PacketBase& request) {
  const auto& req = static_cast<const CG::CGReadMailListReqPacket&>(request);
  auto ans = std::make_unique<CG::GCReadMailListAnsPacket>();
  PacketList out;
  std::vector<StoredMail> mails;
  const int64_t now = NowSeconds();
  ans->ErrorCode =
      req.MailIdList.empty() || c.userId == 0 ? ContentsErrorCode::INVALID_MAIL_ID : ContentsErrorCode::SUCCESS;
  for (int64_t id : req.MailIdList) {
    std::optional<StoredMail> mail;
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
  if (ans->ErrorCode == ContentsErrorCode::SUCCESS) c.store.DeleteRow(c.userId, kMail, req.MailId);
  PacketList out;
  out.push_back(std::move(ans));
  return out;
}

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
    c.store.Batch([&] {
      for (int64_t id : req.MailIdList) c.store.DeleteRow(c.userId, kMail, id);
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
  if (c.userId == 0 || c.store.GetRow(c.userId, kSeeded, 0)) return;
  const int64_t now = NowSeconds();
  c.store.Batch([&] {
    for (int i = 1; i <= 45; ++i) {
      Fields f;
      f["table"] = std::to_string((i - 1) % 10 + 1);
      f["read"] = "0";
      f["sent"] = std::to_string(now - 60 * (46 - i));
      if (i == 45) {
        f["expire"] = std::to_string(now + 600);
      } else {
        f["expire"] = std::to_string(now + 30LL * 24 * 3600);
      }
      if (i == 44) f["noexpire"] = "1";
      if (i % 5 != 0) f["items"] = i % 2 ? "1001:100" : "3001:10";
      c.store.PutRow(c.userId, kMail, i, RowText::Format(f));
    }
    c.store.PutRow(c.userId, kSeeded, 0, "1");
  });
}

}  // namespace

int64_t DeliverMail(PlayerStore& store, int64_t userId, int32_t tableId,
                    const std::vector<PellowBase::SimpleRewardItem>& items, int64_t expireSeconds) {
  int64_t id = 1;
  for (const auto& [key, body] : store.Rows(userId, kMail)) {
    (void)body;
    id = std::max(id, key + 1);
  }
  // Ids only rise, even past deleted mails.
  if (auto row = store.GetRow(userId, kCursor, 0))
    id = std::max<int64_t>(id, std::strtoll(row->c_str(), nullptr, 10) + 1);
  const int64_t now = NowSeconds();
  Fields f;
  f["table"] = std::to_string(tableId);
  f["read"] = "0";
  f["sent"] = std::to_string(now);
  if (expireSeconds > 0) f["expire"] = std::to_string(now + expireSeconds);
  std::string list;
  for (auto& item : items)
    list += (list.empty() ? "" : ",") + std::to_string(item.ItemTableId) + ":" + std::to_string(item.ItemAmount);
  if (!list.empty()) f["items"] = list;
  store.PutRow(userId, kMail, id, RowText::Format(f));
  return id;
}

int64_t SendMail(StandInServer& server, int64_t userId, int32_t tableId,
                 const std::vector<PellowBase::SimpleRewardItem>& items, int64_t expireSeconds) {
  const int64_t id = DeliverMail(server.Store(), userId, tableId, items, expireSeconds);
  server.PushToGame(std::make_unique<CG::GCSendMailNotifyPacket>());
  return id;
}

std::vector<int64_t> ExpireMail(StandInServer& server, int64_t userId, const std::vector<int64_t>& mailIds) {
  std::vector<int64_t> expired;
  const int64_t now = NowSeconds();
  PlayerStore& store = server.Store();
  store.Batch([&] {
    for (int64_t id : mailIds) {
      auto row = store.GetRow(userId, kMail, id);
      if (!row) continue;
      StoredMail m{id, RowText::Parse(*row)};
      if (m.NoExpire() || m.Expired(now)) continue;
      m.fields["expire"] = std::to_string(now);
      store.PutRow(userId, kMail, id, RowText::Format(m.fields));
      expired.push_back(id);
    }
  });
  if (expired.empty()) return expired;
  auto notify = std::make_unique<CG::GCDeleteMailNotifyPacket>();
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
      SeedIfNew(c);
      c.store.DeleteRow(c.userId, kCursor, 0);
    }
    return PacketList{};
  });
}

}  // namespace VantrelPuzzle::StandIn
