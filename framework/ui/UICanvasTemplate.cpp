/*
 * Builds the UI canvas in code and wires its components to the objects they drive. Build creates
 * the children from back to front, then adds the managers to the root and hands them the panels
 * and layer roots. Registration under Kind runs during static initialization and can be repeated
 * through RegisterKind.
 */
#include "framework/ui/UICanvasTemplate.h"

#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/CommonBubblePop.h"
#include "framework/ui/FadeOutUI.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"

namespace Drovane {
namespace {

Engine::GameObject* Child(Engine::GameObject* parent, const char* name, bool stretch) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  // Passing false keeps the child's local placement instead of preserving its world position under
  // the new parent.
  go->transform()->SetParent(parent->transform(), false);
  if (stretch) {
    Engine::RectTransform* rect = go->rectTransform();
    // Anchors on opposite corners with a zero size delta make the child fill its parent and follow
    // its size.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
  }
  return go;
}

Engine::Text* TextChild(Engine::GameObject* parent, const char* name) {
  Engine::Text* text = Child(parent, name, false)->AddComponent<Engine::Text>();
  // Labels must not catch touches meant for what lies behind them.
  text->raycastTarget = false;
  return text;
}

const bool registered = [] {
  UICanvasTemplate::RegisterKind();
  return true;
}();

}  // namespace

void UICanvasTemplate::RegisterKind() {
  // The Has check makes repeated calls harmless, whichever of the start-up initializer and
  // UIManager::OnEnable comes first.
  if (!Engine::TemplateBuilders::Has(Kind)) Engine::TemplateBuilders::Register(Kind, &UICanvasTemplate::Build);
}

Engine::GameObject* UICanvasTemplate::Build(const Engine::TemplateSpec&) {
  (void)registered;
  // Awake must see the wired fields, however the template is built.
  Engine::DeferAwake defer;
  Engine::GameObject* root = Engine::GameObject::CreateUI("UICanvas");
  root->AddComponent<Engine::Canvas>();
  auto* scaler = root->AddComponent<Engine::CanvasScaler>();
  scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080.0f, 1920.0f};

  // Sibling order is drawing order: later children draw in front.
  Engine::GameObject* base = Child(root, "UIBase", true);
  Engine::GameObject* bottom = Child(root, "UIBottomCategory", true);
  Engine::GameObject* main = Child(root, "UIRoot", true);
  Engine::GameObject* upper = Child(root, "UIUpperRoot", true);

  Engine::GameObject* bubbleObj = Child(root, "CommonBubblePop", false);
  auto* bubble = bubbleObj->AddComponent<CommonBubblePop>();
  bubble->bubbleStartTriangleRectTr = Child(bubbleObj, "BubbleStartTriangle", false)->rectTransform();
  bubble->detailIconPosRectTr = Child(bubbleObj, "DetailIconPos", false)->rectTransform();
  bubble->titleTxt = TextChild(bubbleObj, "TitleTxt");
  bubble->titleDescTxt = TextChild(bubbleObj, "TitleDescTxt");
  Engine::GameObject* addDescBg = Child(bubbleObj, "TitleAddDescBg", false);
  bubble->titleAddDescBgObj = addDescBg;
  bubble->titleAddDescTxt = TextChild(addDescBg, "TitleAddDescTxt");
  bubble->descTxt = TextChild(bubbleObj, "DescTxt");
  // The bubble starts hidden, after its fields are filled in.
  bubbleObj->SetActive(false);

  // The dimmed panel is the lock panel's child, so it never shows without it.
  Engine::GameObject* lockPanel = Child(root, "InputLockPanel", true);
  // The clear image is invisible but covers the whole canvas, giving the lock panel a surface to
  // take touches. The panel is left active here; UIInputLockManager::Awake hides it.
  lockPanel->AddComponent<Engine::Image>()->color = Engine::Color::clear();
  Engine::GameObject* dimmed = Child(lockPanel, "DimmedPanel", true);
  auto* dimImage = dimmed->AddComponent<Engine::Image>();
  dimImage->color = Engine::Color(0, 0, 0, 0.5f);
  // The dimming is only visual: touches pass through it to the lock panel behind.
  dimImage->raycastTarget = false;
  dimmed->SetActive(false);

  // Created after the lock panel, so the fade cover draws over it and over all the windows.
  auto* fade = Child(root, "FadeOutUI", true)->AddComponent<FadeOutUI>();

  auto* locks = root->AddComponent<UIInputLockManager>();
  locks->inputLockPanel = lockPanel;
  locks->dimmedPanel = dimmed;

  auto* windows = root->AddComponent<UIManager>();
  windows->uiBase = base->rectTransform();
  windows->uiBottomCategory = bottom->rectTransform();
  windows->uiRoot = main->rectTransform();
  windows->uiUpperRoot = upper->rectTransform();
  // UIManager::ApplyTabletRule reads the first scaler in this list, so the canvas's own one goes
  // in here.
  windows->uiCanvasScalers.emplace_back(scaler);
  windows->fadeOutUI = fade;
  return root;
}

}  // namespace Drovane
