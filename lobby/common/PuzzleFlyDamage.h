#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "PellowFwd.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Sprite.h"
#include "lobby/common/PuzzleFlyWidget.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace VantrelPuzzle {

// One damage, heal or time-bomb number flying up from the board. The texts
// are its variants by number kind (hit, critical, heal, time bomb), in that
// order; only the variant of the kind shown is active.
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
        damageTexts(other.damageTexts),
        iconImage(other.iconImage),
        outlineImage(other.outlineImage) {}

  std::vector<Engine::Ref<Engine::Text>> damageTexts;
  Engine::Ref<Engine::Image> iconImage;
  Engine::Ref<Engine::Image> outlineImage;

  // Returns delayTime + the longest phase. A kind outside 0..3 is shown as a
  // hit, with a log line. Icon, outline and endCall may be none.
  float StartAni(float delayTime, Engine::Vector2 startPos, int type, std::string_view damageStr,
                 Engine::SpritePtr icon, Engine::SpritePtr outline, std::function<void()> endCall);

  int ShownType() const { return _shownType; }
  const std::string& ShownText() const { return _shownText; }

  // The sample template: four texts, an icon with its outline, a fade group.
  static Engine::GameObject* Build();
  static void RegisterTemplate();

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  int _shownType = -1;
  std::string _shownText;
};

}  // namespace VantrelPuzzle
