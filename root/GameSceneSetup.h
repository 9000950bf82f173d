#pragma once

namespace Drovane {

// Makes the client's scenes and templates buildable: the scene builders the
// catalog's scene entries and the built-in list name ("FirstEmptyScene" first,
// "RestartScene", "Bootstrap"), the "MainRoot" template kind and the window
// makers of the "Window" kind; puts the shared box, toast and restart behind
// the network's (NetworkUiDefaults) and the screens behind the shared
// windows' interfaces (scene jumps, hero pop-ups, dialogue lock). Idempotent;
// call before the first scene loads.
class GameSceneSetup {
 public:
  static void RegisterAll();
};

}  // namespace Drovane
