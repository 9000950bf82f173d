/*
 * Fills a PuzzleManager with placeholder sprites, then builds a block template and a board that
 * refers to it. The sprites and the fall curve go into the manager first, the GameObjects follow,
 * and the finished board is stored as the manager's mainPuzzleBoard and returned. The board is
 * only configured here: its squares and blocks come later, from PrepareBoard and InitBoard.
 */
#include "puzzle/PuzzleBoardTemplate.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBlockText.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "puzzle/PuzzleSpriteRenderer.h"

namespace VantrelPuzzle::Puzzle {

namespace {
Engine::SpritePtr Placeholder(const std::string& id) { return Engine::Sprite::Create(id, {0, 0, 100, 100}); }
}  // namespace

PuzzleBoard* PuzzleBoardTemplate::Build(PuzzleManager* manager, int width, int height) {
  for (PuzzleBlockType t : {PuzzleBlockType::Red, PuzzleBlockType::Blue, PuzzleBlockType::Yellow,
                            PuzzleBlockType::Purple, PuzzleBlockType::Green})
    manager->blockDatas[t] = PuzzleBlockInfo{Placeholder(ToString(t)), Placeholder(std::string(ToString(t)) + " crack")};
  // Frame lists of 2 to 4 frames, so loops visibly wrap.
  int frames = 2;
  // The frame counter is captured by reference and shared by all calls, so the length of a list
  // depends on its place in the call order: 2, 3, 4, then 2 again. The first special block gets 2
  // create frames and 3 idle frames, the second gets 4 and 2. A call added in between shifts the
  // lengths of the lists after it.
  auto list = [&](const std::string& name) {
    std::vector<Engine::SpritePtr> out;
    for (int i = 0; i < frames; ++i) out.push_back(Placeholder(fmt::format("{}[{}]", name, i)));
    frames = frames == 4 ? 2 : frames + 1;
    return out;
  };
  for (PuzzleSpecialBlockType k : {PuzzleSpecialBlockType::CrossBomb, PuzzleSpecialBlockType::HorizonBomb,
                                   PuzzleSpecialBlockType::VerticalBomb, PuzzleSpecialBlockType::BigBomb,
                                   PuzzleSpecialBlockType::ColorBomb, PuzzleSpecialBlockType::TimeBomb}) {
    SpecialBlockInfo info;
    info.createSprites = list(fmt::format("{} create", ToString(k)));
    info.idleSprites = list(fmt::format("{} idle", ToString(k)));
    manager->specialBlockDatas[k] = info;
  }
  StackBlockInfo& st = manager->stackBlockInfo;
  st.create = list("stack create");
  st.lockState = list("stack lock");
  st.grade1 = list("stack grade1");
  st.grade2 = list("stack grade2");
  st.grade3 = list("stack grade3");
  st.grade4 = list("stack grade4");
  st.grade5 = list("stack grade5");
  st.gradeMaxStart = list("stack max start");
  st.healCreate = list("heal create");
  st.healLockState = list("heal lock");
  st.healGrade1 = list("heal grade1");
  st.healGrade2 = list("heal grade2");
  st.healGrade3 = list("heal grade3");
  st.healGrade4 = list("heal grade4");
  st.healGrade5 = list("heal grade5");
  st.healGradeMaxStart = list("heal max start");
  // The number paired with each type is its image count, filled from hp1 upward: Stone gets hp1 at
  // index 0 and hp2 at index 1.
  for (auto [t, n] : {std::pair{ObstacleBlockType::Wood, 1}, std::pair{ObstacleBlockType::Stone, 2},
                      std::pair{ObstacleBlockType::Ice, 3}}) {
    IceObstacleInfo info;
    for (int i = 1; i <= n; ++i) info.levelImages.push_back(Placeholder(fmt::format("obstacle {} hp{}", static_cast<int>(t), i)));
    manager->obstacleBlockDatas[t] = info;
  }
  // Covers the enum values 1 to 5; value 0 gets no entry here.
  for (int e = 1; e <= 5; ++e)
    manager->enhanceBlockDatas[static_cast<BlockEnhanceType>(e)] = EnhanceBlockInfo{Placeholder(fmt::format("enhance {}", e))};
  manager->blockFallingDistCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 8.0f);

  // Declared before the first GameObject of the template and alive until Build returns, so its
  // scope also spans the fields assigned after AddComponent, such as board->blockPrefab.
  Engine::DeferAwake defer;
  Engine::GameObject* tmpl = Engine::GameObject::Create("Block");
  auto* block = tmpl->AddComponent<PuzzleBlock>();
  tmpl->AddComponent<Engine::Animator>();
  Engine::GameObject* image = Engine::GameObject::Create("Image");
  image->transform()->SetParent(tmpl->transform(), false);
  image->AddComponent<PuzzleSpriteRenderer>();
  // These two renderers are switched off at creation, while the one on Image is left as it is.
  for (const char* name : {"Upper", "Enhance"}) {
    Engine::GameObject* child = Engine::GameObject::Create(name);
    child->transform()->SetParent(tmpl->transform(), false);
    child->AddComponent<PuzzleSpriteRenderer>()->SetEnabled(false);
  }
  for (const char* name : {"TurnText", "StackText"}) {
    Engine::GameObject* child = Engine::GameObject::Create(name);
    child->transform()->SetParent(tmpl->transform(), false);
    child->AddComponent<PuzzleBlockText>();
  }

  Engine::GameObject* bgo = Engine::GameObject::Create("PuzzleBoard");
  auto* board = bgo->AddComponent<PuzzleBoard>();
  // PrepareBoard sizes the square grid from these two counts, so they must be set before it runs.
  board->horizonCount = width;
  board->verticalCount = height;
  board->blockPrefab = block;
  board->boardLock = Engine::GameObject::Create("BoardLock");
  board->touchLockObject = Engine::GameObject::Create("TouchLock");
  manager->mainPuzzleBoard = board;
  return board;
}

}  // namespace VantrelPuzzle::Puzzle
