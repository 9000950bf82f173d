/*
 * Spawns a puzzle effect and, where it is or carries a line object, stretches it from the root to
 * the target square.
 */
#include "battle/ui/SkillUseLine.h"

#include "battle/staging/PuzzleFxManager.h"
#include "gameui/presentation/LineObject.h"
#include "puzzle/PuzzleSquare.h"

namespace VantrelPuzzle::Battle {

void SkillUseLine::Spawn(Puzzle::PuzzleFxType type, Engine::Transform* root, float delay,
                         Puzzle::PuzzleSquare* targetSquare) {
  Drovane::MonoBehaviourPoolObject* fx = Skill::PuzzleFxManager::Spawn(type);
  if (!fx) return;
  if (root) fx->transform()->SetParent(root, false);
  auto* line = dynamic_cast<LineObject*>(fx);
  if (!line) line = fx->GetComponent<LineObject>();
  // Checked only after parenting, so an effect lacking a line or square still hangs under the
  // root.
  if (!line || !root || !targetSquare) return;
  line->SetPosition(root->position(), targetSquare->transform()->position() + Engine::Vector3(0.0f, 0.0f, -1.0f),
                    delay);
}

}  // namespace VantrelPuzzle::Battle
