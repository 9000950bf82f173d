#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "data/SimpleRewardItem.h"
#include "engine/CancellationToken.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeName.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"
#include "gameui/item/RewardItemComponentInFxEffect.h"

namespace VantrelPuzzle::Data {
class IItem;
}

namespace VantrelPuzzle::GameItem {

// One entry of the reward window.
class RewardItemData {
 public:
  const Data::IItem* itemInfo = nullptr;
  int64_t itemAmount = 0;
};

// The shared window that reveals granted items: up to four in the fixed
// slots of the short mode, more as copies in the scroll view of the long
// mode. While enabled it holds one count of the dialogue lock.
class RewardUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, RewardUI)
  ENGINE_COMPONENT(RewardUI)

  static constexpr int RewardSound = 4350;  // 보상_획득
  static constexpr size_t ShortModeMax = 4;
  static constexpr float StartSeconds = 1.0f;
  static constexpr float IdleAfterSeconds = 3.0f;
  static constexpr float RevealStepSeconds = 0.1f;
  static constexpr const char* DeletedMessageKey = "SystemInfo/MaxStack_Message_Deleted";
  static constexpr const char* DefaultTitleKey = "Common/ReceiveRewardTitle";

  bool _lockTrigger = true;
  Engine::Ref<Engine::Text> title;
  std::vector<RewardItemData> _rewards;
  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<Engine::ScrollRect> scrollView;
  Engine::Ref<RewardItemComponentInFxEffect> itemObject;
  std::vector<Engine::Ref<RewardItemComponentInFxEffect>> shortModeItems;
  std::vector<Engine::Ref<RewardItemComponentInFxEffect>> listItems;
  std::shared_ptr<Engine::CancellationTokenSource> externalCTS = std::make_shared<Engine::CancellationTokenSource>();

  // A null title is the default one. Entries whose id has no item row are
  // left out; with none left (or a single one of amount 0) no window opens,
  // the deleted-items toast shows and closeCallback runs at once.
  static void ShowReward(const Network::SimpleRewardItem* simpleReward, const std::string* titleString);
  static void ShowReward(const std::vector<Network::SimpleRewardItem>& rewards, const std::string* title = nullptr);
  static void ShowReward(const std::vector<Network::SimpleRewardItem>& rewards, const std::string* title,
                         std::function<void(Drovane::BaseUI*)> closeCallback);

  // For screens that open the window themselves; unknown ids are left out.
  void SetReward(const Network::SimpleRewardItem& reward, const std::string* titleString);
  void SetReward(const std::vector<Network::SimpleRewardItem>& rewards, const std::string* titleString);
  void Close() override;

  bool IsLongMode() const { return _longMode; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;

  static Drovane::BaseUI* Build(Engine::GameObject* go, const nlohmann::json& params);
  // The window and cell templates. Idempotent.
  static void Register();

 private:
  void _SetTitleText(const std::string* titleString);
  void _InitGrid();
  void MakeItems();
  void MakeItemsShortMode();
  Engine::Routine PalyAniLong();
  Engine::Routine PalyAniShort();
  Engine::Routine StartEffect(Engine::CancellationToken token);
  Engine::Routine StartEffectShortMode(Engine::CancellationToken token);
  Engine::Routine _Reveal(std::vector<Engine::Ref<RewardItemComponentInFxEffect>> items,
                          Engine::CancellationToken token);
  void _Play(const char* state);

  bool _longMode = false;
  // The dialogue manager IDialogueLock locked, if it still exists.
  Engine::Ref<Engine::Component> _lockedDialogue;
};

}  // namespace VantrelPuzzle::GameItem
