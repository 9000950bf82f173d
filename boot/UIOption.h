#pragma once
#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Boot {

class OptionMyItemsView;
class GraphicOptionSetting;

// The options window of the lobby: the account's ids and name, the version
// and server time, sound, graphics quality, the push switches, account
// linking, owned currencies, language, name change and account deletion.
// It reads its values when it starts; each handler writes its change at once.
class UIOption : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, UIOption)
  ENGINE_COMPONENT(UIOption)

  static constexpr const char* ChangeNickNameLock = "UIOptionChangeNickName";

  Engine::Ref<Engine::Text> userName;
  Engine::Ref<Engine::Text> userID;
  Engine::Ref<Engine::Text> versionText;
  Engine::Ref<Engine::Text> serverTime;
  Engine::Ref<Engine::Text> debugText;
  // Index 0 shown while the sound is on, 1 while off.
  std::array<Engine::Ref<Engine::GameObject>, 2> bgSound;
  std::array<Engine::Ref<Engine::GameObject>, 2> effectSound;
  Engine::Ref<Engine::Toggle> tglBgSound;
  Engine::Ref<Engine::Toggle> tglEffectSound;
  Engine::Ref<Engine::Toggle> tglBuildingLevelup;
  Engine::Ref<Engine::Toggle> tglGymTame;
  Engine::Ref<Engine::Toggle> tglStationMission;
  Engine::Ref<Engine::Toggle> tglForgeCraft;
  Engine::Ref<Engine::Toggle> tglProduceStorage;
  Engine::Ref<Engine::Toggle> tglBankDepositMature;
  Engine::Ref<Engine::Toggle> tglSearchTicket;
  Engine::Ref<Engine::Toggle> tglNightMode;
  Engine::Ref<OptionMyItemsView> myitemview;
  Engine::Ref<GraphicOptionSetting> graphicOption;

  void OnClickBGSount(bool isOn);
  void OnClickEffectSount(bool isOn);
  void OnClickAccountConnet();
  void OnClickMyDia();
  void OnClickAccountDelete();
  void OnClick_BuildingLevelup(bool isOn);
  void OnClick_GymTameComplete(bool isOn);
  void OnClick_StationMissionComplete(bool isOn);
  void OnClick_ForgeCraftComplete(bool isOn);
  void OnClick_ProduceStorageMax(bool isOn);
  void OnClick_BankDepositMature(bool isOn);
  void OnClick_SearchTicketMax(bool isOn);
  void OnClick_NightTime(bool isOn);
  void OnClick_CustomerServiceCenter();
  void OnClick_PrivacyPolicy();
  void OnClick_TermsOfUse();
  void OnClick_OperationPolicy();
  void OnClick_Language();
  void OnClick_Credit();
  void OnClickNameChage();

  // The rename request and its answer (the name popup's action).
  static void SendChangeNickName(const std::string& newName);
  // Erases every stored setting and restarts to the login window.
  static void OnAccountDeleted();

  static Drovane::BaseUI* Make(Engine::GameObject* go);

 protected:
  void Start() override;
  void Update() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _ShowName();
  static void _OpenLink(const char* key);
};

}  // namespace VantrelPuzzle::Boot
