/*
 * Drives a character view from test controls. One index into testData is shared by LoadNext and
 * LoadPrev and starts at -1, before the first entry. The other calls are forwarded to the view,
 * and nothing happens when it is gone.
 */
#include "devtools/dev/testscene/Test_CharacterScene.h"

#include "engine/CloneMap.h"
#include "hero/CharacterRenderWindowContoller.h"

namespace VantrelPuzzle::DevTools {

void Test_CharacterScene::RemapReferences(const Engine::CloneMap& map) { map.Remap(controller); }

void Test_CharacterScene::TouchCharacter() {
  if (Hero::CharacterRenderWindowContoller* view = controller.Get()) view->AnimateSocialCharacter();
}

void Test_CharacterScene::RotateCharacter(float dRotate, float duration) {
  if (Hero::CharacterRenderWindowContoller* view = controller.Get()) view->RotateCharacter(dRotate, duration);
}

void Test_CharacterScene::LoadNext() {
  if (testData.empty()) return;
  const int32_t count = static_cast<int32_t>(testData.size());
  // With three entries the index runs -1, 0, 1, 2, 0. It moves before the view is checked, so a
  // step without a view still counts.
  _loadIndex = _loadIndex + 1 >= count ? 0 : _loadIndex + 1;
  Hero::CharacterRenderWindowContoller* view = controller.Get();
  if (!view) return;
  const LoadData& shown = testData[static_cast<size_t>(_loadIndex)];
  view->LoadCharacter(shown.type, shown.tableId);
  // Looks one entry ahead without moving the index; with a single entry this is the one just
  // shown.
  const LoadData& next = testData[static_cast<size_t>(_loadIndex + 1 >= count ? 0 : _loadIndex + 1)];
  view->PreLoadCharacter(next.type, next.tableId);
}

void Test_CharacterScene::LoadPrev() {
  if (testData.empty()) return;
  const int32_t count = static_cast<int32_t>(testData.size());
  // Both 0 and the initial -1 go to the last entry.
  _loadIndex = _loadIndex - 1 < 0 ? count - 1 : _loadIndex - 1;
  if (Hero::CharacterRenderWindowContoller* view = controller.Get()) {
    const LoadData& shown = testData[static_cast<size_t>(_loadIndex)];
    view->LoadCharacter(shown.type, shown.tableId);
  }
}

}  // namespace VantrelPuzzle::DevTools
