#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector2.h"
#include "gameui/character/CharacterTypes.h"

namespace VantrelPuzzle::GameItem {
class CharacterBase;
}

namespace VantrelPuzzle::Hero {

enum class CHARACTER_SCENE_TYPE : int32_t { NONE = 0, RIDER_SCENE = 1, MOUNT_SCENE = 2, TOTALWAR_SCENE = 3 };
enum class CHARACTER_EFFECT_TYPE : int32_t { None = 0, 레벨업 = 1, 승급 = 2 };

const char* CharacterSceneTypeName(CHARACTER_SCENE_TYPE type);

// One render world: where its models stand and where its effects spawn.
class CharacterRenderWorld : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, CharacterRenderWorld)
  ENGINE_COMPONENT(CharacterRenderWorld)
  Engine::Ref<Engine::Transform> desk;
  Engine::Ref<Engine::Transform> effectCenter;
};

// The out-game screens' one 3D character view: models are loaded on demand
// into a first-in first-out cache, and only the latest request is shown.
class CharacterRenderWindowContoller : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, CharacterRenderWindowContoller)
  ENGINE_COMPONENT(CharacterRenderWindowContoller)

  struct LoadData {
    int32_t tableId = 0;
    CHARACTER_SCENE_TYPE type = CHARACTER_SCENE_TYPE::NONE;
    Engine::Ref<GameItem::CharacterBase> loadedObj;
    bool Same(CHARACTER_SCENE_TYPE t, int32_t id) const { return type == t && tableId == id; }
  };
  struct EffectData {
    CHARACTER_EFFECT_TYPE type = CHARACTER_EFFECT_TYPE::None;
    std::string effectAssetName;
  };

  // The live window or null (none before the character scene is built, none
  // once it is destroyed), so callers outside it skip the view.
  static CharacterRenderWindowContoller* Instance() { return _instance.Get(); }

  Engine::Ref<CharacterRenderWorld> riderScene;
  Engine::Ref<CharacterRenderWorld> mountScene;
  Engine::Ref<CharacterRenderWorld> totalWarScene;
  int maxCacheSize = 20;
  std::vector<EffectData> effectsData;

  void LoadHero(int32_t tableId, const std::vector<std::string>& modelParts);
  void LoadCharacter(GameItem::C_CharacterType type, int32_t tableId);
  Engine::Task<> LoadTotalwarCharacter(int32_t monsterTableId);
  void PreLoadCharacter(GameItem::C_CharacterType type, int32_t tableId);
  void ShowEffect(CHARACTER_EFFECT_TYPE effectType);
  void AnimateSocialCharacter();
  // Adds dRotate degrees about the model's local up over duration seconds.
  void RotateCharacter(float dRotate, float duration);

  GameItem::CharacterBase* ShownCharacter() const { return _shownCharacter.Get(); }
  CharacterRenderWorld* SelectedRenderWorld() const { return _selectedRenderWorld.Get(); }
  const LoadData& SelectedCharacter() const { return _selectedCharacter; }
  const std::vector<LoadData>& LoadedCharacters() const { return _loadedChracters; }

  // Loads by scene kind; the tests replace it to hold loads open. The
  // default reads the hero, mount and monster tables.
  using ModelLoader =
      std::function<Engine::Task<GameItem::CharacterBase*>(CHARACTER_SCENE_TYPE, int32_t, std::vector<std::string>)>;
  static inline ModelLoader modelLoader;
  static Engine::Task<GameItem::CharacterBase*> LoadModel(CHARACTER_SCENE_TYPE type, int32_t tableId,
                                                          std::vector<std::string> modelParts);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static CHARACTER_SCENE_TYPE _ConvertType(GameItem::C_CharacterType type);
  void _Show(CHARACTER_SCENE_TYPE type, int32_t tableId);
  void _LoadScene(CHARACTER_SCENE_TYPE type);
  CharacterRenderWorld* _WorldOf(CHARACTER_SCENE_TYPE type) const;
  Engine::Task<> _LoadCharacter(LoadData loadingData, bool setUp, std::vector<std::string> modelParts);
  void _SetUpCharacter(CHARACTER_SCENE_TYPE type, int32_t tableId);
  void _ChangeHeroModelParts(LoadData* cachedData, const std::vector<std::string>& modelParts);
  LoadData* _Find(CHARACTER_SCENE_TYPE type, int32_t tableId);
  void _HideShown();

  static inline Engine::Ref<CharacterRenderWindowContoller> _instance;
  std::vector<LoadData> _loadedChracters;
  LoadData _selectedCharacter;
  Engine::Ref<GameItem::CharacterBase> _shownCharacter;
  Engine::Ref<CharacterRenderWorld> _selectedRenderWorld;
  // Entries whose load is in flight; a second request for one waits for it.
  std::vector<LoadData> _loading;
};

// Turns touches on the view's image into turns and the "social" animation.
class CharacterRenderDrag : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, CharacterRenderDrag)
  ENGINE_COMPONENT(CharacterRenderDrag)

  // A tap on the image; the tap ending a drag only ends it.
  void OnClickModelView();
  // One update of a finger drag, with the movement's scaled delta since the last.
  void MouseDragTargetModel(Engine::Vector2 scaledDelta);
  bool IsLongTouch() const { return _isLongTouch; }

 private:
  bool _isLongTouch = false;
};

}  // namespace VantrelPuzzle::Hero
