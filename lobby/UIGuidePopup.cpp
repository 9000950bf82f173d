/*
 * Shows one page of one guide topic at a time and turns its pages in a circle. Build fills
 * PageGroups with a group per topic, and ShowGuide opens the popup and passes topic and page to
 * SetPageView. That method hides everything and records the shown group in nowViewDic, which
 * _ChagePageView pages through. If the topic or page does not exist, nowViewDic stays empty and
 * paging does nothing.
 */
#include "lobby/UIGuidePopup.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/CloneMap.h"
#include "engine/core/Log.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/WindowParts.h"

namespace VantrelPuzzle::Lobby {

void GuidePageGroup::AllHide() {
  for (auto& page : guidePage)
    if (Engine::GameObject* go = page.Get()) go->SetActive(false);
}

// Only switches a page on; callers run AllHide first, or two pages would show together.
void GuidePageGroup::ViewPage(int pageNum) {
  if (pageNum < 0 || pageNum >= static_cast<int>(guidePage.size())) return;
  if (Engine::GameObject* go = guidePage[static_cast<size_t>(pageNum)].Get()) go->SetActive(true);
}

void GuidePageGroup::RemapReferences(const Engine::CloneMap& map) {
  for (auto& page : guidePage) map.Remap(page);
}

void UIGuidePopup::ShowGuide(GuidePage pageType, int pagenum) {
  if (auto* manager = Drovane::UIManager::TryInstance())
    manager->Show<UIGuidePopup>([pageType, pagenum](UIGuidePopup* popup) { popup->SetPageView(pageType, pagenum); });
}

void UIGuidePopup::SetPageView(GuidePage pageType, int pagenum) {
  // Hides every group, not just the last one shown, since Build does not deactivate any.
  for (auto& [type, group] : PageGroups) {
    if (GuidePageGroup* g = group.Get()) {
      g->AllHide();
      g->gameObject()->SetActive(false);
    }
  }
  openPageEnum = pageType;
  opnePageNum = pagenum;
  // Emptied before the checks, so a failed request cannot leave paging on the previous topic.
  nowViewDic = Engine::Ref<GuidePageGroup>();
  auto it = PageGroups.find(pageType);
  GuidePageGroup* group = it == PageGroups.end() ? nullptr : it->second.Get();
  if (!group) {
    Engine::Log::Errorf("guide: no page group for topic {}; nothing shown", static_cast<int32_t>(pageType));
    return;
  }
  // No wrapping here: with 3 pages only 0 to 2 are accepted.
  if (pagenum < 0 || pagenum >= static_cast<int>(group->guidePage.size())) {
    Engine::Log::Errorf("guide: topic {} has no page {} ({} pages); nothing shown", static_cast<int32_t>(pageType),
                        pagenum, group->guidePage.size());
    return;
  }
  nowViewDic = group;
  group->gameObject()->SetActive(true);
  group->ViewPage(pagenum);
}

void UIGuidePopup::_ChagePageView(bool isNext) {
  GuidePageGroup* group = nowViewDic.Get();
  if (!group || group->guidePage.empty()) return;
  const int count = static_cast<int>(group->guidePage.size());
  // With 3 pages, next on 2 gives 3 and becomes 0; previous on 0 gives -1 and becomes 2.
  int page = opnePageNum + (isNext ? 1 : -1);
  if (page >= count) page = 0;
  if (page < 0) page = count - 1;
  opnePageNum = page;
  group->AllHide();
  group->ViewPage(page);
}

void UIGuidePopup::RemapReferences(const Engine::CloneMap& map) {
  for (auto& [type, group] : PageGroups) map.Remap(group);
  map.Remap(nowViewDic);
}

Drovane::BaseUI* UIGuidePopup::Build(Engine::GameObject* go, const nlohmann::json& params) {
  using namespace WindowParts;
  auto* popup = go->AddComponent<UIGuidePopup>();
  int pages = 3;
  // A missing or non-integer value keeps 3 pages; 0 becomes 1 and 50 becomes 20.
  if (params.is_object() && params.contains("pages") && params["pages"].is_number_integer())
    pages = std::clamp(params["pages"].get<int>(), 1, 20);
  // Topic values are taken to run from 0 to this enumerator. A topic with a higher value gets no
  // group, and SetPageView logs an error for it.
  for (int topic = 0; topic <= static_cast<int>(GuidePage::훈련소길들이기팝업창); ++topic) {
    Engine::GameObject* groupGo = Child(go, "Guide" + std::to_string(topic));
    auto* group = groupGo->AddComponent<GuidePageGroup>();
    for (int page = 0; page < pages; ++page) {
      Engine::GameObject* pageGo = Child(groupGo, "Page" + std::to_string(page));
      AddImage(pageGo, "Picture");
      AddText(pageGo, "Text");
      group->guidePage.emplace_back(pageGo);
    }
    popup->PageGroups[static_cast<GuidePage>(topic)] = group;
  }
  Engine::Ref<UIGuidePopup> self(popup);
  Drovane::ButtonBinding::Bind(AddButton(go, "NextButton"), "OnClickNext", [self] {
    if (UIGuidePopup* p = self.Get()) p->OnClickNext();
  });
  Drovane::ButtonBinding::Bind(AddButton(go, "PrevButton"), "OnClickPrev", [self] {
    if (UIGuidePopup* p = self.Get()) p->OnClickPrev();
  });
  Drovane::ButtonBinding::Bind(AddButton(go, "CloseButton"), "Close", [self] {
    if (UIGuidePopup* p = self.Get()) p->Close();
  });
  return popup;
}

}  // namespace VantrelPuzzle::Lobby
