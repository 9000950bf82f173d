#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CGPacketSerializer.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "engine/core/Log.h"
#include "server/Families.h"
#include "server/RewardRows.h"
#include "server/StandInServer.h"

// The account itself: the name change (4722) and the deletion (2310).
// A rename takes one name-change ticket (item 24001, kind ChangeNickNameItem)
// from the bag; a deletion drops the account with all its rows.
namespace VantrelPuzzle::StandIn {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowShare::Packet::CGPacketId;
using PacketList = std::vector<StandInServer::PacketPtr>;

namespace {

constexpr int32_t kNameTicketItem = 24001;
// Both bounds are inclusive and count UTF-16 units, so one emoji of four UTF-8 bytes already makes
// the minimum of 2.
constexpr int kMinNameUnits = 2;
constexpr int kMaxNameUnits = 15;

// UTF-16 code units of a UTF-8 text; nullopt when it is no valid UTF-8.
std::optional<int> Utf16Units(const std::string& s) {
  int units = 0;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0x41 is 1, 0xEA is 3, 0xF0 is 4. A continuation byte such as
    // 0x80 gives 0 and is refused as a start.
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // Checked before the loop below, which would otherwise read past the end of a cut-off
    // sequence.
    if (len == 0 || i + len > s.size()) return std::nullopt;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return std::nullopt;
    // Four-byte sequences encode characters above U+FFFF, which take a surrogate pair in UTF-16.
    units += len == 4 ? 2 : 1;
    i += len;
  }
  return units;
}

// Control characters and the characters of markup are not part of a name.
bool HasForbiddenCharacter(const std::string& s) {
  // Testing single bytes works for UTF-8, as the bytes of longer characters are 0x80 or above; the
  // unsigned cast keeps them from comparing as negative and so below 0x20.
  return std::any_of(s.begin(), s.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c < 0x20 || c == 0x7F || ch == '<' || ch == '>' || ch == '&' || ch == '"' || ch == '\'' || ch == '\\';
  });
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The configured list: one word a line of server/prohibited-words.txt in the assets folder.
std::vector<std::string> ProhibitedWords(const ServerOptions& options) {
  const std::string base = options.AssetsRoot();
  std::vector<std::string> words;
  std::ifstream in(base + "/server/prohibited-words.txt");
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    // An empty word would be found in every name and refuse them all, so blank lines are dropped.
    // The word is lowered because it is compared with the lowered name.
    if (!line.empty() && line[0] != '#') words.push_back(Lower(line));
  }
  return words;
}

int64_t Owned(PlayerStore& store, int64_t userId, int32_t itemId) {
  return RewardRows::Held(store, userId, RewardRows::Holding::Bag, itemId);
}

PacketList ChangeNickName(GameContext& c, const PellowBase::PacketBase& request) {
  // Relies on this handler being registered for this packet id alone.
  const auto& req = static_cast<const CG::CGChangeNickNameReqPacket&>(request);
  auto ans = std::make_unique<CG::GCChangeNickNameAnsPacket>();
  PacketList out;
  // A missing name becomes empty, counts 0 units and fails the length check.
  const std::string name = req.NewNickName.value_or("");
  const std::optional<int> units = Utf16Units(name);
  const std::string lower = Lower(name);
  const auto words = ProhibitedWords(c.options);
  if (c.userId == 0) {
    ans->ErrorCode = ContentsErrorCode::UNKNOWN;
  } else if (!units || HasForbiddenCharacter(name) || *units < kMinNameUnits || *units > kMaxNameUnits) {
    ans->ErrorCode = ContentsErrorCode::INVALID_PC_NAME_FORMAT;
  } else if (std::any_of(words.begin(), words.end(),
                         [&](const std::string& w) { return lower.find(w) != std::string::npos; })) {
    ans->ErrorCode = ContentsErrorCode::CONTAIN_PROHIBITED_WORD;
  } else if (Owned(c.store, c.userId, kNameTicketItem) < 1) {
    ans->ErrorCode = ContentsErrorCode::NOT_ENOUGH_ITEM;
  } else {
    // Leave takes the count that remains: with 3 tickets, 2 is stored and sent to the client.
    // Using the last ticket still sends a notify, with amount 0.
    const int64_t left = Owned(c.store, c.userId, kNameTicketItem) - 1;
    RewardRows::Leave(c.store, c.userId, RewardRows::Holding::Bag, kNameTicketItem, left);
    c.store.SetName(c.userId, name);
    auto notify = std::make_unique<CG::GCUpdateItemNotifyPacket>();
    notify->IsNew = false;
    PellowBase::Item item;
    item.Id = kNameTicketItem;
    item.TableId = kNameTicketItem;
    item.Amount = left;
    notify->Item = item;
    out.push_back(std::move(notify));
    ans->NewNickName = name;
  }
  // The notify first: the client's mirror holds the new count when the answer arrives.
  out.push_back(std::move(ans));
  return out;
}

PacketList DeleteUser(GameContext& c, const PellowBase::PacketBase&) {
  auto ans = std::make_unique<CG::GCDeleteUserAnsPacket>();
  if (c.userId == 0)
    ans->ErrorCode = ContentsErrorCode::UNKNOWN;
  else
    c.store.DeleteAccount(c.userId);
  PacketList out;
  out.push_back(std::move(ans));
  return out;
}

}  // namespace

void InstallAccountFamily(StandInServer& server) {
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_ChangeNickNameReqPacketId), ChangeNickName);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_DeleteUserReqPacketId), DeleteUser);
}

}  // namespace VantrelPuzzle::StandIn
