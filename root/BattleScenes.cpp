#include "root/BattleScenes.h"

#include <string>

#include "PellowEnums.h"
#include "battle/BattleManager.h"
#include "battle/modes/BattleModeTemplates.h"
#include "battle/modes/ProloguePlayer.h"
#include "battle/staging/BattleBGM.h"
#include "battle/staging/BattleCameraController.h"
#include "battle/staging/BattleResultPosePoint.h"
#include "battle/staging/CaptureScene.h"
#include "battle/staging/MountCaptureCage.h"
#include "battle/staging/MountCaptureTimelinePlayer.h"
#include "battle/staging/ParentFollowConstraint.h"
#include "battle/staging/PuzzleFxManager.h"
#include "battle/staging/PveVcamTransform.h"
#include "battle/staging/StageIntro.h"
#include "battle/staging/WinnerPosePlayer.h"
#include "battle/staging/WinnerPosePoint.h"
#include "battle/ui/BattleRetry.h"
#include "battle/ui/BattleWindows.h"
#include "battle/ui/EnemyHud.h"
#include "battle/ui/HPIndicator.h"
#include "battle/ui/MountCaptureUI.h"
#include "battle/ui/PuzzleUIManager.h"
#include "battle/ui/SkillUseIndicator.h"
#include "battle/ui/TotalWarModeUI.h"
#include "battle/ui/TrailMove.h"
#include "battle/ui/UserHud.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/TemplateRegistry.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/timeline/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/core/ParticleObject.h"
#include "gameui/character/CharacterTemplates.h"
#include "gameui/character/NextAnimationBehaviour.h"
#include "gameui/common/GetGameUIAtlasPath.h"
#include "gameui/common/MonsterComponent.h"
#include "gameui/common/PuzzleFlyCombo.h"
#include "gameui/common/PuzzleFlyDamage.h"
#include "gameui/presentation/GuidedMissileObject.h"
#include "gameui/presentation/LineObject.h"
#include "puzzle/PuzzleBoardTemplate.h"
#include "puzzle/PuzzleManager.h"
#include "root/scene/PuzzleBattleScene.h"
#include "skill/ComboManager.h"
#include "skill/SkillTemplates.h"
#include "sprite/SpriteCharacterTemplate.h"

namespace VantrelPuzzle::Battle {

namespace {

constexpr const char* kSceneNames[] = {"BattleScene_Area1", "BattleScene_Area2", "SearchScene_1", "SearchScene_2",
                                       "BattleScene_TotalWar"};
constexpr const char* kStageModeAsset = "BattleMode_Stage";
constexpr const char* kMountCaptureModeAsset = "BattleMode_MountCapture";
constexpr const char* kTotalWarModeAsset = "BattleMode_TotalWar";
constexpr const char* kPrologueModeAsset = "BattleMode_Prologue";
// The prologue battle's scene.
constexpr const char* kPrologueSceneName = "Field";

Engine::GameObject* Child(Engine::Transform* parent, const char* name, bool ui = false) {
  Engine::GameObject* go = ui ? Engine::GameObject::CreateUI(name) : Engine::GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  return go;
}

// One trail type: the flying template and its hit effect, kept inactive as
// the pools' originals.
PuzzleBlockTrailInfo Trail(Engine::Transform* root, TrailType type) {
  const std::string name = std::string("Trail_") + std::string(Data::EnumName(type));
  Engine::GameObject* trail = Child(root, name.c_str());
  PuzzleBlockTrailInfo info;
  info.trailMove = trail->AddComponent<InGameUI::TrailMove>();
  trail->SetActive(false);
  Engine::GameObject* hit = Child(root, (name + "_Hit").c_str());
  auto* particle = hit->AddComponent<Drovane::ParticleObject>();
  particle->duration = 0.5f;
  info.trailHit = particle;
  hit->SetActive(false);
  return info;
}

// The scene's pictures as the catalog describes them (nothing draws here); null when it has none.
Engine::SpritePtr CatalogSprite(const std::string& address) {
  auto entry = Engine::AssetCatalog::Find(address);
  if (!entry || entry->type != Engine::AssetType::Sprite) return nullptr;
  auto sprite =
      std::make_shared<Engine::Sprite>(*Engine::Sprite::Create(entry->name, {0, 0, entry->width, entry->height}));
  sprite->id = entry->guid.empty() ? entry->address : entry->guid;
  return sprite;
}

// Fire, Ice, Wind, Light and Dark, the order of the user HUD's mount element icons.
constexpr PellowBase::CharacterElementType kElements[] = {
    PellowBase::CharacterElementType::Fire, PellowBase::CharacterElementType::Ice,
    PellowBase::CharacterElementType::Wind, PellowBase::CharacterElementType::Light,
    PellowBase::CharacterElementType::Dark};

Engine::SpritePtr ElementIcon(PellowBase::CharacterElementType element) {
  return CatalogSprite(
      Hero::GetGameUIAtlasPath::GetElementSpriteName(Hero::GetGameUIAtlasPath::AtlasTypes::Common, element));
}

template <typename T>
T* Hud(Engine::Transform* root, const char* name) {
  Engine::GameObject* go = Child(root, name, true);
  auto* hud = go->AddComponent<T>();
  hud->characterName = Child(go->transform(), "Name", true)->template AddComponent<Engine::Text>();
  hud->hpSlider = Child(go->transform(), "HpBar", true)->template AddComponent<Engine::Slider>();
  hud->shieldSlider = Child(go->transform(), "ShieldBar", true)->template AddComponent<Engine::Slider>();
  hud->hpDamageAniRectTr =
      static_cast<Engine::RectTransform*>(Child(go->transform(), "HpDamageAni", true)->transform());
  return hud;
}

void BuildStageBattleScene() {
  Engine::DeferAwake defer;
  // The scene object first: it is the scene's entry point.
  Engine::GameObject* sceneObject = Engine::GameObject::Create("PuzzleBattleScene");
  auto* scene = sceneObject->AddComponent<Drovane::PuzzleBattleScene>();
  scene->bgm = Drovane::AUDIO_EVENT_BGM::NONE;
  scene->cacheType = Drovane::AssetCacheType::Ingame;

  // The board, its effects, numbers and combo counter.
  auto* puzzle = Engine::GameObject::Create("PuzzleManager")->AddComponent<Puzzle::PuzzleManager>();
  Puzzle::PuzzleBoardTemplate::Build(puzzle, 7, 5);
  scene->puzzleManager = puzzle;
  if (Engine::GameObject* fx = Engine::TemplateRegistry::Build("PuzzleFxManager")) fx->SetActive(true);
  auto* combo = Engine::GameObject::Create("ComboManager")->AddComponent<ComboManager>();
  combo->matchSound = {4101, 4102, 4103, 4104, 4105};

  Engine::GameObject* canvas = Engine::GameObject::CreateUI("PuzzleCanvas");
  auto* scaler = canvas->AddComponent<Engine::CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  auto* ui = Child(canvas->transform(), "PuzzleUIManager", true)->AddComponent<PuzzleUIManager>();
  ui->uiCanvasScalers = {scaler};
  ui->upperCanvasRoot = static_cast<Engine::RectTransform*>(Child(canvas->transform(), "Upper", true)->transform());
  ui->lowerCanvasRoot = static_cast<Engine::RectTransform*>(Child(canvas->transform(), "Lower", true)->transform());
  ui->comboAttach = static_cast<Engine::RectTransform*>(Child(canvas->transform(), "ComboAttach", true)->transform());
  Engine::GameObject* damage = PuzzleFlyDamage::Build();
  damage->transform()->SetParent(ui->upperCanvasRoot.Get(), false);
  ui->puzzleFlyDamage = damage->GetComponent<PuzzleFlyDamage>();
  Engine::GameObject* flyCombo = PuzzleFlyCombo::Build(5);
  flyCombo->transform()->SetParent(ui->comboAttach.Get(), false);
  ui->puzzleFlyCombo = flyCombo->GetComponent<PuzzleFlyCombo>();
  ui->puzzleCamera = Engine::GameObject::Create("PuzzleCamera")->AddComponent<Engine::Camera>();
  // The damage numbers carry their element's icon.
  for (PellowBase::CharacterElementType element : kElements)
    if (Engine::SpritePtr icon = ElementIcon(element)) ui->elementIconDic[element] = icon;
  // Damage of every element at once carries the all-elements slot icon.
  if (Engine::SpritePtr all = CatalogSprite("FarmUI[icon_slot_all]"))
    ui->elementIconDic[PellowBase::CharacterElementType::ALL] = all;

  // The battle: cameras, spawn points, HUDs, trails, poses and the mode's template.
  Engine::GameObject* battleObject = Engine::GameObject::Create("BattleManager");
  Engine::Transform* root = battleObject->transform();
  auto* battle = battleObject->AddComponent<BattleManager>();
  battle->stageModeAsset = kStageModeAsset;
  battle->mountCaptureModeAsset = kMountCaptureModeAsset;
  battle->totalWarModeAsset = kTotalWarModeAsset;
  battle->prologueModeAsset = kPrologueModeAsset;
  battle->worldCamera = Child(root, "WorldCamera")->AddComponent<Engine::Camera>();
  battle->puzzleCamera = ui->puzzleCamera->gameObject();
  battle->riderSpawnPoint = Child(root, "RiderSpawnPoint")->transform();
  battle->mountSpawnPoint = Child(root, "MountSpawnPoint")->transform();
  battle->mountSpawnPoint->SetLocalPosition({0, 0, 6});
  Engine::GameObject* target = Child(root, "EnemyCharacterTarget");
  target->transform()->SetLocalPosition({0, 4, 0});
  battle->enemyCharacterTarget = target->AddComponent<InGameUI::TrailTargetArea>();
  Engine::GameObject* hudRoot = Child(canvas->transform(), "HudRoot", true);
  battle->hudRoot = hudRoot;
  battle->userHud = Hud<UserHud>(hudRoot->transform(), "UserHud");
  // An icon per mount slot, showing the element of the mount in it.
  for (int slot = 1; slot <= 5; ++slot) {
    const std::string name = "MountIcon" + std::to_string(slot);
    Engine::GameObject* icon = Child(battle->userHud->transform(), name.c_str(), true);
    battle->userHud->mountIcons.emplace_back(icon->AddComponent<Engine::Image>());
    icon->SetActive(false);
  }
  for (PellowBase::CharacterElementType element : kElements)
    battle->userHud->mountElementIcons.push_back(ElementIcon(element));
  auto* enemyHud = Hud<EnemyHud>(hudRoot->transform(), "EnemyHud");
  enemyHud->monsterComponent = Child(enemyHud->transform(), "MonsterPanel", true)->AddComponent<MonsterComponent>();
  // Skill lines start at each HUD; the enemy's skills are named on a banner
  // that grows in over a second.
  battle->userHud->skillLineFxRoot = Child(battle->userHud->transform(), "SkillLineFxRoot", true)->transform();
  enemyHud->skillLineFxRoot = Child(enemyHud->transform(), "SkillLineFxRoot", true)->transform();
  enemyHud->skillIndicatorRoot = Child(enemyHud->transform(), "SkillIndicatorRoot", true)->transform();
  Engine::GameObject* banner = Child(enemyHud->transform(), "SkillUseIndicator", true);
  auto* bannerIndicator = banner->AddComponent<InGameUI::SkillUseIndicator>();
  bannerIndicator->skillName = Child(banner->transform(), "SkillName", true)->AddComponent<Engine::Text>();
  auto* grow = banner->AddComponent<Engine::TweenAnimation>();
  grow->from = {0.8f, 0.8f, 1.0f};
  grow->duration = 1.0f;
  banner->SetActive(false);
  enemyHud->skillUseIndicator = bannerIndicator;
  battle->enemyHud = enemyHud;
  // The HP lead indicator both HUDs share: one colour group, a mark per side.
  Engine::GameObject* indicatorObject = Child(root, "HPIndicator");
  auto* indicator = indicatorObject->AddComponent<InGameUI::HPIndicator>();
  indicator->root = Child(indicatorObject->transform(), "Root");
  auto* colors = Child(indicator->root->transform(), "Colors")->AddComponent<InGameUI::HPIndicatorColor>();
  colors->balanced = {0.0f, 0.0f, 0.0f, 0.0f};
  colors->enemySlightLead = {1.0f, 0.5f, 0.0f, 0.5f};
  colors->enemySignificantLead = {1.0f, 0.0f, 0.0f, 0.8f};
  indicator->colorSets = {colors};
  indicator->playerLead = {Child(indicator->root->transform(), "PlayerLead")};
  indicator->enemyLead = {Child(indicator->root->transform(), "EnemyLead")};
  battle->userHud->hpIndicator = indicator;
  enemyHud->hpIndicator = indicator;
  battle->battleCameraController = Child(root, "BattleCamera")->AddComponent<BattleCameraController>();
  // The virtual cameras' anchors: head, chest and pelvis of each side.
  for (PveTargetType side : {PveTargetType::Rider, PveTargetType::Mount})
    for (auto bone : {GameItem::CHARACTER_TRANSFORM_TYPE::HEAD, GameItem::CHARACTER_TRANSFORM_TYPE::CHEST,
                      GameItem::CHARACTER_TRANSFORM_TYPE::PELVIS}) {
      const std::string name =
          std::string(side == PveTargetType::Rider ? "Rider_" : "Mount_") + std::string(Data::EnumName(bone));
      Engine::GameObject* anchor = Child(battle->battleCameraController->transform(), name.c_str());
      auto* follow = anchor->AddComponent<ParentFollowConstraint>();
      follow->source = anchor->transform();
      auto* vcam = anchor->AddComponent<PveVcamTransform>();
      vcam->targetType = side;
      vcam->transformType = bone;
      vcam->constraint = follow;
      battle->battleCameraController->vcamTargets.emplace_back(vcam);
    }
  battle->defaultCameraPosition = Child(root, "DefaultCameraPosition")->transform();
  Engine::Transform* trails = Child(root, "Trails")->transform();
  for (int t = 0; t <= static_cast<int>(TrailType::SpecialBlock); ++t)
    battle->trails[static_cast<TrailType>(t)] = Trail(trails, static_cast<TrailType>(t));
  battle->dangerIndicator = Child(canvas->transform(), "DangerIndicator", true);
  battle->pauseButton = Child(canvas->transform(), "PauseButton", true);
  battle->pauseButton->AddComponent<Engine::Button>()->onClick.AddPersistentListener([] {
    if (BattleManager* manager = BattleManager::Instance()) manager->StopGame();
  });
  ui->buttonPause = battle->pauseButton;
  Engine::GameObject* pose = Child(root, "ResultPosePoint");
  auto* resultPose = pose->AddComponent<BattleResultPosePoint>();
  resultPose->characterPivot = Child(pose->transform(), "CharacterPivot")->transform();
  resultPose->cameraPivot = Child(pose->transform(), "CameraPivot")->transform();
  battle->resultPosePoint = resultPose;
  Child(root, "WinnerPosePoint")->AddComponent<WinnerPosePoint>();

  // The intro: a decoration per stage and the stage intro's timeline.
  auto* selector = Child(root, "IntroSelector")->AddComponent<StageIntroSelector>();
  for (int i = 0; i < 3; ++i)
    selector->selectObjs.emplace_back(Child(selector->transform(), ("Decoration" + std::to_string(i + 1)).c_str()));
  Engine::GameObject* intro = Child(selector->transform(), "StageIntro");
  auto* director = intro->AddComponent<Engine::PlayableDirector>();
  try {
    director->playableAsset = Engine::TimelineAsset::Load("StageIntro");
  } catch (const std::exception& ex) {
    // Without its timeline the battle starts with the plain appearance.
    Engine::Log::Error(std::string("battle: ") + ex.what());
  }
  auto* introTimeline = intro->AddComponent<StageIntroTimeline>();
  introTimeline->Director = director;
  selector->stageIntro = introTimeline;
  intro->SetActive(false);
  // The total-war intro has no timeline of its own: the battle starts with the plain appearance.
  Engine::GameObject* totalWarIntro = Child(selector->transform(), "TotalWarIntro");
  auto* totalWarTimeline = totalWarIntro->AddComponent<StageIntroTimeline>();
  totalWarTimeline->Director = totalWarIntro->AddComponent<Engine::PlayableDirector>();
  selector->totalwarIntro = totalWarTimeline;
  totalWarIntro->SetActive(false);
  scene->battleManager = battle;
  scene->introSelector = selector;
  Engine::GameObject::Create("BattleBGM")->AddComponent<BattleBGM>();
}

}  // namespace

void BattleScenes::Register() {
  GameItem::CharacterTemplates::RegisterKind();
  GameItem::NextAnimationBehaviour::Register();
  ::VantrelPuzzle::Battle::Skill::SkillTemplates::RegisterKind();
  BattleModeTemplates::RegisterKind();
  Skill::PuzzleFxManager::RegisterTemplateKinds();
  GuidedMissileObject::RegisterTemplateKind();
  LineObject::RegisterTemplateKind();
  PuzzleUIManager::RegisterTemplateKinds();
  WinnerPosePlayer::RegisterTemplateKind();
  Quill::TwoD::SpriteCharacterTemplate::RegisterTemplate();
  BattleWindows::Register();
  InGameUI::BattleRetry::RegisterTemplate();
  InGameUI::MountCaptureUI::RegisterTemplateKind();
  InGameUI::TotalWarModeUI::RegisterTemplateKind();
  MountCaptureCage::RegisterTemplateKind();
  MountCaptureTimelinePlayer::RegisterTemplateKind();
  // Loaded beside a capture battle, hidden until a capture succeeds.
  Engine::SceneManager::RegisterScene(CaptureScene::SceneName, [](Engine::Scene) { CaptureScene::BuildScene(); });
  ProloguePlayer::RegisterTemplateKind();
  for (const char* name : kSceneNames)
    Engine::SceneManager::RegisterScene(name, [](Engine::Scene) { BuildStageBattleScene(); });
  Engine::SceneManager::RegisterScene(kPrologueSceneName, [](Engine::Scene) { BuildStageBattleScene(); });
}

}  // namespace VantrelPuzzle::Battle
