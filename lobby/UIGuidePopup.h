#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/core/SerializedDictionary.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Lobby {

enum class GuidePage : int32_t {
  캐릭터_종합정보 = 0,
  캐릭터_장비 = 1,
  캐릭터_마운트 = 2,
  도감 = 3,
  총력전 = 4,
  탐색맵 = 5,
  탐색 = 6,
  훈련소길들이기팝업창 = 7,
};

// One topic's pages, in page order.
class GuidePageGroup : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, GuidePageGroup)
  ENGINE_COMPONENT(GuidePageGroup)

  std::vector<Engine::Ref<Engine::GameObject>> guidePage;

  void AllHide();
  // Other pages are left as they are; an index outside the pages shows nothing.
  void ViewPage(int pageNum);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// Each topic's group of pages, as the layout gives it.
using GuidePageDictionary = Drovane::SerializedDictionary<GuidePage, Engine::Ref<GuidePageGroup>>;

// The illustrated help of one topic, paged with next and previous.
class UIGuidePopup : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, UIGuidePopup)
  ENGINE_COMPONENT(UIGuidePopup)

  GuidePageDictionary PageGroups;
  Engine::Ref<GuidePageGroup> nowViewDic;
  GuidePage openPageEnum = GuidePage::캐릭터_종합정보;
  int opnePageNum = 0;

  static void ShowGuide(GuidePage pageType, int pagenum);
  // A topic without a group, or a page beyond it, is a layout error: logged,
  // and no page is shown.
  void SetPageView(GuidePage pageType, int pagenum);
  void OnClickNext() { _ChagePageView(true); }
  void OnClickPrev() { _ChagePageView(false); }

  void RemapReferences(const Engine::CloneMap& map) override;
  // The sample layout: one group per topic with params.pages pages (default
  // 3, at most 20), next, previous and close buttons.
  static Drovane::BaseUI* Build(Engine::GameObject* go, const nlohmann::json& params);

 private:
  void _ChagePageView(bool isNext);
};

// A screen's help button.
class GuideButton : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, GuideButton)
  ENGINE_COMPONENT(GuideButton)

  GuidePage guidePage = GuidePage::캐릭터_종합정보;
  int openPageNum = 0;

  void OnClickGuide() { UIGuidePopup::ShowGuide(guidePage, openPageNum); }
};

}  // namespace VantrelPuzzle::Lobby
