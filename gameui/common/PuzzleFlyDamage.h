#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "PellowFwd.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Sprite.h"
#include "gameui/common/PuzzleFlyWidget.h"

namespace Engine {
class GameObject;
class HorizontalLayoutGroup;
class Image;
class Text;
}  // namespace Engine

namespace VantrelPuzzle {

// One damage, heal or time-bomb number flying up from the board. The type
// objects and their texts are its variants by number kind (hit, critical,
// heal, time bomb), in that order; only the variant of the kind shown is
// active. Icon and text sit in a layout group, off while the number is placed.
class PuzzleFlyDamage : public PuzzleFlyWidget {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, PuzzleFlyDamage)
  ENGINE_COMPONENT(PuzzleFlyDamage)

  static constexpr int TypeCount = 4;
  static constexpr int TimeBombType = 3;
  static constexpr const char* TemplateKind = "PuzzleFlyDamage";

  PuzzleFlyDamage() = default;
  PuzzleFlyDamage(const PuzzleFlyDamage& other)
      : PuzzleFlyWidget(other),
        txtTypeObjs(other.txtTypeObjs),
        damageTxt(other.damageTxt),
        iconObj(other.iconObj),
        iconImg(other.iconImg),
        outLineImg(other.outLineImg),
        horizontalLayoutGroup(other.horizontalLayoutGroup) {}

  std::vector<Engine::Ref<Engine::GameObject>> txtTypeObjs;
  std::vector<Engine::Ref<Engine::Text>> damageTxt;
  Engine::Ref<Engine::GameObject> iconObj;
  Engine::Ref<Engine::Image> iconImg;
  Engine::Ref<Engine::Image> outLineImg;
  Engine::Ref<Engine::HorizontalLayoutGroup> horizontalLayoutGroup;

  // Returns delayTime + the longest phase. A kind outside 0..3 is shown as a
  // hit, with a log line; a kind past the editor lists shows no text (logged
  // once). Icon, outline and endCall may be none.
  float StartAni(float delayTime, Engine::Vector2 startPos, int type, std::string_view damageStr,
                 Engine::SpritePtr icon, Engine::SpritePtr outline, std::function<void()> endCall);

  int ShownType() const { return _shownType; }
  const std::string& ShownText() const { return _shownText; }

  // The sample template: four texts, an icon with its outline, a fade group.
  static Engine::GameObject* Build();
  static void RegisterTemplate();

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void _OnMotionStarted() override;

 private:
  int _shownType = -1;
  bool _loggedShortList = false;
  std::string _shownText;
};

}  // namespace VantrelPuzzle
