#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/core/Quaternion.h"
#include "engine/core/TypeName.h"
#include "sprite/baking/FrameTrim.h"
#include "sprite/baking/IGenerator.h"
#include "sprite/baking/SpriteGeneratorManager.h"

namespace Quill::TwoD {

// Bakes one animation of the current character from every wanted direction:
// per direction it plays the state, captures its frames on a repeating
// game-time timer (shadow, body, colour passes with the game clock frozen),
// resizes them one per frame, crops and writes them in the baked sprite set's
// layout, then turns the root one step. The particle generator shares this
// pipeline (SpriteParticleGenerator).
class SpriteGenerator : public Engine::Component, public IGenerator {
 public:
  ENGINE_TYPE_NAME(Quill::TwoD, SpriteGenerator)
  using Manager = SpriteGeneratorManager;

  std::string m_AnimationName;
  float m_AnimationDuration = 1.0f;
  float m_AnimationFrameRate = 8.0f;
  bool m_AnimationLoop = true;
  int m_AnimationDirections = -1;

  // IGenerator
  std::vector<Callback>& onDone() override { return m_OnDone; }
  bool enabledComponent() const override { return enabled(); }
  void SetEnabledComponent(bool value) override { SetEnabled(value); }
  const std::string& progress() const override { return m_Progress; }
  void SetProgress(std::string value) override { m_Progress = std::move(value); }
  Engine::Color maskColor() const override { return m_MaskColor; }
  void SetMaskColor(Engine::Color value) override { m_MaskColor = value; }
  const std::string& animationName() const override { return m_AnimationName; }
  void SetAnimationName(std::string value) override { m_AnimationName = std::move(value); }
  float animationDuration() const override { return m_AnimationDuration; }
  void SetAnimationDuration(float value) override { m_AnimationDuration = value; }
  float animationFrameRate() const override { return m_AnimationFrameRate; }
  void SetAnimationFrameRate(float value) override { m_AnimationFrameRate = value; }
  bool animationLoop() const override { return m_AnimationLoop; }
  void SetAnimationLoop(bool value) override { m_AnimationLoop = value; }
  int animationDirections() const override { return m_AnimationDirections; }
  void SetAnimationDirections(int value) override { m_AnimationDirections = value; }
  void Generate() override;
  std::string ValidationError() const override;
  int currentDirection() const override { return m_Direction; }
  int currentFrame() const override { return m_Capturing ? m_Count : -1; }
  int framesPerDirection() const override { return m_SpriteQuantity; }
  bool isParticle() const override { return false; }

  void ResetParameters();
  void Done();
  bool IsUnnecessaryDirection(int dir) const;
  const std::string& directionMask() const { return m_DirectionMask; }
  int spriteQuantity() const { return m_SpriteQuantity; }
  float animatorSpeed() const { return m_AnimatorSpeed; }
  // The colour packs' materials show texture1 (index 0) or texture2.
  void SetTextures(int index);
  bool HasColor() const { return !m_Colors.empty(); }

  // Where a bake writes. Full paths lie under the asset folder (empty when
  // a setting would lead out of it); short ones begin with "Assets" and name
  // the files for the clip step.
  std::filesystem::path GetSpriteAnimFolderPathFull() const;
  std::filesystem::path GetSpriteFolderPathFull(int direction) const;
  std::filesystem::path GetAnimationClipFolderPathFull() const;
  std::string GetSpriteFolderPathShort(int direction) const;
  std::string GetSpriteFilePathShort(int direction, int index) const;
  std::string GetShadowSpriteFilePathShort(int direction, int index) const;
  std::string GetColorSpriteFilePathShort(int direction, int index) const;
  std::string GetAnimationClipFolderPathShort() const;
  static std::string GetSpriteFilePath(int index);
  static std::string GetShadowSpriteFilePath(int index);
  static std::string GetColorSpriteFilePath(int index);
  std::string GetAnimationClipFilePath(int direction) const;

  void Start() override;

 protected:
  void SetupParameters();
  void SetupDirectionMask();
  virtual void SetupCharacter();
  void GetTextureScale();
  // Frame count, source length and capture speed of this bake.
  virtual void SetupAnimation();
  // Captures every frame of the current direction.
  virtual void TakeAnimation();
  // The object whose renderers cast shadows only during the shadow pass.
  virtual Engine::GameObject* ShadowSubject() const;
  virtual void BeforeNextDirection();
  virtual float DirectionGap() const { return 0.1f; }
  virtual float TimeScaleBetweenFrames() const { return 1.0f; }
  virtual Manager::RotateAxis Axis() const { return m_RotateAxis; }
  virtual std::string OutputName() const { return m_CharacterName; }
  // The sprite and clip folders' parts below their paths, and the clip's
  // file name without the direction.
  virtual std::vector<std::string> OutputFolderParts() const { return {OutputName(), m_AnimationName}; }
  virtual std::string ClipName() const { return m_AnimationName; }
  virtual void OnFolderCreated(const std::filesystem::path& folder) { (void)folder; }
  int TexturesPerFrame() const;

  void StartFrameTimer(float interval);
  // Starts the capture routine for one frame.
  virtual void Take();
  Engine::Routine CoTake();
  Engine::Routine Repeat(float interval);
  Engine::Routine ResizeAll();
  Engine::Routine DoneAfter(float seconds);
  void ChooseNextAnimation();
  virtual void Turn();
  void ActivateFloor(bool active);
  void CastShadowOnly(bool shadowOnly);
  void Trim();
  void SaveSpriteFile();
  // The clip of the direction just written, when there is a clip folder.
  bool SaveAnimationClip(std::string& error) const;
  void Free();
  bool CreateFolders();
  void NewTextureLists();
  // "<base>/<folder parts>", the folder of this bake below a path setting.
  std::string RelativeFolder(const std::string& base) const;

  std::vector<Callback> m_OnDone;
  std::string m_Progress;
  Engine::Color m_MaskColor = Engine::Color::clear();

  std::string m_CharacterName;
  Engine::Ref<Engine::Animation> m_Animator;
  std::vector<Engine::Ref<Engine::GameObject>> m_SpriteTemplates;
  std::string m_SpritePackingTag, m_SpritePath, m_AnimationPath;
  std::string m_BodyRendererPath, m_ShadowRendererPath, m_ColorRendererPath;
  std::string m_DirectionMask;
  int m_MaxDirection = 1;
  int m_Count = 0;
  int m_Direction = 0;
  int m_SpriteQuantity = 1;
  int m_SpritePerDirection = 1;
  float m_OriginalAnimationDuration = 1.0f;
  float m_AnimatorSpeed = 1.0f;
  float m_TextureScale = 1.0f;
  Engine::Ref<Engine::GameObject> m_Floor;
  // The captured frames of the current direction, one entry per frame.
  std::vector<std::optional<Engine::Texture2D>> m_TexturesShadowOnly;
  std::vector<Engine::Texture2D> m_TexturesBodyOnly;
  std::vector<std::optional<Engine::Texture2D>> m_TexturesBodyColor;
  Engine::Ref<Engine::Transform> m_RootObject;
  Engine::Color m_ShadowColor = Engine::Color::clear();
  std::vector<std::optional<QuillRect>> m_Rects;
  Engine::Quaternion m_DefaultRotation;
  Manager::GamePlane m_GamePlane = Manager::GamePlane::XZ;
  Manager::ShadowType m_ShadowType = Manager::ShadowType::NoShadow;
  Manager::RotateAxis m_RotateAxis = Manager::RotateAxis::Y;
  std::string m_FakeShadowSprite;
  std::vector<Manager::MatTexPack> m_Colors;
  Tools::TextureTools::ImageFilterMode m_FilterMode = Tools::TextureTools::ImageFilterMode::Average;
  std::filesystem::path m_AssetFolder;

  bool m_Capturing = false;
  bool m_FoldersFailed = false;
  Engine::Coroutine m_Timer;
};

}  // namespace Quill::TwoD
