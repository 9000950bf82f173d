#pragma once
#include <cstdint>

#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "framework/ui/RectTransformObject.h"

namespace Engine {
class Button;
class CloneMap;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace Engine
namespace VantrelPuzzle::Data {
class MountTableData;
}

// One capture-mission slot of the search area screen: a target mount's
// pictures, its progress bar and count, and the completion effect.
class SearchAreaTargetMountSlot : public Drovane::RectTransformObject {
 public:
  ENGINE_TYPE_NAME_GLOBAL(SearchAreaTargetMountSlot)
  ENGINE_COMPONENT(SearchAreaTargetMountSlot)

  // A slot with its parts under `parent`. A template is made unbound: a copy
  // would keep the template's binding, so each copy binds its own button.
  static SearchAreaTargetMountSlot* Make(Engine::GameObject* parent, bool bindButton = true);

  Engine::Ref<Engine::Image> bgImg, itemIcon, rarityMarkImg, elementalTypeMarkImg;
  Engine::Ref<Engine::Slider> goalRateBarSlider;
  Engine::Ref<Engine::Text> goalTxt;
  Engine::Ref<Engine::GameObject> completeFxObj;
  Engine::Ref<Engine::Button> button;

  // Shows the count at once and loads the pictures without waiting; a later
  // call makes an earlier load stale. A mount without a row raises the mount
  // table's not-found error.
  void SetMount(int32_t mountTableId, int32_t capturedCount, int32_t maxCount);
  // The slot's button: the mount's information window.
  virtual void OnClickShowInfo();
  // Binds `button` to this slot's OnClickShowInfo.
  void BindButton();
  void RemapReferences(const Engine::CloneMap& map) override;

  const VantrelPuzzle::Data::MountTableData* mountTableData() const { return _mountTableData; }
  // The running picture load, for tests that wait for it.
  const Engine::Task<>& PictureLoad() const { return _pictureLoad; }

 private:
  static Engine::Task<> _LoadPictures(Engine::Ref<SearchAreaTargetMountSlot> self, uint64_t generation,
                                      const VantrelPuzzle::Data::MountTableData* row);

  const VantrelPuzzle::Data::MountTableData* _mountTableData = nullptr;
  uint64_t _generation = 0;
  Engine::Task<> _pictureLoad;
};
