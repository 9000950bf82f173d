#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"
#include "gameui/common/RanchUICondition.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class LoopGridView;
class LoopGridViewItem;
class Text;
}  // namespace Engine

namespace VantrelPuzzle::Condition {

// One row of the condition viewer (also used alone by other lists).
class ConditionViewerListItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Condition, ConditionViewerListItem)
  ENGINE_COMPONENT(ConditionViewerListItem)

  Engine::Ref<Engine::Text> descText;
  Engine::Ref<Engine::Text> progressText;
  Engine::Ref<Engine::Image> bg;
  // Optional: the completed look and the shortcut button.
  Engine::Ref<Engine::GameObject> activeBg;
  Engine::Ref<Engine::Button> shotcutButton;

  void SetData(const Lobby::IRanchUICondition& condition);
  void ClickShotcut();
  // Binds the shortcut button to this row.
  void BindButton();
  bool HasShotcut() const { return static_cast<bool>(_shotcut); }

  // The row's parts under `go`: texts, background, completed look and shortcut button.
  static ConditionViewerListItem* Build(Engine::GameObject* go);
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  std::function<void()> _shotcut;
};

// A window listing the conditions that unlock something, each with its
// description, progress, completed look and optional shortcut.
class ConditionViewer : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Condition, ConditionViewer)
  ENGINE_COMPONENT(ConditionViewer)

  static constexpr const char* RowTemplate = "ConditionViewerListItem";
  static constexpr const char* EmptyMessage = "컨디션 없음.";
  static constexpr int ShownRows = 6;

  using ConditionList = std::vector<std::shared_ptr<Lobby::IRanchUICondition>>;

  Engine::Ref<Engine::LoopGridView> listView;
  Engine::Ref<Engine::Text> titleText;

  void SetTitleText(const std::string& titleString);
  // Throws Engine::Error(EmptyMessage) for an empty list, which leaves the shown list as it was.
  void SetData(ConditionList items);
  void SetData(const std::vector<Lobby::RanchUIConditionCommon>& conditions);
  void SetOnGetHandler(std::function<void(int, ConditionViewerListItem*)> onGet) { _onGet = std::move(onGet); }

  int RowCount() const { return _listViewCount; }

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

 private:
  Engine::LoopGridViewItem* _OnGetItemByIndex(Engine::LoopGridView* grid, int index);

  ConditionList _iConditionUIs;
  int _listViewCount = 0;
  std::function<void(int, ConditionViewerListItem*)> _onGet;
};

}  // namespace VantrelPuzzle::Condition
