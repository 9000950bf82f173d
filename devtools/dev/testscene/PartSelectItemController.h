/*
 * Declares the controller that ties one row's elements to its owner's callbacks. The owner
 * supplies the row element and four callbacks, and each callback receives the controller, from
 * which the owner reads the title and slot type to decide what to change.
 */
#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/elements/Controls.h"
#include "gameui/character/CharacterTypes.h"

namespace VantrelPuzzle::DevTools {

// One row of the parts browser over an instance of the row template: title,
// part name, previous and next, and the random and show toggles (working on
// part-slot rows only).
class PartSelectItemController {
 public:
  using RowCallback = std::function<void(PartSelectItemController&)>;
  using ToggleCallback = std::function<void(PartSelectItemController&, bool)>;

  // The listeners capture this, so a copy would leave them pointing at the first object; owners
  // hold the controller by pointer.
  PartSelectItemController(const PartSelectItemController&) = delete;
  PartSelectItemController& operator=(const PartSelectItemController&) = delete;
  PartSelectItemController(Engine::UIElements::VisualElement* row, GameItem::CHARACTER_PARTS_TYPE type,
                           std::any userData, RowCallback onPrevious, RowCallback onNext,
                           ToggleCallback onRandomToggled, ToggleCallback onShowToggled);

  // The element pointers do not own anything; the row's tree must live as long as they are used.
  Engine::UIElements::VisualElement* row = nullptr;
  Engine::UIElements::Label* title = nullptr;
  Engine::UIElements::Label* parts = nullptr;
  Engine::UIElements::Button* buttonLeft = nullptr;
  Engine::UIElements::Button* buttonRight = nullptr;
  Engine::UIElements::Toggle* randomToggle = nullptr;
  Engine::UIElements::Toggle* showToggle = nullptr;
  GameItem::CHARACTER_PARTS_TYPE partsType = GameItem::CHARACTER_PARTS_TYPE::NONE;
  std::any userData;

  std::string titleText() const { return title ? title->text : std::string(); }
  std::string partsName() const { return parts ? parts->text : std::string(); }
  bool isParts() const { return partsType != GameItem::CHARACTER_PARTS_TYPE::NONE; }
  void SetTexts(const std::string& titleValue, const std::string& partsValue);

 private:
  RowCallback _onPrevious, _onNext;
  ToggleCallback _onRandom, _onShow;
  // Listeners hold a weak_ptr to this, which expires when the controller is destroyed.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace VantrelPuzzle::DevTools
