/*
 * Builds the building HUD's object trees in code and registers them, together with the building
 * windows' makers, under the names they are requested by. BuildHudRoot makes the world-space
 * canvas. BuildHud makes one HUD and stores a reference to each widget in the BuildingHud
 * component, so a widget that is built but not assigned there stays out of the HUD's reach.
 * RegisterKinds ties both builders and the window makers to their names and has to run before any
 * of those names is looked up.
 */
#include "ranch/building/RanchBuildingTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchSelectable.h"
#include "framework/scene/WindowTemplates.h"
#include "framework/ui/ButtonEx.h"
#include "gameui/item/ItemComponent.h"
#include "gameui/presentation/UITimeCounterComponent.h"
#include "ranch/building/AttractEffect.h"
#include "ranch/building/BuildingHud.h"
#include "ranch/building/BuildingHudWidgets.h"
#include "ranch/building/ui/BuildingBankUI.h"
#include "ranch/building/ui/BuildingCreateConditionPopup.h"
#include "ranch/building/ui/BuildingForgeUI.h"
#include "ranch/building/ui/BuildingFountainUI.h"
#include "ranch/building/ui/BuildingGymUI.h"
#include "ranch/building/ui/BuildingInfoUI.h"
#include "ranch/building/ui/BuildingLevelUpUI.h"
#include "ranch/building/ui/BuildingPubUI.h"
#include "ranch/building/ui/BuildingStationUI.h"
#include "ranch/building/ui/TimeReduceUI.h"
#include "ranch/building/ui/UIAdProduce.h"
#include "story/trigger/TriggerBinder.h"

namespace VantrelPuzzle::Ranch::Building::UI {

namespace {

using Engine::GameObject;

// Children are attached in the order of the calls, so moving a call also moves the object among
// its siblings.
GameObject* Child(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

GameObject* BuildHudRoot(const Engine::TemplateSpec& spec) {
  GameObject* root = GameObject::CreateUI(spec.address);
  root->AddComponent<Engine::Canvas>()->renderMode = Engine::RenderMode::WorldSpace;
  // Further children belong after this one, because the anchor is expected as the canvas's first
  // child.
  Child(root, "HudAnchor");
  return root;
}

GameObject* BuildHud(const Engine::TemplateSpec& spec) {
  // Declared before the first component is added and alive until the function returns, so that the
  // components do not wake while their references are still unset.
  Engine::DeferAwake defer;
  GameObject* root = GameObject::CreateUI(spec.address);
  auto* hud = root->AddComponent<BuildingHud>();

  GameObject* buttons = Child(root, "Buttons");
  auto* ani = buttons->AddComponent<BuildingHudAni>();
  ani->_mainAnimator = buttons->AddComponent<Engine::Animator>();
  ani->btnShowFloatingButtons = Child(buttons, "btnShowFloatingButtons");
  hud->buildingHudAni = ani;
  // The array is sized first and then filled by enum value, so UIButtonExes[5] is Btn_LevelUp. The
  // object's name comes from the same index, which keeps the array, the enum and the names in
  // step.
  hud->UIButtonExes.resize(BuildingUIDefine::HudButtonCount);
  for (int i = 0; i < BuildingUIDefine::HudButtonCount; ++i) {
    const auto type = static_cast<BuildingUIDefine::EBuildingHudButton>(i);
    hud->UIButtonExes[static_cast<size_t>(i)] =
        Child(buttons, std::string(BuildingUIDefine::HudButtonName(type)))->AddComponent<Drovane::ButtonEx>();
  }

  GameObject* name = Child(root, "BuildingHudName");
  auto* plate = name->AddComponent<BuildingHudName>();
  plate->buildingName = Child(name, "buildingName")->AddComponent<Engine::Text>();
  hud->buildingHudName = plate;

  // The panel, its background and its text are stored separately in the HUD. The background is
  // kept as a RectTransform, which gives the HUD access to its size; it starts at 100 by 100.
  GameObject* levelPanel = Child(root, "buildingHudLevelPanel");
  hud->buildingHudLevelPanel = levelPanel;
  GameObject* levelBg = Child(levelPanel, "buildingHudLevelPanelBG");
  levelBg->rectTransform()->SetSizeDelta({100.0f, 100.0f});
  hud->buildingHudLevelPanelBG = levelBg->rectTransform();
  hud->buildingHudLevelText = Child(levelPanel, "buildingHudLevelText")->AddComponent<Engine::Text>();

  GameObject* locked = Child(root, "BuildingHudLocked");
  auto* badge = locked->AddComponent<BuildingHudLocked>();
  badge->lockAnimator = Child(locked, "lockAnimator")->AddComponent<Engine::Animator>();
  badge->bgAnimator = Child(locked, "bgAnimator")->AddComponent<Engine::Animator>();
  // This binder sits on the badge object itself, while the building and produce binders further
  // down get child objects of their own.
  badge->triggerBinder = locked->AddComponent<Trigger::TriggerBinder>();
  hud->buildingHudLocked = badge;

  GameObject* levelUp = Child(root, "BuildingHudLevelUp");
  auto* bar = levelUp->AddComponent<BuildingHudLevelUp>();
  bar->levelupFinishIcon = Child(levelUp, "levelupFinishIcon");
  // The image and the time counter hang below this root, so switching the root off hides both at
  // once. The finish icon is its sibling and can be shown without them. The root has to be
  // assigned before the two lines below read it back.
  bar->levelUpProgressRoot = Child(levelUp, "levelUpProgressRoot");
  bar->progressImage = Child(bar->levelUpProgressRoot.Get(), "progressImage")->AddComponent<Engine::Image>();
  bar->timeCounter =
      Child(bar->levelUpProgressRoot.Get(), "timeCounter")->AddComponent<UITimeCounterAutoFillComponent>();
  hud->buildingHudLevelUp = bar;

  GameObject* produce = Child(root, "BuildingHudProduce");
  auto* bubble = produce->AddComponent<BuildingHudProduce>();
  // The counter is a child of this root, whereas the gain button and the item view are siblings of
  // it, so the countdown can be hidden while they stay visible.
  bubble->progressRoot = Child(produce, "progressRoot");
  bubble->timeCounter =
      Child(bubble->progressRoot.Get(), "timeCounter")->AddComponent<UITimeCounterAutoFillComponent>();
  bubble->gainButton = Child(produce, "gainButton");
  bubble->itemComponent = Child(produce, "itemComponent")->AddComponent<GameItem::ItemComponent>();
  GameObject* animation = Child(produce, "produceAnimation");
  auto* produceAnimation = animation->AddComponent<BuildingHudProduceAnimation>();
  produceAnimation->_animator = animation->AddComponent<Engine::Animator>();
  produceAnimation->triggerProduceBtn = Child(animation, "triggerProduceBtn");
  // Each pair joins a member pointer with its object name, so both effects get the same setup.
  // Another effect needs only one more pair here and its field.
  for (auto [field, name] : {std::pair{&BuildingHudProduceAnimation::_fxReady, "_fxReady"},
                             std::pair{&BuildingHudProduceAnimation::_fxUse, "_fxUse"}}) {
    auto* fx = Child(animation, name)->AddComponent<Engine::ParticleSystem>();
    // Neither effect starts by itself or repeats, so a burst appears when it is played and then
    // ends.
    fx->main.playOnAwake = false;
    fx->main.loop = false;
    produceAnimation->*field = fx;
  }
  bubble->produceAnimation = produceAnimation;
  hud->buildingHudProduce = bubble;

  GameObject* target = Child(root, "selectableTarget");
  auto* selectable = target->AddComponent<Engine::TouchSelectable>();
  // The listener is stored inside the HUD's own tree, so it holds a Ref and checks it on each
  // selection instead of keeping a raw pointer.
  Engine::Ref<BuildingHud> self(hud);
  selectable->onSelect.AddPersistentListener([self] {
    if (BuildingHud* h = self.Get()) h->OnClickButtonShowHud();
  });
  hud->selectableTarget = selectable;
  hud->triggerBuildingBinder = Child(root, "triggerBuildingBinder")->AddComponent<Trigger::TriggerBinder>();
  hud->triggerProduceBinder = Child(root, "triggerProduceBinder")->AddComponent<Trigger::TriggerBinder>();
  GameObject* townHallButton = Child(root, "triggerBtn_캐릭터배치회관용");
  // Starts hidden; whoever needs this button has to activate it.
  townHallButton->SetActive(false);
  hud->triggerBtn_캐릭터배치회관용 = townHallButton;

  hud->attractEffect = AttractEffect::Build(Child(root, "attractEffect"));

  GameObject* indicator = Child(root, "produceAmountIndicator");
  auto* amount = indicator->AddComponent<ProduceAmountIndicator>();
  amount->amount = Child(indicator, "amount")->AddComponent<Engine::Text>();
  // The label moves from its origin to 60 units up in 1.5 seconds, an average of 40 units per
  // second. The object starts inactive, so nothing shows until it is switched on.
  auto* rise = indicator->AddComponent<Engine::TweenAnimation>();
  rise->property = Engine::TweenAnimation::Property::LocalMove;
  rise->from = {0, 0, 0};
  rise->to = {0, 60, 0};
  rise->duration = 1.5f;
  indicator->SetActive(false);
  hud->produceAmountIndicator = amount;
  return root;
}

}  // namespace

// The HUD builders take a template spec, while the window makers take a ready object and its JSON
// and add their component to it. That is why there are two registries. A new building window needs
// a line here under the name used to open it.
void RanchBuildingTemplates::RegisterKinds() {
  Engine::TemplateBuilders::Register("RanchBuildingHudRoot", &BuildHudRoot);
  Engine::TemplateBuilders::Register("RanchBuildingHud", &BuildHud);
  Drovane::WindowTemplates::RegisterKind();
  Drovane::WindowTemplates::Register("BuildingLevelUpUI", &BuildingLevelUpUI::Make);
  Drovane::WindowTemplates::Register("TimeReduceUI", &TimeReduceUI::Make);
  Drovane::WindowTemplates::Register("UIAdProduce", &UIAdProduce::Make);
  Drovane::WindowTemplates::Register("BuildingCreateConditionPopup", &BuildingCreateConditionPopup::Make);
  Drovane::WindowTemplates::Register("BuildingBankUI", &BuildingBankUI::Make);
  Drovane::WindowTemplates::Register("BuildingInfoUI", &BuildingInfoUI::Make);
  Drovane::WindowTemplates::Register("BuildingForgeUI", &BuildingForgeUI::Make);
  Drovane::WindowTemplates::Register("BuildingForgeRecipeUI", &BuildingForgeRecipeUI::Make);
  Drovane::WindowTemplates::Register("BuildingStationUI", &BuildingStationUI::Make);
  Drovane::WindowTemplates::Register("BuildingStationItemSelectPopup", &BuildingStationItemSelectPopup::Make);
  Drovane::WindowTemplates::Register("BuildingPubUI", &BuildingPubUI::Make);
  Drovane::WindowTemplates::Register("BuildingFountainUI", &BuildingFountainUI::Make);
  Drovane::WindowTemplates::Register("BuildingGymUI", &BuildingGymUI::Make);
  Drovane::WindowTemplates::Register("UIMountTameComplete", &UIMountTameComplete::Make);
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
