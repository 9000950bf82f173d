#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "devtools/dev/testscene/PartSelectItemController.h"
#include "engine/Ref.h"
#include "engine/ui/elements/VisualTreeAsset.h"
#include "gameui/character/CharacterBase.h"
#include "gameui/character/CharacterScene.h"
#include "gameui/character/CharacterTypes.h"

namespace VantrelPuzzle::DevTools {

// The state of one browser row.
struct SelectItemData {
  GameItem::CHARACTER_PARTS_TYPE partType = GameItem::CHARACTER_PARTS_TYPE::NONE;
  int selectedIndex = 0;
  int maxCount = 0;
  bool randomLock = false;
  bool show = true;
  std::vector<std::string> itemNames;
};

// The customisation scene's parts browser: rows for the camera points, the
// characters, the skin colours and each part slot of the shown character,
// group and skin filters over part-name tags, random looks and screenshots.
// It changes only what its scene shows.
class PartSelectListController {
 public:
  static constexpr const char* allPartsGroupName = "#all";
  static const std::array<std::string, 4> skinType;
  static constexpr const char* CameraRowTitle = "Camera View";
  static constexpr const char* CharacterRowTitle = "CharacterController";
  static constexpr const char* SkinRowTitle = "SkinController";
  static constexpr const char* NoPartsText = "(no parts)";

  void Initialize(Engine::UIElements::VisualElement* root, const Engine::UIElements::VisualTreeAsset* rowTemplate,
                  Drovane::CharaterCustomizationSceneData* data);

  // What the rows' buttons do; the row is known by its title.
  void OnPrevious(PartSelectItemController& row);
  void OnNext(PartSelectItemController& row);
  void SelectCamera(int index);
  void SelectCharacter(int index);
  void SelectSkin(int index);
  void SelectParts(GameItem::CHARACTER_PARTS_TYPE type, int index);
  void SetShow(GameItem::CHARACTER_PARTS_TYPE type, bool show);
  void SetRandomLock(GameItem::CHARACTER_PARTS_TYPE type, bool locked);
  void RandomParts();
  // Group tag "#" + text; skin tag as selected.
  void GroupParts(const std::string& groupText);
  // "Screenshot/image_<frame>.png"; with the clipboard toggle on, the path
  // and LookText go to the clipboard.
  void CaptureImage();
  // The character's name, then "<slot>=<part>" per slot ("-" for a hidden one).
  std::string LookText() const;

  // Batches press the panel's buttons through these; the panel runs them.
  std::function<void(int count)> onBatchRequested;

  GameItem::CharacterBase* loadedCharacter() const { return _loadedCharacter.Get(); }
  const std::vector<SelectItemData>& selectedParts() const { return _selectedParts; }
  const SelectItemData* FindSlot(GameItem::CHARACTER_PARTS_TYPE type) const;
  int selectedCamera() const { return _selectedVirualCameraIndex.selectedIndex; }
  int selectedCharacter() const { return _selectedCharacterIndex.selectedIndex; }
  int selectedSkin() const { return _selectedSkinIndex.selectedIndex; }
  const std::string& groupTag() const { return _searchGrounName; }
  const std::string& skinTag() const { return _searchSkinTypeName; }
  PartSelectItemController* FindRow(const std::string& title);

 private:
  void _Build();
  void _BuildRow(const std::string& title, GameItem::CHARACTER_PARTS_TYPE type, const std::string& partsText);
  void _BuildSlotRows(bool filtered);
  void _UpdateSelectPartsUI(GameItem::CHARACTER_PARTS_TYPE type, int index, bool show);
  SelectItemData* _Slot(GameItem::CHARACTER_PARTS_TYPE type);
  GameItem::CharacterPartsHolder* _Holder() const;
  void _Trigger(const char* trigger) const;
  std::string _CameraName(int index) const;
  std::string _CharacterName(int index) const;

  Engine::Ref<GameItem::CharacterBase> _loadedCharacter;
  Drovane::CharaterCustomizationSceneData* _data = nullptr;
  const Engine::UIElements::VisualTreeAsset* _template = nullptr;
  Engine::UIElements::VisualElement* _root = nullptr;
  Engine::UIElements::VisualElement* _container = nullptr;
  std::vector<std::unique_ptr<PartSelectItemController>> _rows;
  struct Retired {
    std::vector<std::unique_ptr<PartSelectItemController>> rows;
    std::vector<std::unique_ptr<Engine::UIElements::VisualElement>> elements;
    void clear() {
      rows.clear();
      elements.clear();
    }
  } _retired;
  SelectItemData _selectedVirualCameraIndex, _selectedCharacterIndex, _selectedSkinIndex;
  std::vector<SelectItemData> _selectedParts;
  std::string _searchGrounName;
  std::string _searchSkinTypeName;
  Engine::UIElements::TextField* _groupField = nullptr;
  Engine::UIElements::Toggle* _clipboardToggle = nullptr;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace VantrelPuzzle::DevTools
