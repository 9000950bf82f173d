#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "framework/ui/RuntimeField.h"

namespace Drovane {

// Gives the image on its object the material of the current graphics quality.
class GraphicOptionImageMaterialChanger : public Engine::Component {
 public:
  ENGINE_COMPONENT(GraphicOptionImageMaterialChanger)

  struct QualityLevelData {
    int level = 0;
    Engine::MaterialPtr material;
  };
  // Entry 1 is the fallback for a level without its own material.
  std::vector<QualityLevelData> qualityLevels;

  void Awake() override;
  void Apply();

 private:
  RuntimeField<Engine::Ref<Engine::Image>> _image;
};

}  // namespace Drovane
