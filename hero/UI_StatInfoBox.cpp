/*
 * Writes a title and stat lines into a fixed set of labels and switches the two side decorations;
 * Create builds the objects, and Init can then be called again for new contents.
 */
#include "hero/UI_StatInfoBox.h"

#include "engine/CloneMap.h"
#include "engine/core/Log.h"
#include "hero/HeroWidgets.h"

namespace VantrelPuzzle::Hero {

void UI_StatInfoBox::Init(const std::string& title, const std::vector<std::string>& lines) {
  if (Engine::Text* t = titleTxt.Get()) t->SetText(title);
  // The flag is kept per box and never cleared, so refills with too many lines do not repeat the
  // warning.
  if (lines.size() > statTxts.size() && !_loggedOverflow) {
    _loggedOverflow = true;
    Engine::Log::Warningf("hero: stat box {} has {} labels for {} lines; the rest are not shown", gameObject()->name(),
                          statTxts.size(), lines.size());
  }
  // Runs over the labels, not the lines: with three labels, five lines show the first three, and
  // two lines blank the third, wiping text from an earlier fill.
  for (size_t i = 0; i < statTxts.size(); ++i)
    if (Engine::Text* t = statTxts[i].Get()) t->SetText(i < lines.size() ? lines[i] : std::string());
}

void UI_StatInfoBox::SetDecoOnOff(bool leftOn, bool rightOn) {
  if (Engine::GameObject* go = leftDecoObj.Get()) go->SetActive(leftOn);
  if (Engine::GameObject* go = rightDecoObj.Get()) go->SetActive(rightOn);
}

void UI_StatInfoBox::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(titleTxt);
  for (auto& t : statTxts) map.Remap(t);
  map.Remap(leftDecoObj);
  map.Remap(rightDecoObj);
}

UI_StatInfoBox* UI_StatInfoBox::Create(Engine::GameObject* parent, const std::string& name, int lines) {
  Engine::GameObject* go = UIChild(parent, name);
  auto* box = go->AddComponent<UI_StatInfoBox>();
  box->titleTxt = UIChild(go, "Title")->AddComponent<Engine::Text>();
  for (int i = 0; i < lines; ++i)
    box->statTxts.emplace_back(UIChild(go, "Stat" + std::to_string(i))->AddComponent<Engine::Text>());
  box->leftDecoObj = UIChild(go, "LeftDeco");
  box->rightDecoObj = UIChild(go, "RightDeco");
  return box;
}

}  // namespace VantrelPuzzle::Hero
