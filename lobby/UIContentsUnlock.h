#pragma once
#include <deque>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "data/TableEnums.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Lobby {

// The banner that names each newly opened content for 3.5 s, one after the
// other in one window. Requests made outside the lobby wait in the lobby's
// command queue and are shown when it starts again.
class UIContentsUnlock : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, UIContentsUnlock)
  ENGINE_COMPONENT(UIContentsUnlock)

  static constexpr float _UnlockPlayTime = 3.5f;

  // Queues one content; a type already queued is not queued again.
  static void ShowContentsUnlock(Data::ContentsType contentsType);
  // One free-form banner; endCall runs when the window closes. While another
  // banner is opening or open the request is dropped and endCall runs at once.
  static void ShowContentsUnlock(Engine::SpritePtr contentSprite, const std::string& unlockText,
                                 std::function<void()> endCall);

  static inline bool StopShow = false;
  static const std::deque<Data::ContentsType>& Queue() { return _UnlockQueue; }
  static bool Opening() { return _Opening; }
  static void ResetForTests();

  Engine::Ref<Engine::Image> unlockContentImg;
  Engine::SpritePtr basicUnlockIconSprite;
  Engine::Ref<Engine::GameObject> contentRoot;
  Engine::Ref<Engine::Text> contentsName;

  // The queue loop, run once the window is shown.
  void ShowUnlock();

  void RemapReferences(const Engine::CloneMap& map) override;
  static Drovane::BaseUI* Build(Engine::GameObject* go, const nlohmann::json& params);

 private:
  static bool _WindowOpen();
  static void _ResumeQueue();
  Engine::Routine _QueueLoop();
  Engine::Routine _OneBanner(Engine::SpritePtr sprite, std::string text);
  void _SetRoot(bool shown);

  static inline std::deque<Data::ContentsType> _UnlockQueue;
  static inline bool _Opening = false;
};

}  // namespace VantrelPuzzle::Lobby
