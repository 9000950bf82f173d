/*
 * Shows which login platforms are linked, starts a Google link and claims the linking reward. The
 * rows and the reward panel draw from the shared ServerDataContainer: a server answer changes it
 * first, and the panels are redrawn afterwards. ClickConnect raises the window's connecting flag
 * before the sign-in, and the accepted answer lowers it through OnPlatformConnectEnd. Callbacks
 * hold Refs and test them, since a window or panel may be gone by the time an answer comes.
 */
#include "boot/UIAccountConnect.h"

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "boot/PlatformManager.h"
#include "data/DataTable.h"
#include "data/localization/Localization.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/ButtonBinding.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/RewardUI.h"
#include "network/NetworkController.h"
#include "network/state/DotAlarmController.h"
#include "network/state/LastLoginInfo.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Boot {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::LoginPlatformType;

namespace {
Network::ServerDataContainer* Mirror() { return Network::ServerDataContainer::TryInstance(); }
// A missing container or an unset platform set counts as not linked, so the row then offers its
// link button.
bool Linked(LoginPlatformType type) {
  auto* m = Mirror();
  return m && m->LoginPlatformTypeSet && m->LoginPlatformTypeSet->contains(type);
}
Network::GameSession* Session() {
  auto* c = Network::NetworkController::Instance();
  return c ? c->GetGameSession() : nullptr;
}
Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}
}  // namespace

void PlatformConnectionState::UpdateUI() {
  if (emptyOrConnect) emptyOrConnect->Select(Linked(platformType) ? 1 : 0);
}

void PlatformConnectionState::ClickConnect() {
  // The Guest and Apple rows share this handler. Their presses end here, before the connecting
  // flag is touched.
  if (platformType != LoginPlatformType::Google) return;
  PlatformManager* platform = PlatformManager::Instance.Get();
  if (!platform || !window) return;
  // Raised after the checks above, so a press that cannot start a sign-in does not block the back
  // key.
  window->OnPlatformConnectStart();
  Engine::Ref<UIAccountConnect> owner = window;
  // Copied so that the callback need not reach back into this row, which is not kept by a Ref
  // here.
  const LoginPlatformType type = platformType;
  platform->SignInGoogle([owner, type](const std::string& userId) {
    Network::GameSession* session = Session();
    if (!session) {
      Engine::Log::Warning("boot: no game session; the link is not sent");
      return;
    }
    auto req = std::make_unique<CG::CGAddNewLoginPlatformTypeReqPacket>();
    req->NewKey = userId;
    req->NewLoginPlatformType = type;
    session->SendPacketAutoLockT<CG::GCAddNewLoginPlatformTypeAnsPacket>(
        std::move(req), PellowShare::Packet::CGPacketId::GC_AddNewLoginPlatformTypeAnsPacketId,
        std::function<void(CG::GCAddNewLoginPlatformTypeAnsPacket&)>(
            [owner, userId](CG::GCAddNewLoginPlatformTypeAnsPacket& ans) {
              if (auto* m = Mirror()) {
                // The set is optional and may not exist yet, so it is created before the insert.
                // The insert has to precede OnPlatformConnectEnd, which redraws the rows and the
                // reward from this set.
                if (!m->LoginPlatformTypeSet) m->LoginPlatformTypeSet.emplace();
                m->LoginPlatformTypeSet->insert(ans.NewLoginPlatformType);
              }
              // Stored only once the server holds the link: a Google key it
              // refused would log the next boot into another account and lose
              // the guest's.
              LastLoginInfo::SetLastLoginInfo(LoginPlatformType::Google, userId);
              if (owner) owner->OnPlatformConnectEnd();
            }));
  });
}

void PlatformReward::UpdateUI() {
  auto* m = Mirror();
  const bool received = m && m->ReceivePlatformReward;
  // Once received, the button goes to its disabled state and the amount is hidden. The early
  // return leaves the amount text as it was, which does not show while its root is inactive.
  if (received) {
    if (rewardButton) rewardButton->SetDisableState(true);
    if (rewardRoot) rewardRoot->SetActive(false);
    return;
  }
  int linked = 0;
  // Each comparison adds 0 or 1. A set of Guest alone gives 0 and a disabled button; Guest and
  // Google give 1 and an enabled one.
  if (m && m->LoginPlatformTypeSet)
    for (LoginPlatformType t : *m->LoginPlatformTypeSet) linked += t != LoginPlatformType::Guest;
  if (rewardButton) rewardButton->SetDisableState(linked == 0);
  if (rewardRoot) rewardRoot->SetActive(true);
  auto* tables = Data::DataTable::Instance();
  // A missing table shows an amount of 0. This number is for display; the item shown after a claim
  // comes from the server's answer.
  const int amount = tables && tables->commonConfigTable
                         ? tables->commonConfigTable->GetConfigData(PellowBase::CommonConfigType::AccountLinkRewardDia)
                         : 0;
  if (rewardAmount) rewardAmount->SetText(std::to_string(amount));
}

void PlatformReward::ClickReward() {
  Network::GameSession* session = Session();
  if (!session) return;
  // The panel may be destroyed before the answer comes. The received flag and the alarm are still
  // updated then, and just the redraw is skipped.
  Engine::Ref<PlatformReward> self(this);
  session->SendPacketAutoLockT<CG::GCReceivePlatformRewardAnsPacket>(
      std::make_unique<CG::CGReceivePlatformRewardReqPacket>(),
      PellowShare::Packet::CGPacketId::GC_ReceivePlatformRewardAnsPacketId,
      std::function<void(CG::GCReceivePlatformRewardAnsPacket&)>([self](CG::GCReceivePlatformRewardAnsPacket& ans) {
        // An answer may carry no item. The popup is then skipped, but the reward still counts as
        // received.
        if (ans.RewardItem) {
          Network::SimpleRewardItem item;
          item.ItemAmount = ans.RewardItem->ItemAmount;
          item.ItemTableId = ans.RewardItem->ItemTableId;
          GameItem::RewardUI::ShowReward({item});
        }
        // Set before UpdateUI, which reads this flag; in the other order the panel would be
        // redrawn as still claimable.
        if (auto* m = Mirror()) m->ReceivePlatformReward = true;
        if (auto* alarms = Lobby::DotAlarmController::Instance())
          alarms->RemoveAlarm(Lobby::DotALARM_TYPE::옵션_계정_연동_보상_획득_가능);
        if (self) self->UpdateUI();
      }));
}

// The disabled button stands for two cases, already received or no non-guest platform linked, and
// the flag picks the message. Without a container the player is told that a link is needed.
void PlatformReward::ClickRewardDisable() {
  auto* m = Mirror();
  UIToastMessage::Show(Localization::GetLocalString(
      m && m->ReceivePlatformReward ? "Menu/Account_ConnectRewardDesc" : "Menu/Account_ConnectRewardNeedDesc"));
}

void UIAccountConnect::OnPlatformConnectEnd() {
  _platformConnecting = false;
  // The connecting flag is already down here, so the back key works again even if a row or the
  // reward panel is missing.
  for (auto& p : platforms)
    if (p) p->UpdateUI();
  if (platformReward) platformReward->UpdateUI();
}

bool UIAccountConnect::OnBackButton() {
  if (_platformConnecting) return false;
  return BaseUI::OnBackButton();
}

Drovane::BaseUI* UIAccountConnect::Make(Engine::GameObject* go) {
  auto* window = go->AddComponent<UIAccountConnect>();
  const std::pair<const char*, LoginPlatformType> entries[] = {
      {"Guest", LoginPlatformType::Guest}, {"Google", LoginPlatformType::Google}, {"Apple", LoginPlatformType::Apple}};
  for (const auto& [name, type] : entries) {
    Engine::GameObject* row = Child(go, name);
    auto* state = row->AddComponent<PlatformConnectionState>();
    state->platformType = type;
    state->window = window;
    Engine::GameObject* choice = Child(row, "EmptyOrConnect");
    auto* selector = choice->AddComponent<Drovane::GameObjectSelector>();
    // Not linked: the link button; linked: a mark naming the platform.
    Engine::GameObject* empty = Child(choice, "Empty");
    Engine::GameObject* connect = Child(choice, "Connect");
    Child(connect, "Linked")->AddComponent<Engine::Text>()->SetText(std::string(name) + " linked");
    // The order is fixed by UpdateUI, which selects 0 for not linked and 1 for linked.
    selector->selectObjects = {Engine::Ref<Engine::GameObject>(empty), Engine::Ref<Engine::GameObject>(connect)};
    selector->Select(0);
    Engine::Ref<PlatformConnectionState> entry(state);
    Engine::GameObject* connectButton = Child(empty, "ConnectButton");
    Child(connectButton, "Label")->AddComponent<Engine::Text>()->SetText(name);
    Drovane::ButtonBinding::Bind(connectButton->AddComponent<Engine::Button>(), "ClickConnect", [entry] {
      if (entry) entry->ClickConnect();
    });
    state->emptyOrConnect = selector;
    window->platforms.emplace_back(state);
  }
  Engine::GameObject* rewardGo = Child(go, "PlatformReward");
  auto* reward = rewardGo->AddComponent<PlatformReward>();
  reward->window = window;
  Engine::GameObject* button = Child(rewardGo, "RewardButton");
  button->AddComponent<Engine::Image>();
  reward->rewardButton = button->AddComponent<Drovane::DisableStateButton>();
  // The bound action is empty because the work sits in the two listeners below, one for the normal
  // state and one for the disabled state.
  Drovane::ButtonBinding::Bind(reward->rewardButton.Get(), "ClickReward", [] {});
  // Holds the amount text, so hiding this root in UpdateUI hides the amount while the button stays
  // visible.
  reward->rewardRoot = Child(rewardGo, "RewardRoot");
  reward->rewardAmount = Child(reward->rewardRoot.Get(), "RewardAmount")->AddComponent<Engine::Text>();
  Engine::Ref<PlatformReward> r(reward);
  reward->rewardButton->OnClickNoraml().AddListener([r] {
    if (r) r->ClickReward();
  });
  reward->rewardButton->OnClickDisable().AddListener([r] {
    if (r) r->ClickRewardDisable();
  });
  window->platformReward = reward;
  return window;
}

}  // namespace VantrelPuzzle::Boot
