#pragma once
#include <string>

#include "sprite/baking/SpriteGenerator.h"

namespace Quill::TwoD {

// Bakes a still image of the model as it stands: one direction (0), one
// frame, no turning, written under <spritePath>/<imageName>/0. The shadow
// type is the manager's whatever the turning axis, and the shadow pass acts
// on the renderers under the root.
class ImageGenerator2 : public SpriteGenerator {
 public:
  ENGINE_TYPE_NAME(Quill::TwoD, ImageGenerator2)

  ImageGenerator2() = default;

  const std::string& imageName() const { return m_ImageName; }
  void Generate() override;
  // A still needs no clip: the model is taken as it stands.
  std::string ValidationError() const override { return {}; }

  void Start() override;

 protected:
  void SetupCharacter() override { SetupImage(); }
  void SetupImage();
  void SetupAnimation() override;
  void TakeAnimation() override { TakeImage(); }
  void TakeImage();
  Engine::GameObject* ShadowSubject() const override;
  void Turn() override {}
  std::string OutputName() const override { return m_ImageName; }
  std::vector<std::string> OutputFolderParts() const override { return {m_ImageName}; }
  std::string ClipName() const override { return m_AnimationName.empty() ? m_ImageName : m_AnimationName; }
  void OnFolderCreated(const std::filesystem::path& folder) override;

  std::string m_ImageName;
};

}  // namespace Quill::TwoD
