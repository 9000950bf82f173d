/*
 * Looks up a material by the current quality level and puts it on the image cached in Awake; Apply
 * has to run again for a later level change to show.
 */
#include "framework/ui/GraphicOptionImageMaterialChanger.h"

#include "engine/GameObject.h"
#include "engine/device/QualitySettings.h"

namespace Drovane {

void GraphicOptionImageMaterialChanger::Awake() {
  *_image = GetComponent<Engine::Image>();
  Apply();
}

void GraphicOptionImageMaterialChanger::Apply() {
  Engine::Image* image = _image->Get();
  if (!image) return;
  const int level = Engine::QualitySettings::GetQualityLevel();
  const QualityLevelData* chosen = nullptr;
  // The first entry with the level wins; later duplicates are not reached.
  for (const QualityLevelData& entry : qualityLevels) {
    if (entry.level == level) {
      chosen = &entry;
      break;
    }
  }
  if (!chosen || !chosen->material) {
    // A list too short for the fallback keeps the image's current material.
    if (qualityLevels.size() < 2) return;
    // Taken whatever its own level is.
    chosen = &qualityLevels[1];
  }
  image->material = chosen->material;
}

}  // namespace Drovane
