#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/core/Color.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Material.h"
#include "sprite/image/ScreenshotTools.h"
#include "sprite/image/TextureTools.h"

namespace Quill::TwoD {

class IGenerator;
class SpriteGeneratorCharacterManager;

// The baking scene's manager: calibrates the capture (background colour,
// capture speed, pixel scale), checks the set-up, then runs every enabled
// generator on its object in component order for each chosen character. Its
// progress is one label, `label()`.
class SpriteGeneratorManager : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Quill::TwoD, SpriteGeneratorManager)

  enum class Directions { Sixteen = 16, Twelve = 12, Eight = 8, Four = 4 };
  enum class ShadowType { RealShadow = 0, FakeShadowEllipse = 1, NoShadow = 2 };
  enum class GamePlane { XZ = 0, XY = 1, VANTREL_CUSTOM = 2 };
  enum class RotateAxis { X = 0, Y = 1, Z = 2 };
  enum class State { WAIT = 0, SETUP = 1, READY = 2, GENERATING = 3, FINISH = 4, VALIDATION_FAILED = 5 };

  // A model material, the texture it normally shows and the one shown while
  // the colour layer is captured.
  struct MatTexPack {
    Engine::MaterialPtr material;
    Engine::Texture2DPtr texture1;
    Engine::Texture2DPtr texture2;
  };

  std::string characterName;
  Engine::Ref<Engine::Transform> rootObject;
  Engine::Ref<Engine::Animation> animator;
  // Any count of directions (the enumeration's values are the usual ones).
  int maxDirection = static_cast<int>(Directions::Twelve);
  RotateAxis rotateAxis = RotateAxis::Y;
  ShadowType shadowType = ShadowType::RealShadow;
  std::string spritePackingTag;
  std::string spritePath;
  std::string animationPath;
  std::string bodyRendererPath, shadowRendererPath, colorRendererPath;
  std::vector<Engine::Ref<Engine::GameObject>> spriteTemplates;
  Engine::Ref<Engine::GameObject> floor;
  std::vector<Engine::Ref<Engine::GameObject>> pivots;
  Engine::Color shadowColor = Engine::Color::clear();
  int pixelHeight = 100;
  GamePlane gamePlane = GamePlane::XZ;
  std::string fakeShadowSprite;
  std::vector<MatTexPack> colors;
  Tools::ScreenshotTools::RenderQuality renderQuality = Tools::ScreenshotTools::RenderQuality::Medium;
  Engine::Ref<Engine::Transform> lineHorizontalBottom, lineHorizontalTop;
  // The project's asset folder: sprite and clip folders are made under it.
  std::filesystem::path assetFolder;
  // Resizing filter of the captures (the bake's own choice; Average by default).
  Tools::TextureTools::ImageFilterMode filterMode = Tools::TextureTools::ImageFilterMode::Average;

  float textureScale() const { return m_TextureScale; }
  float shotSpeed() const { return m_ShotSpeed; }
  State state() const { return m_State; }
  Engine::Color maskColorMeasured() const { return m_MaskColor; }
  int characterIndex() const { return m_CharacterIndex; }
  // The generator now running, or none.
  IGenerator* runningGenerator() const;
  // What the progress label shows this frame ("" for nothing).
  std::string label() const;
  // Failed directions, folders or files so far; the bake goes on past them.
  int failures() const { return m_Failures; }
  void ReportFailure(const std::string& log);

  void ValidationFailed(const std::string& log);
  void OnGenerated();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Engine::Routine StartUp();
  void NextOrFinish();
  void SetupCharacter();
  void Finish();

  float m_TextureScale = 0.0f;
  float m_ShotSpeed = 0.0f;
  int m_Count = 0;
  int m_CharacterIndex = -1;
  Engine::Color m_MaskColor = Engine::Color::clear();
  std::vector<IGenerator*> m_SpriteGenerators;
  State m_State = State::WAIT;
  Engine::Ref<SpriteGeneratorCharacterManager> m_CharMan;
  int m_Failures = 0;
};

}  // namespace Quill::TwoD
