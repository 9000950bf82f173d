#pragma once

namespace VantrelPuzzle::Dialogue {

// Catalog template kinds of the story: "DialogueInterface" (params.panels:
// the number of portrait panels, with continue and skip controls) and
// "DialoguePortrait" (params.faces: [{"type": EXPRESSION name, "sound": n}]).
// Decorations use the engine's "object" kind with "ui": true.
struct DialogueTemplates {
  static void RegisterKinds();
};

}  // namespace VantrelPuzzle::Dialogue
