#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"
#include "gameui/common/AssetPanelUI.h"
#include "gameui/common/UIAssetPanelData.h"
#include "gameui/common/UIMessageBox.h"

namespace VantrelPuzzle {

enum class AssetMessageBoxType : int32_t { OK = 0, YesNo = 1, YesNoCancel = 2 };

// A message box that also shows a row of cost panels, for questions about
// spending. The title comes first here; button labels are the layout's.
class UIAssetMessageBox : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, UIAssetMessageBox)
  ENGINE_COMPONENT(UIAssetMessageBox)

  using Callback = UIMessageBox::Callback;
  using CallbackList = UIMessageBox::CallbackList;
  using Items = std::optional<std::vector<UIAssetPanelData>>;

  static constexpr int DefaultPanelCount = 3;

  static void ShowOK(const std::string& _title, const std::string& _dec, Callback callbackOk, Items itemTypes);
  static void ShowYesNo(const std::string& _title, const std::string& _dec, Callback callbackYes, Callback callbackNo,
                        Items itemTypes);
  static void ShowYesNoCancel(const std::string& _title, const std::string& _dec, Callback callbackYes,
                              Callback callbackNo, Callback callbackCancel, Items itemTypes);

  Engine::Ref<Engine::Text> title;
  Engine::Ref<Engine::Text> description;
  std::vector<Engine::Ref<AssetPanelUI>> assetPanelPool;
  // Indexed by kind value: the button group of each kind.
  std::vector<Engine::Ref<Engine::GameObject>> typeObjects;

  CallbackList OnOK;
  CallbackList OnYes;
  CallbackList OnNo;
  CallbackList OnCancel;

  // Absent items leave the panels as they are; panels past the items hide.
  void SetData(const std::string& _title, const std::string& _dec, AssetMessageBoxType popupType,
               const Items& itemTypes);
  AssetMessageBoxType Type() const { return _type; }

  void OnClickOK();
  void OnClickYes();
  void OnClickNo();
  void OnClickCancel();
  // YesNo runs No, YesNoCancel runs Cancel, OK runs nothing; closes in every kind.
  bool OnBackButton() override;

  void RemapReferences(const Engine::CloneMap& map) override;
  static Drovane::BaseUI* Build(Engine::GameObject* go, const nlohmann::json& params);

 private:
  static void _Show(const std::string& title, const std::string& dec, AssetMessageBoxType type, Items items,
                    Callback ok, Callback yes, Callback no, Callback cancel);
  void _RunThenClose(const CallbackList& list);

  AssetMessageBoxType _type = AssetMessageBoxType::OK;
};

}  // namespace VantrelPuzzle
