/*
 * Runs the cheat console: it loads two text assets, lists their commands and sends the chosen one.
 * Build creates the object tree and reads the assets, Awake binds the buttons, and InitCheat must
 * follow to parse the texts and fill the list. A press on a row arrives in CallCommendItem, which
 * remembers the command in selectCommand for SendCheat. Single commands and the super-money batch
 * both leave through _Hand.
 */
#include "devtools/dev/CheatUI.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "PellowEnums.h"
#include "data/DataTable.h"
#include "data/IItem.h"
#include "data/ItemTable.h"
#include "data/QuestTable.h"
#include "devtools/dev/CheatDataMgr.h"
#include "devtools/dev/CheatItem.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "network/GameSession.h"
#include "network/NetworkController.h"
#include "network/state/LastLoginInfo.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::DevTools {

namespace {

// Empty references are skipped here and in SetText, so a console that lacks a child still works
// with the rest.
void SetActive(const Engine::Ref<Engine::GameObject>& ref, bool on) {
  if (Engine::GameObject* go = ref.Get()) go->SetActive(on);
}

void SetText(const Engine::Ref<Engine::Text>& ref, const std::string& text) {
  if (Engine::Text* t = ref.Get()) t->SetText(text);
}

// Null when the tables or the main-quest table are not there; both callers check for it.
const Data::MainQuestTable* MainQuests() {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables ? tables->mainQuestTable.get() : nullptr;
}

}  // namespace

Engine::TextAsset ReadCatalogText(const std::string& address) {
  Engine::TextAsset out;
  // Set before anything can fail, so that a later parse error can still name the asset.
  out.name = address;
  auto entry = Engine::AssetCatalog::Find(address);
  if (!entry || entry->type != Engine::AssetType::Text) {
    Engine::Log::Errorf("devtools: no text asset {} in the catalog", address);
    return out;
  }
  // Inline text wins over the file; the file is opened only for an entry without it.
  if (entry->text) {
    out.text = *entry->text;
    return out;
  }
  // Binary mode keeps the bytes as they are, with no line-end translation.
  std::ifstream in(Engine::AssetCatalog::Root() + "/" + entry->file, std::ios::binary);
  if (!in) {
    Engine::Log::Errorf("devtools: text asset {} ({}) cannot be read", address, entry->file);
    return out;
  }
  std::stringstream text;
  text << in.rdbuf();
  out.text = text.str();
  return out;
}

// "abcdefgh" becomes "…efgh". A key of four characters or fewer gives "…" alone, since its last
// four would be the whole key.
std::string CheatUI::MaskedKey(const std::string& key) {
  if (key.empty()) return "";
  return "…" + (key.size() > 4 ? key.substr(key.size() - 4) : std::string());
}

void CheatUI::InitCheat() {
  // Opening the console again keeps its rows, its fields and the chosen command; the asset texts
  // are parsed once per console.
  if (isInit) return;
  isInit = true;
  adminCommand = ParseAdminCommand(cheatFile.text, cheatFile.name);
  superCheat = ParseSuperCommand(superCheatFile.text, superCheatFile.name);
  _BuildList();
  Network::ServerDataContainer* mirror =
      Network::ServerDataContainer::IsAssigned() ? Network::ServerDataContainer::Instance() : nullptr;
  // The field shows 0 when no server data is assigned.
  if (Engine::InputField* field = myIdInputField.Get()) field->SetText(std::to_string(mirror ? mirror->UserId : 0));
  std::string key;
  // A custom device key takes precedence over the key of the last login; with neither, the key
  // stays empty.
  if (auto* controller = Network::NetworkController::Instance(); controller && !controller->CustomDeviceKey.empty())
    key = controller->CustomDeviceKey;
  else if (auto last = Boot::LastLoginInfo::GetLastLoginInfo())
    key = last->key;
  if (Engine::InputField* field = myName.Get()) field->SetText(MaskedKey(key));
}

// Expects a freshly parsed adminCommand: the super-money row is inserted into that table itself,
// so a second call on the same table would add it twice.
void CheatUI::_BuildList() {
  ClosePopup(false);
  CheatCommandData super;
  super.Id = SuperMoneyId;
  super.Command = super.Parameter = super.Desc = "슈퍼 머니";
  // At the front, the built-in row takes position 0 and the first row of the asset moves to
  // position 1. If the asset gave no rows, this one is still listed.
  adminCommand.AdminCommandTable.insert(adminCommand.AdminCommandTable.begin(), super);
  CheatDataMgr* manager = cheatMgr.Get();
  if (!manager) {
    Engine::Log::Error("devtools: the cheat console has no list data; no rows");
    return;
  }
  manager->DoMakeDataSource(adminCommand.AdminCommandTable);
  // The list gets only a count here and asks OnGetListItem for a cell by position, so the manager
  // must be filled first.
  if (Engine::LoopGridView* list = TestListView.Get())
    list->InitGridView(manager->ItemCount(),
                       [this](Engine::LoopGridView* grid, int index, int, int) { return OnGetListItem(grid, index); });
}

void CheatUI::OnClose() {
  ClosePopup(false);
  gameObject()->SetActive(false);
}

void CheatUI::ClosePopup(bool isOn) {
  SetActive(popui, isOn);
  SetActive(popItemlist, isOn);
}

// Fills the cell for one position; null means there is no row to show, be it for an index out of
// range or a template without a CheatItem.
Engine::LoopGridViewItem* CheatUI::OnGetListItem(Engine::LoopGridView* listView, int index) {
  CheatDataMgr* manager = cheatMgr.Get();
  if (!manager || !listView) return nullptr;
  auto command = manager->GetItemByIndex(index);
  if (!command) return nullptr;
  Engine::LoopGridViewItem* cell = listView->NewListViewItem(CheatItem::TemplateName);
  if (!cell) return nullptr;
  auto* row = cell->gameObject()->GetComponent<CheatItem>();
  if (!row) return nullptr;
  row->SetItem(*command, index);
  // Assigned, not added, so a row that is filled again still calls the console once per press.
  row->OnCheatCommand = [this](const CheatCommandData& data) { CallCommendItem(data); };
  return cell;
}

void CheatUI::CallCommendItem(const CheatCommandData& data) {
  // The decision rests on the Id alone, so an asset row with Id 9999 would send the batch too. The
  // batch goes out at once, without the pop-up, and selectCommand keeps its earlier value.
  if (data.Id == SuperMoneyId) {
    _SendSuperMoneny();
    return;
  }
  SetActive(popui, true);
  SetActive(popItemlist, false);
  // A copy that stays after sending and after the pop-up closes; pressing send again repeats the
  // command with whatever the input field then holds.
  selectCommand = data;
  SetText(cheatTitle, data.Command);
  SetText(cheatDec, data.Desc);
  SetText(cheatExDec, data.Parameter.empty() ? "입력 내용 없이 보내기만 하는 용도" : data.Parameter);
  if (Engine::InputField* field = cheatInputField.Get()) field->SetText("");
}

void CheatUI::SendCheat() {
  if (!selectCommand) {
    Engine::Log::Warning("devtools: no command chosen; nothing sent");
    return;
  }
  const std::string input = cheatInputField.Get() ? cheatInputField.Get()->text() : std::string();
  // The command "gold" with the input "500" gives "gold 500"; with no input it gives "gold",
  // without a trailing space.
  const std::string text = input.empty() ? Engine::Format::Composite("{0}", selectCommand->Command)
                                         : Engine::Format::Composite("{0} {1}", selectCommand->Command, input);
  // An asset row can also start the batch by its command text. The typed input is then ignored.
  if (selectCommand->Command == "supermoney") {
    _SendSuperMoneny();
    return;
  }
  _Hand(text);
}

// Sends the entries whose isOn is exactly 1, in asset order, and then one command for the last
// main quest. Each goes to _Hand separately, so three enabled entries and a filled quest table
// make four commands.
void CheatUI::_SendSuperMoneny() {
  for (const SuperData& entry : superCheat.supercheat)
    if (entry.isOn == 1) _Hand(entry.cheat);
  // The last main quest is the row with the largest id, whatever the ids run.
  const Data::MainQuestTable* quests = MainQuests();
  // Tested before the search because max_element returns the end iterator for an empty table,
  // which must not be dereferenced. The entries above have already been handed over by then.
  if (!quests || quests->mainQuestDatas.empty()) {
    Engine::Log::Warning("devtools: the main-quest table has no row; no main-quest command sent");
    return;
  }
  const auto last = std::max_element(quests->mainQuestDatas.begin(), quests->mainQuestDatas.end(),
                                     [](const auto& a, const auto& b) { return a.Id < b.Id; });
  // A last row with Id 120 and QuestTableId 45 gives "mainquest 120 45 1".
  _Hand(Engine::Format::Composite("mainquest {0} {1} 1", last->Id, last->QuestTableId));
}

void CheatUI::_Hand(const std::string& command) {
  // The sender is static, so it serves every console, and while it is set the game session is not
  // used from here.
  if (AdminCommandSender) {
    AdminCommandSender(command);
    return;
  }
  Network::NetworkController* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) {
    Engine::Log::Warning("devtools: no game session; the administrator command was not sent");
    return;
  }
  session->AdminCommand(command);
}

// Builds the whole text anew on each press, so it shows the state at that moment and does not
// follow later changes. Without server data the numbers read 0 and the item lines are left out.
void CheatUI::MyItemView() {
  SetActive(popui, false);
  SetActive(popItemlist, true);
  const Data::MainQuestTable* quests = MainQuests();
  Network::ServerDataContainer* mirror =
      Network::ServerDataContainer::IsAssigned() ? Network::ServerDataContainer::Instance() : nullptr;
  std::string text;
  text += Engine::Format::Composite("클라 테이블 메인 퀘스트 마지막 번호 : {0}\n",
                                    quests ? quests->GetMaxMainQuestCount() : 0);
  text += Engine::Format::Composite("현재 서버 메인 퀘스트 번호 : {0}\n\n",
                                    mirror && mirror->MainQuestInfo ? mirror->MainQuestInfo->MainQuestTableId : 0);
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::ItemTable* items = tables ? tables->itemTable.get() : nullptr;
  if (mirror) {
    for (const auto& [id, held] : mirror->ItemsForTableID()) {
      // Null also when the item table itself is missing; every held item then takes the short form
      // below.
      const Data::IItem* item = items ? items->TryGetItem(id) : nullptr;
      if (!item) {
        // An item the tables do not know still shows what is held.
        text += Engine::Format::Composite("{0} : ? : ? : {1}\n\n", id, held.amount);
        continue;
      }
      text += Engine::Format::Composite("{0} : {1} : {2} : {3}\n\n", item->ItemID(), item->LocalizedName(),
                                        PellowBase::ToString(item->ItemType()), held.amount);
    }
  }
  text += Engine::Format::Composite("Mount : {0}\n\n", mirror ? mirror->GetMountCount() : 0);
  SetText(itemTexts, text);
}

void CheatUI::Awake() {
  // Binds a handler only if the button exists. The handlers capture this console, which is why
  // each one binds its own buttons in Awake.
  auto bind = [](const Engine::Ref<Engine::Button>& ref, const char* handler, std::function<void()> fn) {
    if (Engine::Button* button = ref.Get()) Drovane::ButtonBinding::Bind(button, handler, std::move(fn));
  };
  bind(sendButton, "SendCheat", [this] { SendCheat(); });
  bind(infoButton, "MyItemView", [this] { MyItemView(); });
  bind(closeButton, "OnClose", [this] { OnClose(); });
}

// Covers each Ref field of the class. A new one needs its line here too, so that a cloned console
// uses its own children and not the template's.
void CheatUI::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(TestListView);
  map.Remap(cheatMgr);
  map.Remap(popui);
  map.Remap(cheatTitle);
  map.Remap(cheatDec);
  map.Remap(cheatExDec);
  map.Remap(cheatInputField);
  map.Remap(popItemlist);
  map.Remap(itemTexts);
  map.Remap(myIdInputField);
  map.Remap(myName);
  map.Remap(sendButton);
  map.Remap(infoButton);
  map.Remap(closeButton);
}

Engine::GameObject* CheatUI::Build(const std::string& cheatAddress, const std::string& superAddress) {
  // Awake reads the button references, which are assigned near the end of this method; if it ran
  // when the component is added, no button would be bound.
  Engine::DeferAwake defer;
  Engine::GameObject* root = Engine::GameObject::CreateUI(TemplateName);
  auto* ui = root->AddComponent<CheatUI>();
  ui->cheatMgr = root->AddComponent<CheatDataMgr>();
  ui->cheatFile = ReadCatalogText(cheatAddress);
  ui->superCheatFile = ReadCatalogText(superAddress);
  auto child = [](Engine::GameObject* parent, const char* name) {
    Engine::GameObject* go = Engine::GameObject::CreateUI(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  };
  Engine::GameObject* listObject = child(root, "TestListView");
  auto* list = listObject->AddComponent<Engine::LoopGridView>();
  list->ColumnCount = 1;
  Engine::GameObject* rowTemplate = CheatItem::Build();
  rowTemplate->transform()->SetParent(listObject->transform(), false);
  // OnGetListItem asks the list for a cell by CheatItem::TemplateName, so this template has to be
  // registered under that name for rows to appear.
  list->ItemPrefabList.emplace_back(rowTemplate);
  ui->TestListView = list;
  Engine::GameObject* pop = child(root, "popui");
  ui->popui = pop;
  ui->cheatTitle = child(pop, "cheatTitle")->AddComponent<Engine::Text>();
  ui->cheatDec = child(pop, "cheatDec")->AddComponent<Engine::Text>();
  ui->cheatExDec = child(pop, "cheatExDec")->AddComponent<Engine::Text>();
  ui->cheatInputField = child(pop, "cheatInputField")->AddComponent<Engine::InputField>();
  // Under the pop-up, so it is hidden along with it; the information and close buttons hang on the
  // root and stay reachable.
  ui->sendButton = child(pop, "SendButton")->AddComponent<Engine::Button>();
  Engine::GameObject* info = child(root, "popItemlist");
  ui->popItemlist = info;
  ui->itemTexts = child(info, "itemTexts")->AddComponent<Engine::Text>();
  ui->myIdInputField = child(root, "myIdInputField")->AddComponent<Engine::InputField>();
  ui->myName = child(root, "myName")->AddComponent<Engine::InputField>();
  ui->infoButton = child(root, "InfoButton")->AddComponent<Engine::Button>();
  ui->closeButton = child(root, "CloseButton")->AddComponent<Engine::Button>();
  return root;
}

}  // namespace VantrelPuzzle::DevTools
