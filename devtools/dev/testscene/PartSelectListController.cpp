/*
 * Builds the browser's rows from the scene data and turns row and panel input into changes of
 * cameras, characters and part meshes. Initialize must run first: it stores the scene data, sets
 * the row counts and calls _Build, which replaces the rows and loads the selected character. Row
 * buttons go through OnPrevious and OnNext to the Select methods, while skins, groups, show
 * toggles and random looks share _UpdateSelectPartsUI for switching meshes. _selectedParts keeps
 * each slot's state, and its indexes count within the slot's itemNames, which a group filter may
 * shorten.
 */
#include "devtools/dev/testscene/PartSelectListController.h"

#include <algorithm>
#include <cctype>

#include "data/EnumNames.h"
#include "engine/GameObject.h"
#include "engine/ScreenCapture.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/core/Utils.h"
#include "gameui/character/CharacterAnimationController.h"

namespace VantrelPuzzle::DevTools {

using namespace Engine::UIElements;
using GameItem::CHARACTER_PARTS_TYPE;

// SelectSkin turns these names into tags by lowering the case and adding "#", so "White" gives
// "#white" and "All" gives the same text as allPartsGroupName.
const std::array<std::string, 4> PartSelectListController::skinType = {"All", "White", "yellow", "black"};

namespace {

SelectItemData RowState(CHARACTER_PARTS_TYPE type, int maxCount) {
  SelectItemData d;
  d.partType = type;
  d.maxCount = maxCount;
  return d;
}

// Brings any index into 0 to count - 1, so the arrows run round. The second addition is needed
// because % keeps the sign in C++: for -1 of 5, -1 % 5 is -1, plus 5 is 4. An empty list gives 0.
int Wrap(int index, int count) { return count <= 0 ? 0 : ((index % count) + count) % count; }

std::string Lower(std::string s) {
  // tolower is undefined for negative values other than EOF, hence the unsigned char parameter.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

void SetMeshes(const GameItem::PartsData& part, bool active) {
  for (const auto& mesh : part.meshes)
    if (Engine::GameObject* go = mesh.Get()) go->SetActive(active);
}

}  // namespace

// Call it once per controller: a second call with the same root would add the button listeners
// again, and one click would then act twice.
void PartSelectListController::Initialize(VisualElement* root, const VisualTreeAsset* rowTemplate,
                                          Drovane::CharaterCustomizationSceneData* data) {
  _root = root;
  _template = rowTemplate;
  _data = data;
  _container = root ? root->Q("SelectListContainer") : nullptr;
  if (!_container || !_data) {
    Engine::Log::Error("devtools: parts browser needs its panel's \"SelectListContainer\" and the scene data");
    return;
  }
  _container->Clear();
  _rows.clear();
  _retired.clear();
  // The arrows wrap by these stored counts, so entries added to the scene lists later are not
  // reached through them.
  _selectedCharacterIndex = RowState(CHARACTER_PARTS_TYPE::NONE, static_cast<int>(_data->characters.size()));
  _selectedVirualCameraIndex = RowState(CHARACTER_PARTS_TYPE::NONE, static_cast<int>(_data->VCPoints.size()));
  _selectedSkinIndex = RowState(CHARACTER_PARTS_TYPE::NONE, static_cast<int>(skinType.size()));
  _Build();

  // The panel's tree outlives this browser when the panel is shown again.
  std::weak_ptr<bool> alive = _alive;
  // The callbacks capture this, so each click tests the alive token before running one. A button
  // the panel lacks is skipped.
  auto bind = [&](const char* elementName, std::function<void()> fn) {
    if (auto* button = root->Q<Button>(elementName))
      button->clicked.AddListener([alive, fn = std::move(fn)] {
        if (alive.lock()) fn();
      });
  };
  bind("captureImage", [this] { CaptureImage(); });
  bind("captureImage100", [this] {
    if (onBatchRequested) onBatchRequested(100);
  });
  bind("captureImage1000", [this] {
    if (onBatchRequested) onBatchRequested(1000);
  });
  bind("randomParts", [this] { RandomParts(); });
  // The field is read at click time, which is why it may be looked up after this binding.
  bind("groupParts", [this] { GroupParts(_groupField ? _groupField->value() : std::string()); });
  _groupField = root->Q<TextField>("groupPartsTextField");
  // While on, each screenshot puts its file and look on the clipboard.
  _clipboardToggle = root->Q<Toggle>("ClipboardToggle");
  root->RegisterCallback<KeyUpEvent>(
      [this, alive](KeyUpEvent& e) {
        if (alive.lock() && e.keyCode == 97) CaptureImage();
      },
      TrickleDown::TrickleDown);
}

// The title goes into both the element's name, by which FindRow finds the row, and the title
// label, by which OnPrevious and OnNext choose the action.
void PartSelectListController::_BuildRow(const std::string& title, CHARACTER_PARTS_TYPE type,
                                         const std::string& partsText) {
  std::unique_ptr<VisualElement> element = _template ? _template->Instantiate() : nullptr;
  if (!element) {
    Engine::Log::Error("devtools: parts browser's row template is empty; row '" + title + "' has no controls");
    // A plain element stands in, so the row can still be found by name; its controller has null
    // controls and SetTexts leaves them alone.
    element = std::make_unique<VisualElement>();
  }
  element->name = title;
  element->style.width = Length::Percent(100);
  element->style.height = Length::Percent(10);
  element->style.margin = Edges::All(3);
  element->style.padding = Edges::All(3);
  VisualElement* row = _container->Add(std::move(element));
  auto controller = std::make_unique<PartSelectItemController>(
      row, type, std::any(title), [this](PartSelectItemController& r) { OnPrevious(r); },
      [this](PartSelectItemController& r) { OnNext(r); },
      [this](PartSelectItemController& r, bool v) { SetRandomLock(r.partsType, v); },
      [this](PartSelectItemController& r, bool v) { SetShow(r.partsType, v); });
  controller->SetTexts(title, partsText);
  _rows.push_back(std::move(controller));
}

void PartSelectListController::_Build() {
  // The rows may be rebuilt from one of their own buttons: keep the last set
  // alive until the next rebuild.
  _retired.clear();
  // Elements and controllers are retired together: a running click still uses its button and the
  // controller passed to OnNext or OnPrevious. Destroying them here would pull both away in the
  // middle of the call.
  _retired.elements = _container->TakeChildren();
  _retired.rows = std::move(_rows);
  _rows.clear();

  const int characterIndex = _selectedCharacterIndex.selectedIndex;
  for (size_t i = 0; i < _data->characters.size(); ++i)
    if (auto* c = _data->characters[i].Get()) c->gameObject()->SetActive(static_cast<int>(i) == characterIndex);
  // With no characters, index 0 is not below size 0, so the reference is empty, _Holder gives null
  // and no slot rows are built.
  _loadedCharacter = characterIndex < static_cast<int>(_data->characters.size())
                         ? _data->characters[static_cast<size_t>(characterIndex)]
                         : Engine::Ref<GameItem::CharacterBase>();

  _BuildRow(CameraRowTitle, CHARACTER_PARTS_TYPE::NONE, "");
  // The camera row must exist before this call, since SelectCamera writes the point's name into it
  // as well as switching the points.
  SelectCamera(_selectedVirualCameraIndex.selectedIndex);
  _BuildRow(CharacterRowTitle, CHARACTER_PARTS_TYPE::NONE, _CharacterName(characterIndex));
  _BuildRow(SkinRowTitle, CHARACTER_PARTS_TYPE::NONE, skinType[static_cast<size_t>(_selectedSkinIndex.selectedIndex)]);

  _selectedParts.clear();
  if (GameItem::CharacterPartsHolder* holder = _Holder()) {
    for (const auto& preset : holder->partsPreset) {
      SelectItemData slot = RowState(preset.type, static_cast<int>(preset.partsData.size()));
      for (size_t i = 0; i < preset.partsData.size(); ++i) {
        slot.itemNames.push_back(preset.partsData[i].name);
        // Each slot starts with its first part shown and the others hidden, matching selectedIndex
        // 0 in the new state.
        SetMeshes(preset.partsData[i], i == 0);
      }
      _selectedParts.push_back(slot);
      // The row's title is the slot's enum name; _UpdateSelectPartsUI and GroupParts look it up by
      // the same name.
      _BuildRow(Data::EnumName(preset.type), preset.type, slot.itemNames.empty() ? NoPartsText : slot.itemNames[0]);
    }
  }
  _Trigger("stand");
}

GameItem::CharacterPartsHolder* PartSelectListController::_Holder() const {
  GameItem::CharacterBase* c = _loadedCharacter.Get();
  return c ? c->partsHolder.Get() : nullptr;
}

// Does nothing if the character, its animation controller or its animator is absent.
void PartSelectListController::_Trigger(const char* trigger) const {
  GameItem::CharacterBase* c = _loadedCharacter.Get();
  auto* controller = c ? c->animationController.Get() : nullptr;
  if (Engine::Animator* animator = controller ? controller->animator.Get() : nullptr) animator->SetTrigger(trigger);
}

std::string PartSelectListController::_CameraName(int index) const {
  if (!_data || index < 0 || index >= static_cast<int>(_data->VCPoints.size())) return "";
  Engine::GameObject* point = _data->VCPoints[static_cast<size_t>(index)].Get();
  return point ? point->name() : "";
}

std::string PartSelectListController::_CharacterName(int index) const {
  if (!_data || index < 0 || index >= static_cast<int>(_data->characters.size())) return "";
  GameItem::CharacterBase* c = _data->characters[static_cast<size_t>(index)].Get();
  return c ? c->name() : "";
}

PartSelectItemController* PartSelectListController::FindRow(const std::string& title) {
  for (auto& row : _rows)
    if (row->row && row->row->name == title) return row.get();
  return nullptr;
}

// The pointer goes into _selectedParts, so it must not be kept across _Build or GroupParts, which
// refill that vector.
SelectItemData* PartSelectListController::_Slot(CHARACTER_PARTS_TYPE type) {
  for (auto& slot : _selectedParts)
    if (slot.partType == type) return &slot;
  return nullptr;
}

const SelectItemData* PartSelectListController::FindSlot(CHARACTER_PARTS_TYPE type) const {
  // The cast only shares the lookup; _Slot changes nothing and the result is const again.
  return const_cast<PartSelectListController*>(this)->_Slot(type);
}

void PartSelectListController::OnPrevious(PartSelectItemController& row) {
  const std::string title = row.titleText();
  if (title == CameraRowTitle) {
    SelectCamera(Wrap(_selectedVirualCameraIndex.selectedIndex - 1, _selectedVirualCameraIndex.maxCount));
  } else if (title == SkinRowTitle) {
    SelectSkin(Wrap(_selectedSkinIndex.selectedIndex - 1, _selectedSkinIndex.maxCount));
  } else if (row.isParts()) {
    if (SelectItemData* slot = _Slot(row.partsType))
      SelectParts(row.partsType, Wrap(slot->selectedIndex - 1, slot->maxCount));
  } else {
    // Rows that are neither camera, skin nor part slot end up here, which leaves the character
    // row.
    SelectCharacter(Wrap(_selectedCharacterIndex.selectedIndex - 1, _selectedCharacterIndex.maxCount));
  }
}

void PartSelectListController::OnNext(PartSelectItemController& row) {
  const std::string title = row.titleText();
  if (title == CameraRowTitle) {
    SelectCamera(Wrap(_selectedVirualCameraIndex.selectedIndex + 1, _selectedVirualCameraIndex.maxCount));
  } else if (title == SkinRowTitle) {
    SelectSkin(Wrap(_selectedSkinIndex.selectedIndex + 1, _selectedSkinIndex.maxCount));
  } else if (row.isParts()) {
    if (SelectItemData* slot = _Slot(row.partsType))
      SelectParts(row.partsType, Wrap(slot->selectedIndex + 1, slot->maxCount));
  } else {
    SelectCharacter(Wrap(_selectedCharacterIndex.selectedIndex + 1, _selectedCharacterIndex.maxCount));
  }
}

void PartSelectListController::SelectCamera(int index) {
  if (!_data || _data->VCPoints.empty()) return;
  index = Wrap(index, static_cast<int>(_data->VCPoints.size()));
  _selectedVirualCameraIndex.selectedIndex = index;
  // Exactly one index is switched on, and the others are switched off in the same pass; empty
  // references are skipped.
  for (size_t i = 0; i < _data->VCPoints.size(); ++i)
    if (Engine::GameObject* point = _data->VCPoints[i].Get()) point->SetActive(static_cast<int>(i) == index);
  if (PartSelectItemController* row = FindRow(CameraRowTitle)) row->SetTexts(CameraRowTitle, _CameraName(index));
}

void PartSelectListController::SelectCharacter(int index) {
  if (!_data || _data->characters.empty()) return;
  _selectedCharacterIndex.selectedIndex = Wrap(index, static_cast<int>(_data->characters.size()));
  // Both indexes must be set before _Build, which reads them to choose the character and the
  // camera point. The rebuild also resets the part slots and drops any group filter.
  _selectedVirualCameraIndex.selectedIndex = 0;
  _Build();
  _data->UpdateFsm();
}

// Moves each slot to the same part in the chosen skin. With "hair_#white" selected and "yellow"
// chosen, the base is "hair", and the first of "hair", "hair_#yellow" or "hair_#all" in list order
// is taken. A slot without a match keeps its part.
void PartSelectListController::SelectSkin(int index) {
  index = Wrap(index, static_cast<int>(skinType.size()));
  _selectedSkinIndex.selectedIndex = index;
  _searchSkinTypeName = "#" + Lower(skinType[static_cast<size_t>(index)]);
  for (SelectItemData& slot : _selectedParts) {
    // Skips slots with no names, such as those a group filter has emptied.
    if (slot.selectedIndex < 0 || slot.selectedIndex >= static_cast<int>(slot.itemNames.size())) continue;
    std::string base = slot.itemNames[static_cast<size_t>(slot.selectedIndex)];
    if (size_t cut = base.find("_#"); cut != std::string::npos) base.resize(cut);
    for (size_t i = 0; i < slot.itemNames.size(); ++i) {
      const std::string& n = slot.itemNames[i];
      if (n == base || n == base + "_" + _searchSkinTypeName || n == base + "_#all") {
        slot.selectedIndex = static_cast<int>(i);
        _UpdateSelectPartsUI(slot.partType, slot.selectedIndex, slot.show);
        break;
      }
    }
  }
  if (PartSelectItemController* row = FindRow(SkinRowTitle))
    row->SetTexts(SkinRowTitle, skinType[static_cast<size_t>(index)]);
}

void PartSelectListController::SelectParts(CHARACTER_PARTS_TYPE type, int index) {
  SelectItemData* slot = _Slot(type);
  if (!slot || slot->maxCount <= 0) return;
  slot->selectedIndex = Wrap(index, slot->maxCount);
  _UpdateSelectPartsUI(type, slot->selectedIndex, slot->show);
}

// The choice is stored in the slot too, so later part changes keep a hidden slot hidden.
void PartSelectListController::SetShow(CHARACTER_PARTS_TYPE type, bool show) {
  SelectItemData* slot = _Slot(type);
  if (!slot) return;
  slot->show = show;
  _UpdateSelectPartsUI(type, slot->selectedIndex, show);
}

void PartSelectListController::SetRandomLock(CHARACTER_PARTS_TYPE type, bool locked) {
  if (SelectItemData* slot = _Slot(type)) slot->randomLock = locked;
}

// Shows one part of a slot and writes its name in the row. The index counts in itemNames, which
// may be filtered, so the part is found in the holder by name: index 1 of a filtered list can be
// entry 4 of partsData. A missing slot, row or name, or an index out of range, leaves meshes and
// text as they were.
void PartSelectListController::_UpdateSelectPartsUI(CHARACTER_PARTS_TYPE type, int index, bool show) {
  SelectItemData* slot = _Slot(type);
  const std::string typeName = Data::EnumName(type);
  PartSelectItemController* row = FindRow(typeName);
  if (!slot || !row || index < 0 || index >= static_cast<int>(slot->itemNames.size())) return;
  const std::string& partName = slot->itemNames[static_cast<size_t>(index)];
  GameItem::CharacterPartsHolder* holder = _Holder();
  if (!holder) return;
  for (const auto& preset : holder->partsPreset) {
    if (preset.type != type) continue;
    auto chosen = std::find_if(preset.partsData.begin(), preset.partsData.end(),
                               [&](const GameItem::PartsData& p) { return p.name == partName; });
    if (chosen == preset.partsData.end()) return;
    // All parts are hidden before the chosen one is shown, so a mesh listed under two parts ends
    // up in the chosen part's state.
    for (const auto& part : preset.partsData) SetMeshes(part, false);
    SetMeshes(*chosen, show);
    row->SetTexts(typeName, partName);
    return;
  }
}

void PartSelectListController::RandomParts() {
  for (SelectItemData& slot : _selectedParts) {
    // Locked slots keep their part, and empty ones have nothing to draw from.
    if (slot.randomLock || slot.maxCount <= 0) continue;
    slot.selectedIndex = Engine::Random::Range(0, slot.maxCount);
    _UpdateSelectPartsUI(slot.partType, slot.selectedIndex, slot.show);
  }
  _Trigger("social");
}

void PartSelectListController::GroupParts(const std::string& groupText) {
  _searchGrounName = "#" + groupText;
  GameItem::CharacterPartsHolder* holder = _Holder();
  if (!holder) return;
  // Keeps names with the "#all" tag, names with both the group and the skin tag, and names without
  // a tag. For group "a" and skin "#white", "hair_#a_#white" and "hair" stay while
  // "hair_#a_#black" goes.
  auto keep = [&](const std::string& n) {
    return n.find(allPartsGroupName) != std::string::npos ||
           (n.find(_searchGrounName) != std::string::npos && n.find(_searchSkinTypeName) != std::string::npos) ||
           n.find('#') == std::string::npos;
  };
  _selectedParts.clear();
  for (const auto& preset : holder->partsPreset) {
    SelectItemData slot = RowState(preset.type, 0);
    for (const auto& part : preset.partsData)
      if (keep(part.name)) slot.itemNames.push_back(part.name);
    slot.maxCount = static_cast<int>(slot.itemNames.size());
    _selectedParts.push_back(slot);
    if (PartSelectItemController* row = FindRow(Data::EnumName(preset.type))) {
      // The slot state was just replaced by defaults, so the toggles are brought in line without
      // notifying, which would call back into SetShow and SetRandomLock.
      if (row->randomToggle) row->randomToggle->SetValueWithoutNotify(false);
      if (row->showToggle) row->showToggle->SetValueWithoutNotify(true);
      // An empty list needs its text set here, because _UpdateSelectPartsUI returns before writing
      // one.
      if (slot.itemNames.empty()) row->SetTexts(Data::EnumName(preset.type), NoPartsText);
    }
    _UpdateSelectPartsUI(preset.type, 0, true);
  }
}

void PartSelectListController::CaptureImage() {
  // The frame number is the only varying part of the name, so two shots in one frame would share a
  // path.
  const std::string path = "Screenshot/image_" + std::to_string(Engine::Time::frameCount()) + ".png";
  Engine::ScreenCapture::CaptureScreenshot(path);
  // Which parts made a picture is otherwise lost once the look changes.
  if (_clipboardToggle && _clipboardToggle->value()) Drovane::Utils::CopyToClipboard(path + " " + LookText());
}

std::string PartSelectListController::LookText() const {
  std::string text = _CharacterName(_selectedCharacterIndex.selectedIndex);
  for (const SelectItemData& slot : _selectedParts) {
    // A slot whose list is empty also fails this test and is written as "-", like a hidden one.
    const bool named =
        slot.show && slot.selectedIndex >= 0 && slot.selectedIndex < static_cast<int>(slot.itemNames.size());
    text += " " + std::string(Data::EnumName(slot.partType)) + "=" +
            (named ? slot.itemNames[static_cast<size_t>(slot.selectedIndex)] : std::string("-"));
  }
  return text;
}

}  // namespace VantrelPuzzle::DevTools
