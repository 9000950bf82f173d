#pragma once
#include <functional>
#include <optional>
#include <string>

#include "devtools/dev/CheatCommandData.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/TypeName.h"

namespace Engine {
class Button;
class GameObject;
class InputField;
class LoopGridView;
class LoopGridViewItem;
class Text;
}  // namespace Engine

namespace VantrelPuzzle::DevTools {

class CheatDataMgr;

// The cheat console: the administrator commands of `cheatFile` in a list
// (with the built-in super-money row first), a command pop-up that builds the
// command text, and an information pop-up with the player's main quest,
// items and mounts. Command texts go to one seam, the game session's
// administrator command unless a sender is set.
class CheatUI : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::DevTools, CheatUI)
  ENGINE_COMPONENT(CheatUI)
  static constexpr const char* TemplateName = "CheatUI";
  static constexpr int32_t SuperMoneyId = 9999;

  // Where command texts go; empty: the game session's AdminCommand.
  static inline std::function<void(const std::string&)> AdminCommandSender;

  Engine::TextAsset cheatFile;
  Engine::TextAsset superCheatFile;
  AdminCommand adminCommand;
  SuperCommand superCheat;
  Engine::Ref<Engine::LoopGridView> TestListView;
  Engine::Ref<CheatDataMgr> cheatMgr;
  Engine::Ref<Engine::GameObject> popui;
  Engine::Ref<Engine::Text> cheatTitle;
  Engine::Ref<Engine::Text> cheatDec;
  Engine::Ref<Engine::Text> cheatExDec;
  Engine::Ref<Engine::InputField> cheatInputField;
  Engine::Ref<Engine::GameObject> popItemlist;
  Engine::Ref<Engine::Text> itemTexts;
  Engine::Ref<Engine::InputField> myIdInputField;
  Engine::Ref<Engine::InputField> myName;
  Engine::Ref<Engine::Button> sendButton;
  Engine::Ref<Engine::Button> infoButton;
  Engine::Ref<Engine::Button> closeButton;
  std::optional<CheatCommandData> selectCommand;
  bool isInit = false;

  void InitCheat();
  void OnClose();
  void ClosePopup(bool isOn);
  Engine::LoopGridViewItem* OnGetListItem(Engine::LoopGridView* listView, int index);
  void CallCommendItem(const CheatCommandData& data);
  void SendCheat();
  void MyItemView();

  // The login key as the name field shows it: "…" and its last four
  // characters, so the screen never shows the whole login secret; "" for none.
  static std::string MaskedKey(const std::string& key);

  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;
  // The console with its list, pop-ups and buttons; `cheatAddress` and
  // `superAddress` name the two text assets in the catalog.
  static Engine::GameObject* Build(const std::string& cheatAddress, const std::string& superAddress);

 private:
  void _BuildList();
  void _SendSuperMoneny();
  void _Hand(const std::string& command);
};

// A catalog text entry's contents (inline or its file under the assets
// folder); empty, with a log line, when it cannot be read.
Engine::TextAsset ReadCatalogText(const std::string& address);

}  // namespace VantrelPuzzle::DevTools
