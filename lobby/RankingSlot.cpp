/*
 * Fills one ranking row from a record and opens the ranked player's heroes when it is clicked.
 * Build creates the parts, BindButton connects the click, and SetRankingSlot may then be called
 * again and again as the row is reused. Each fill keeps its own copy of the record for a later
 * click and starts an asynchronous trophy load. A click locks input, asks the server for details
 * and passes a copy of the answer to the hero window. Callbacks hold a Ref to the row and resolve
 * it when they run, because the row may be gone by then.
 */
#include "lobby/RankingSlot.h"

#include <memory>
#include <string>

#include "PellowGameRequestsB.h"
#include "data/DataTable.h"
#include "data/DefsValue.h"
#include "data/StageTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/scene/BaseSceneManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/GetGameUIAtlasPath.h"
#include "hero/UIHero.h"
#include "network/NetworkController.h"
#include "network/state/DotAlarmController.h"
#include "network/state/ServerDataContainer.h"
#include "scenenav/ISceneNavigator.h"

namespace VantrelPuzzle::Lobby {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::RankingType;

namespace {

// Passed to the trophy lookup in place of a real rank when the row has no record or is set empty.
constexpr int32_t kEmptyTrophyRank = 99;

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

Engine::Text* Label(Engine::GameObject* parent, const std::string& name) {
  return Child(parent, name)->AddComponent<Engine::Text>();
}

// A part that is missing or destroyed is skipped, so a row without some of its parts can still be
// filled.
void SetText(const Engine::Ref<Engine::Text>& ref, const std::string& text) {
  if (Engine::Text* t = ref.Get()) t->SetText(text);
}

void SetActive(const Engine::Ref<Engine::GameObject>& ref, bool active) {
  if (Engine::GameObject* go = ref.Get()) go->SetActive(active);
}

}  // namespace

// Copies only the references to parts. The record, ranking type, trophy path and load generation
// keep their defaults, so a copy ignores clicks until it is filled. Its references still point at
// the source's parts until RemapReferences runs.
RankingSlot::RankingSlot(const RankingSlot& other)
    : Engine::Component(other),
      charterIcon(other.charterIcon),
      userNameTxt(other.userNameTxt),
      towalWarInfoObj(other.towalWarInfoObj),
      stageInfoObj(other.stageInfoObj),
      trophyIconImg(other.trophyIconImg),
      commonRankTxt(other.commonRankTxt),
      totalWarPointTxt(other.totalWarPointTxt),
      stageClearInfoTxt(other.stageClearInfoTxt) {}

RankingSlot* RankingSlot::Build(Engine::GameObject* go) {
  auto* slot = go->AddComponent<RankingSlot>();
  slot->charterIcon[0] = Child(go, "charterIcon1");
  slot->charterIcon[1] = Child(go, "charterIcon2");
  slot->userNameTxt = Label(go, "userNameTxt");
  // Players choose their names: shown as written, so markup in one cannot restyle or hide the list.
  slot->userNameTxt->SetRichText(false);
  slot->commonRankTxt = Label(go, "commonRankTxt");
  slot->towalWarInfoObj = Child(go, "towalWarInfoObj");
  // The points label hangs under towalWarInfoObj, and the stage label under stageInfoObj, so
  // switching one parent on or off is enough to show or hide its text.
  slot->totalWarPointTxt = Label(slot->towalWarInfoObj.Get(), "totalWarPointTxt");
  slot->stageInfoObj = Child(go, "stageInfoObj");
  slot->stageClearInfoTxt = Label(slot->stageInfoObj.Get(), "stageClearInfoTxt");
  slot->trophyIconImg = Child(go, "trophyIconImg")->AddComponent<Engine::Image>();
  // Added without a handler: BindButton must be called on this row, and on each copy, before
  // clicks reach it.
  go->AddComponent<Engine::Button>();
  return slot;
}

void RankingSlot::BindButton() {
  Engine::Ref<RankingSlot> self(this);
  Drovane::ButtonBinding::Bind(gameObject()->GetComponent<Engine::Button>(), "OnClickShowRankingUserInfo", [self] {
    if (RankingSlot* slot = self.Get()) slot->OnClickShowRankingUserInfo();
  });
}

// With a record and setEmpty together, the name and hero icon still come from the record, and the
// record is kept for clicks; only the rank, points, stage text and trophy are blanked. With no
// record, the name is "-" and the icon follows the hero id saved in the player's preferences.
void RankingSlot::SetRankingSlot(RankingType rankingType, const PellowBase::RankingData* rankingData, bool setEmpty) {
  _rankingType = rankingType;
  if (rankingData)
    _rankingData = Network::ServerDataContainer::CloneRankingData(*rankingData);
  else
    _rankingData.reset();

  // A record may come without user data. The name is then empty and the hero id 0, which matches
  // neither icon.
  const PellowBase::RankUserData* user = rankingData ? rankingData->UserData.get() : nullptr;
  int32_t heroId = 0;
  if (rankingData) {
    heroId = user ? user->HeroId : 0;
    SetText(userNameTxt, user ? user->Name.value_or("") : std::string());
  } else {
    heroId = Engine::PlayerPrefs::GetInt(DefsValue::LastSelectHeroId, DefsValue::StartSelectHeroId);
    SetText(userNameTxt, "-");
  }
  // Hero ids start at 1 while the array starts at 0: id 2 turns on charterIcon[1] and turns off
  // charterIcon[0]. Any other id turns both off, which also clears what a reused row showed
  // before.
  SetActive(charterIcon[0], heroId == 1);
  SetActive(charterIcon[1], heroId == 2);
  SetActive(towalWarInfoObj, rankingType == RankingType::TotalWar);
  SetActive(stageInfoObj, rankingType == RankingType::Stage);

  int32_t trophyRank = kEmptyTrophyRank;
  if (!rankingData || setEmpty) {
    SetText(commonRankTxt, "-");
    SetText(totalWarPointTxt, "-");
    SetText(stageClearInfoTxt, "-");
  } else {
    SetText(commonRankTxt, Localization::GetLocalString("TotalWar/MvpPlayerRank", rankingData->Rank));
    if (rankingType == RankingType::TotalWar) {
      // The pattern groups thousands and keeps a single zero: 1234567 reads 1,234,567 and 0 reads
      // 0.
      SetText(totalWarPointTxt, Engine::Format::Composite("{0:#,##0}", rankingData->Point));
    } else if (rankingType == RankingType::Stage) {
      const Data::DataTable* tables = Data::DataTable::Instance();
      // In a stage ranking Point carries a stage id, not a score. If the tables or the stage are
      // missing, the text falls back to "-", while the rank and its trophy are still shown.
      const Data::StageData* stage =
          tables && tables->stage ? tables->stage->FindStageData(static_cast<int32_t>(rankingData->Point)) : nullptr;
      if (!stage) Engine::Log::Errorf("lobby: ranked stage {} is not in the stage table", rankingData->Point);
      SetText(stageClearInfoTxt, stage ? Localization::GetLocalString(stage->StageSlotName) : std::string("-"));
    }
    trophyRank = rankingData->Rank;
  }

  _trophySprite = Hero::GetGameUIAtlasPath::GetRankingTrophySprite(trophyRank);
  // Numbers each fill so that a slow load can tell it is out of date. If fill 1 is still loading
  // when fill 2 starts, the counter stands at 2; load 1 then compares 2 with its own 1 and leaves
  // the image alone.
  const uint64_t generation = ++_trophyGeneration;
  _LoadTrophy(Engine::Ref<RankingSlot>(this), _trophySprite, generation).Forget();
}

// Static, with its arguments taken by value, because the row can be destroyed while the load is
// awaited; nothing may touch it before self is resolved again. When the load gives no sprite, the
// image keeps the one it had.
Engine::Task<> RankingSlot::_LoadTrophy(Engine::Ref<RankingSlot> self, std::string path, uint64_t generation) {
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  if (!assets) co_return;
  Engine::Task<std::shared_ptr<Engine::Sprite>> load =
      assets->LoadAssetAsync<Engine::Sprite>(path, Drovane::AssetCacheType::OutGame);
  std::shared_ptr<Engine::Sprite> sprite = co_await load;
  RankingSlot* slot = self.Get();
  // The row was filled again meanwhile: this trophy is no longer its.
  if (!slot || slot->_trophyGeneration != generation || !sprite) co_return;
  if (Engine::Image* image = slot->trophyIconImg.Get()) image->sprite = sprite;
}

// Input stays locked from the request until its outcome. The lock is released in
// _ReceiveRankUserDetailInfo if the row still exists, in the answer handler if it does not, and in
// the error handler when the request fails. A new exit path has to release it too.
void RankingSlot::OnClickShowRankingUserInfo() {
  if (!_rankingData) return;
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  // Checked before the lock is taken, so returning here leaves no lock behind.
  if (!session) {
    Engine::Log::Error("lobby: no game session; the ranked player's heroes are not asked for");
    return;
  }
  Drovane::UIInputLockManager::StartLock(DefsValue::RankingUILockId, -1.0f, true);
  auto request = std::make_unique<CG::CGRankDetailInfoReqPacket>();
  request->UserId = _rankingData->UserId;
  request->RankingType = _rankingType;
  Engine::Ref<RankingSlot> self(this);
  session->SendPacket<CG::GCRankDetailInfoAnsPacket>(
      std::move(request), PellowShare::Packet::CGPacketId::GC_RankDetailInfoAnsPacketId,
      std::function<void(CG::GCRankDetailInfoAnsPacket&)>([self](CG::GCRankDetailInfoAnsPacket& ans) {
        if (RankingSlot* slot = self.Get()) {
          slot->_ReceiveRankUserDetailInfo(ans.RankingDetailInfoData ? &*ans.RankingDetailInfoData : nullptr);
        } else {
          Drovane::UIInputLockManager::CancelLock(DefsValue::RankingUILockId);
        }
      }),
      [](PellowBase::ContentsErrorCode) { Drovane::UIInputLockManager::CancelLock(DefsValue::RankingUILockId); });
}

void RankingSlot::_ReceiveRankUserDetailInfo(const PellowBase::RankingDetailInfoData* detail) {
  // Comes before the early returns, so an answer without details or a missing UI manager still
  // gives input back.
  Drovane::UIInputLockManager::CancelLock(DefsValue::RankingUILockId);
  if (!detail) return;
  auto* manager = Drovane::UIManager::TryInstance();
  if (!manager) return;
  // The window may outlive this row; it keeps its own copy.
  PellowBase::RankingDetailInfoData copy = *detail;
  manager->Show<Hero::UIHero>([copy](Hero::UIHero* hero) {
    if (auto* dots = DotAlarmController::Instance()) dots->RemoveAlarm(static_cast<DotALARM_TYPE>(46));
    Drovane::SceneNavigation::SetLobbySceneViewType(Drovane::LobbySceneViewType::Character);
    hero->Init(copy, HeroUIRoute::FromRanking);
  });
}

// Points the copied references at the copy's own parts; without this, filling the copy would
// redraw the source row. The button's handler is not touched here.
void RankingSlot::RemapReferences(const Engine::CloneMap& map) {
  for (auto& icon : charterIcon) map.Remap(icon);
  map.Remap(userNameTxt);
  map.Remap(towalWarInfoObj);
  map.Remap(stageInfoObj);
  map.Remap(trophyIconImg);
  map.Remap(commonRankTxt);
  map.Remap(totalWarPointTxt);
  map.Remap(stageClearInfoTxt);
}

}  // namespace VantrelPuzzle::Lobby
