#include "sprite/baking/ImageGenerator2.h"

#include "engine/core/Log.h"

namespace Quill::TwoD {

void ImageGenerator2::Start() {
  SpriteGenerator::Start();
  // One direction of its own, whatever the manager's count and axis.
  m_MaxDirection = 1;
  m_SpriteQuantity = 1;
  if (Manager* m = GetComponent<Manager>()) m_ShadowType = m->shadowType;
  SetupDirectionMask();
}

void ImageGenerator2::SetupImage() {
  if (Manager* m = GetComponent<Manager>()) {
    m_ImageName = m->characterName;
    m_SpriteTemplates = m->spriteTemplates;
  }
  m_Animator = nullptr;
}

void ImageGenerator2::SetupAnimation() {
  m_SpriteQuantity = 1;
  m_OriginalAnimationDuration = 0.0f;
  m_AnimatorSpeed = 0.0f;
  m_SpritePerDirection = TexturesPerFrame();
}

void ImageGenerator2::Generate() {
  ResetParameters();
  SetupImage();
  GetTextureScale();
  SetupAnimation();
  if (!CreateFolders()) {
    Done();
    return;
  }
  TakeImage();
}

void ImageGenerator2::TakeImage() {
  m_Count = 0;
  m_Direction = 0;
  m_SpriteQuantity = 1;
  NewTextureLists();
  // After its one capture the routine finds no direction left and reports
  // completion a second later, once.
  Take();
}

Engine::GameObject* ImageGenerator2::ShadowSubject() const {
  Engine::Transform* root = m_RootObject.Get();
  return root ? root->gameObject() : nullptr;
}

void ImageGenerator2::OnFolderCreated(const std::filesystem::path& folder) {
  Engine::Log::Info("bake: created " + folder.string());
}

}  // namespace Quill::TwoD
