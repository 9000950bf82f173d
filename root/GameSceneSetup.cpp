#include "root/GameSceneSetup.h"

#include <memory>

#include "battle/modes/StageConditions.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "framework/scene/FirstEmptyScene.h"
#include "framework/scene/UILoading.h"
#include "framework/scene/WindowTemplates.h"
#include "framework/ui/UIManager.h"
#include "gameui/character/CharacterScene.h"
#include "gameui/item/FullScreenAniDiamondReward.h"
#include "gameui/item/RewardUI.h"
#include "gameui/item/UIMaxStack.h"
#include "gameui/presentation/UICutsceneSkip.h"
#include "hero/CharacterRenderWindowContoller.h"
#include "hero/HeroItemPops.h"
#include "hero/HeroItemPopups.h"
#include "hero/InventoryUI.h"
#include "hero/RenderTextureResizer.h"
#include "hero/UIHero.h"
#include "hero/collection/UICollection.h"
#include "hero/collection/UICollectionDetail.h"
#include "hero/collection/UIVantrelDexMountHabitat.h"
#include "lobby/CharacterGachaScene.h"
#include "root/scene/LoginScene.h"
#include "gameui/common/TitleUI.h"
#include "lobby/UIAttendance.h"
#include "lobby/UIRankingPopUp.h"
#include "lobby/VantrelLobbyUI.h"
#include "network/state/MirrorPlayerState.h"
#include "gameui/common/ConditionViewer.h"
#include "quest/QuestWindows.h"
#include "ranch/world/BuildingFocus.h"
#include "ranch/world/RanchWorldTemplates.h"
#include "root/BattleScenes.h"
#include "root/BootWindows.h"
#include "root/CommonWindows.h"
#include "root/MirrorSubscriptions.h"
#include "root/NetworkUiDefaults.h"
#include "root/scene/BootstrapNativeScene.h"
#include "root/scene/BootstrapScene.h"
#include "root/scene/MainRoot.h"
#include "root/scene/PuzzleBattleScene.h"
#include "root/scene/RestartScene.h"
#include "root/scene/SceneNavigator.h"
#include "root/scene/TotalWarScene.h"
#include "root/scene/VantrelLobbyScene.h"
#include "shop/MailUI.h"
#include "shop/PopupStoreUI.h"
#include "shop/ShopPurchaseServices.h"
#include "shop/UIShop.h"
#include "shop/UIShopProductInfo.h"
#include "shop/gacha/UIGachaPage.h"
#include "shop/gacha/UIGachaRateInfo.h"
#include "stage/StageWindows.h"
#include "stage/UIStageEnterPop.h"
#include "stage/UIStagePage.h"
#include "stage/search/SearchAreaUI.h"
#include "stage/search/SearchInfoPopup.h"
#include "stage/search/SearchPointPopup.h"
#include "stage/search/UIChargeTicket.h"
#include "stage/search/UIWorldMapSelect.h"
#include "stage/totalwar/TotalWarCommon.h"
#include "stage/totalwar/UIMonsterSkillInfoPopup.h"
#include "stage/totalwar/UITotalWar.h"
#include "stage/totalwar/UITotalWarDifficultSelectorPopup.h"
#include "stage/totalwar/UITotalWarEnter.h"
#include "stage/totalwar/UITotalWarRewardPopup.h"
#include "stage/worldmap/UISearchRewardInfoPop.h"
#include "story/DialogueManagerLock.h"
#include "story/dialogue/DialogueTemplates.h"

namespace Drovane {
namespace {

Engine::GameObject* Child(Engine::GameObject* parent, const char* name, bool ui = false) {
  Engine::GameObject* go = ui ? Engine::GameObject::CreateUI(name) : Engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// A scene's entry object is named after its component's class.
template <typename T>
T* SceneObject(AUDIO_EVENT_BGM bgm = AUDIO_EVENT_BGM::NONE, AssetCacheType cache = AssetCacheType::OutGame) {
  Engine::DeferAwake defer;
  Engine::GameObject* go = Engine::GameObject::Create(Engine::TypeName<T>::Short());
  T* scene = go->template AddComponent<T>();
  if constexpr (std::is_base_of_v<BaseScene, T>) {
    scene->bgm = bgm;
    scene->cacheType = cache;
  }
  return scene;
}

BaseUI* MakeLoading(Engine::GameObject* go, const nlohmann::json& params) {
  auto* window = go->AddComponent<UILoading>();
  window->alwaysIgnoreAllClose = true;
  window->layer = UILayer::Upper;
  Engine::GameObject* safe = Child(go, "SafeArea", true);
  window->safeAreaObj = safe;
  window->bgImg = Child(safe, "BgImg", true)->AddComponent<Engine::Image>();
  window->tipImg = Child(safe, "TipImg", true)->AddComponent<Engine::Image>();
  window->loadingGauge = Child(safe, "LoadingGauge", true)->AddComponent<Engine::Slider>();
  auto refs = [&params](const char* key, std::vector<Engine::AssetReference>& out) {
    if (!params.is_object() || !params.contains(key) || !params[key].is_array()) return;
    for (const auto& g : params[key])
      if (g.is_string()) out.emplace_back(g.get<std::string>());
  };
  refs("backgrounds", window->bgImgSprites);
  refs("tips", window->tipImgSprites);
  return window;
}

void RegisterScenes() {
  using namespace VantrelPuzzle;
  Engine::SceneManager::RegisterScene("FirstEmptyScene", [](Engine::Scene) { SceneObject<FirstEmptyScene>(); });
  Engine::SceneManager::RegisterScene("BootstrapNativeScene",
                                      [](Engine::Scene) { SceneObject<BootstrapNativeScene>(); });
  Engine::SceneManager::RegisterScene("LoginScene",
                                      [](Engine::Scene) { SceneObject<Lobby::LoginScene>(AUDIO_EVENT_BGM::BGM_게임시작); });
  Engine::SceneManager::RegisterScene("VantrelLobbyScene", [](Engine::Scene) {
    auto* lobby = SceneObject<VantrelLobbyScene>();
    lobby->ranchCameraRoot = Engine::GameObject::Create("RanchCameraRoot");
    // The ranch behind the lobby; a catalog without it leaves an empty object.
    Engine::GameObject* ranch =
        Engine::AssetCatalog::Find("Ranch") ? Engine::GameObject::Instantiate("Ranch") : nullptr;
    if (!ranch) ranch = Engine::GameObject::Create("Ranch");
    if (auto* focus = ranch->GetComponent<Ranch::BuildingFocus>()) focus->CamRoot = lobby->ranchCameraRoot;
  });
  Engine::SceneManager::RegisterScene("CharacterScene", [](Engine::Scene) {
    Engine::DeferAwake defer;
    Engine::GameObject* root = Engine::GameObject::Create("CharacterScene");
    root->AddComponent<CharacterScene>();
    auto* data = Child(root, "CharacterCustomization")->AddComponent<CharaterCustomizationSceneData>();
    data->characters.emplace_back(Child(root, "Character")->AddComponent<GameItem::CharacterBase>());
    data->fsm = Child(root, "Fsm");
    // The out-game character view: three render worlds and the camera filming them.
    auto* view = Child(root, "CharacterRenderWindow")->AddComponent<Hero::CharacterRenderWindowContoller>();
    auto world = [&](const char* name) {
      Engine::GameObject* go = Child(view->gameObject(), name);
      auto* w = go->AddComponent<Hero::CharacterRenderWorld>();
      w->desk = Child(go, "Desk")->transform();
      w->effectCenter = Child(go, "EffectCenter")->transform();
      go->SetActive(false);
      return w;
    };
    view->riderScene = world("RiderWorld");
    view->mountScene = world("MountWorld");
    view->totalWarScene = world("TotalWarWorld");
    auto* camera = Child(root, Hero::RenderTextureResizer::CameraName)->AddComponent<Engine::Camera>();
    camera->orthographic = false;
  });
  Engine::SceneManager::RegisterScene("TotalWarScene", [](Engine::Scene) {
    SceneObject<TotalWarScene>(AUDIO_EVENT_BGM::BGM_총력전);
  });
  Engine::SceneManager::RegisterScene("CharacterGachaScene", [](Engine::Scene) {
    SceneObject<Lobby::CharacterGachaScene>(AUDIO_EVENT_BGM::BGM_가챠상점);
  });
  Battle::BattleScenes::Register();
  Engine::SceneManager::RegisterScene("RestartScene", [](Engine::Scene) { SceneObject<RestartScene>(); });
  Engine::SceneManager::RegisterScene("Bootstrap", [](Engine::Scene) {
    MainRoot::InstantiateNow();
    SceneObject<BootstrapScene>();
  });
}

// The stage-open check's condition popup opens the condition list window.
void InstallStageConditionPopup() {
  using namespace VantrelPuzzle;
  Battle::StageConditionCheck::openConditionPopup = [](const std::string& title,
                                                       std::vector<Battle::RanchUIConditionCommon> entries) {
    std::vector<Lobby::RanchUIConditionCommon> conditions;
    for (auto& e : entries) conditions.emplace_back(e.desc, e.progress, e.isComplete, e.shotcut);
    if (conditions.empty()) {
      Engine::Log::Warning("quest: the stage's condition popup has no conditions; not shown");
      return;
    }
    auto* manager = UIManager::Instance();
    if (!manager) return;
    manager->Show<Condition::ConditionViewer>([title, conditions](Condition::ConditionViewer* viewer) {
      viewer->SetTitleText(title);
      viewer->SetData(conditions);
    });
  };
}

void RegisterWindows() {
  using namespace VantrelPuzzle;
  WindowTemplates::RegisterKind();
  WindowTemplates::Register("UILoading", &MakeLoading);
  WindowTemplates::Register<Lobby::TitleUI>();
  WindowTemplates::Register<UICutsceneSkip>();
  WindowTemplates::Register("VantrelLobbyUI", &Lobby::VantrelLobbyUI::Make);
  WindowTemplates::Register("UIHero", &Hero::UIHero::Make);
  WindowTemplates::Register("InventoryUI", &Hero::InventoryUI::Make);
  WindowTemplates::Register("UIRankingPopUp", &Lobby::UIRankingPopUp::Make);
  WindowTemplates::Register("UIAttendance", &Lobby::UIAttendance::Make);
  WindowTemplates::Register("UICollection", &Collection::UICollection::Make);
  WindowTemplates::Register("UICollectionDetail_Equipment", &Collection::UICollectionDetail_Equipment::Make);
  WindowTemplates::Register("UICollectionDetail_Mount", &Collection::UICollectionDetail_Mount::Make);
  WindowTemplates::Register("UIVantrelDexMountHabitat", &Dex::UIVantrelDexMountHabitat::Make);
  WindowTemplates::Register("UIWorldMap", &Stage::UIWorldMap::Make);
  WindowTemplates::Register("UIStagePage", &Stage::UIStagePage::Make);
  WindowTemplates::Register("UITotalWar", &Stage::UITotalWar::Make);
  WindowTemplates::Register("UITotalWarEnter", &Stage::UITotalWarEnter::Make);
  WindowTemplates::Register("UITotalWarDifficultSelectorPopup", &Stage::UITotalWarDifficultSelectorPopup::Make);
  WindowTemplates::Register("UITotalWarRewardPopup", &Stage::UITotalWarRewardPopup::Make);
  WindowTemplates::Register("UITotalWarDifficultQuestionPopup", &Stage::TotalWarCommon::MakeDifficultQuestionPopup);
  WindowTemplates::Register("UIWorldMapSelect", &Stage::UIWorldMapSelect::Make);
  WindowTemplates::Register("UIStageEnterPop", &Stage::UIStageEnterPop::Make);
  WindowTemplates::Register("UIChargeTicket", &Search::UIChargeTicket::Make);
  WindowTemplates::Register("UIMonsterSkillInfoPopup", &Stage::UIMonsterSkillInfoPopup::Make);
  WindowTemplates::Register("StageClearConditionPop", &Stage::StageClearConditionPop::Make);
  WindowTemplates::Register("UISearchRewardInfoPop", &Stage::UISearchRewardInfoPop::Make);
  WindowTemplates::Register("SearchAreaUI", &Search::SearchAreaUI::Make);
  WindowTemplates::Register("SearchInfoPopup", &Search::SearchInfoPopup::Make);
  WindowTemplates::Register("SearchPointPopup", &Search::SearchPointPopup::Make);
  WindowTemplates::Register("UIShop", &Shop::UIShop::Make);
  WindowTemplates::Register("UIShopProductInfo", &Shop::UIShopProductInfo::Make);
  WindowTemplates::Register<Shop::PopupStoreUI>();
  WindowTemplates::Register("UIDayWeekQuest", &Quest::UIDayWeekQuest::Make);
  WindowTemplates::Register("UISeasonPass", &Quest::UISeasonPass::Make);
  WindowTemplates::Register("UIMainQuest", &Quest::UIMainQuest::Make);
  WindowTemplates::Register("UIMainQuestPopUp", &Quest::UIMainQuestPopUp::Make);
  WindowTemplates::Register("UIAchievement", &Quest::UIAchievement::Make);
  WindowTemplates::Register("MailUI", &Mail::MailUI::Make);
  WindowTemplates::Register("ConditionViewer", &Condition::ConditionViewer::Make);
  InstallStageConditionPopup();
  WindowTemplates::Register("UIGachaPage", &Shop::UIGachaPage::Make);
  WindowTemplates::Register("UIGachaRateInfo", &Shop::UIGachaRateInfo::Make);
  CommonWindows::Register();
  GameItem::RewardUI::Register();
  GameItem::FullScreenAniDiamondReward::Register();
  GameItem::UIMaxStack::Register();
  WindowTemplates::Register("EquipItemInfoPop", &Hero::EquipItemInfoPop::Make);
  WindowTemplates::Register("MountInfoPop", &Hero::MountInfoPop::Make);
  WindowTemplates::Register("MountBabyInfoPop", &Hero::MountBabyInfoPop::Make);
  WindowTemplates::Register("ChangeEquipItemPop", &Hero::ChangeEquipItemPop::Make);
  WindowTemplates::Register("CostumeInfoPop", &Hero::CostumeInfoPop::Make);
  VantrelPuzzle::Boot::BootWindows::Register();
}

}  // namespace

void GameSceneSetup::RegisterAll() {
  // The first registration gives FirstEmptyScene build index 0.
  if (!Engine::SceneManager::IsRegistered("FirstEmptyScene")) RegisterScenes();
  RegisterWindows();
  VantrelPuzzle::Shop::ShopPurchaseServices::Install();
  SceneNavigation::Install(&SceneNavigator::Shared());
  VantrelPuzzle::Dialogue::DialogueTemplates::RegisterKinds();
  MainRoot::RegisterKind();
  VantrelPuzzle::Ranch::RanchWorldTemplates::RegisterKinds();
  VantrelPuzzle::NetworkUiDefaults::Install();
  // What the shared windows reach of the screens: the scene jumps, the hero
  // pop-ups and the dialogue lock.
  VantrelPuzzle::Hero::HeroItemPopups::Install();
  VantrelPuzzle::Dialogue::DialogueManagerLock::Install();
  // The tables read the player's state from the mirror from the first frame,
  // as they did before any mirror woke.
  VantrelPuzzle::Network::MirrorPlayerState::Install();
  // Before any mirror exists, so nothing it tells goes unheard.
  VantrelPuzzle::Boot::MirrorSubscriptions::Install();
}

}  // namespace Drovane
