#include "puzzle/testing/PuzzleFixture.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "framework/core/BasePool.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBlockParam.h"
#include "puzzle/PuzzleBlockText.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "puzzle/PuzzleMatch.h"
#include "puzzle/PuzzleSpriteRenderer.h"
#include "puzzle/PuzzleSquare.h"

namespace VantrelPuzzle::Puzzle::Testing {

namespace {
Engine::SpritePtr Placeholder(const std::string& id) { return Engine::Sprite::Create(id, {0, 0, 100, 100}); }
}  // namespace

PuzzleFixture::PuzzleFixture(int width, int height, IPuzzleRandom* random) {
  {
    Engine::DeferAwake defer;
    Engine::GameObject* mgo = Engine::GameObject::Create("PuzzleManager");
    manager = mgo->AddComponent<PuzzleManager>();
  }
  manager->SetServices(fakes.Services(random));
  for (PuzzleBlockType t : {PuzzleBlockType::Red, PuzzleBlockType::Blue, PuzzleBlockType::Yellow,
                            PuzzleBlockType::Purple, PuzzleBlockType::Green})
    manager->blockDatas[t] = PuzzleBlockInfo{Placeholder(ToString(t)), Placeholder(std::string(ToString(t)) + " crack")};
  // Frame lists of 2 to 4 frames, so loops visibly wrap.
  int frames = 2;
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
  for (auto [t, n] : {std::pair{ObstacleBlockType::Wood, 1}, std::pair{ObstacleBlockType::Stone, 2},
                      std::pair{ObstacleBlockType::Ice, 3}}) {
    IceObstacleInfo info;
    for (int i = 1; i <= n; ++i) info.images.push_back(Placeholder(fmt::format("obstacle {} hp{}", static_cast<int>(t), i)));
    manager->obstacleBlockDatas[t] = info;
  }
  for (int e = 1; e <= 5; ++e)
    manager->enhanceBlockDatas[static_cast<BlockEnhanceType>(e)] = EnhanceBlockInfo{Placeholder(fmt::format("enhance {}", e))};
  manager->blockFallingDistCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 8.0f);

  Engine::DeferAwake defer;
  Engine::GameObject* tmpl = Engine::GameObject::Create("Block");
  auto* block = tmpl->AddComponent<PuzzleBlock>();
  tmpl->AddComponent<Engine::Animator>();
  Engine::GameObject* image = Engine::GameObject::Create("Image");
  image->transform()->SetParent(tmpl->transform(), false);
  image->AddComponent<PuzzleSpriteRenderer>();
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
  board = bgo->AddComponent<PuzzleBoard>();
  board->horizonCount = width;
  board->verticalCount = height;
  board->blockPrefab = block;
  boardLock = Engine::GameObject::Create("BoardLock");
  touchLockObject = Engine::GameObject::Create("TouchLock");
  board->boardLock = boardLock;
  board->touchLockObject = touchLockObject;
  manager->mainPuzzleBoard = board;
}

void PuzzleFixture::RecordEvents() {
  board->OnTurnUpdated.Add([this](int n) { log.Add(fmt::format("OnTurnUpdated({})", n)); });
  board->OnTurnMoveEnd.Add([this](int n) { log.Add(fmt::format("OnTurnMoveEnd({})", n)); });
  board->OnUserControledBlock.Add(
      [this](PuzzleBlock* b, int d) { log.Add(fmt::format("OnUserControledBlock({}, {})", b ? b->BlockID : 0, d)); });
  board->OnBlockHit.Add([this](PuzzleBlock* b, MatchType t) {
    log.Add(fmt::format("OnBlockHit({}, {})", b ? b->BlockID : 0, static_cast<int>(t)));
  });
}

void PuzzleFixture::Load(std::string_view text) { Load(BoardLayout::Parse(text)); }
void PuzzleFixture::Load(const BoardLayout& layout) { BoardLayout::Load(*board, layout, timeBombDamage); }
std::string PuzzleFixture::Text() const { return BoardLayout::Print(*board); }

PuzzleBlock* PuzzleFixture::At(int x, int y) const { return (*board)(x, y); }

void PuzzleFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) Engine::World::Step(kFrame);
}

void PuzzleFixture::Drag(PuzzleBlock* block, float dx, float dy) {
  const Engine::Vector2 start{100.0f, 100.0f};
  Engine::Input::InjectPointerDown(block->gameObject(), start);
  Engine::Input::InjectPointerMove(start + Engine::Vector2{dx, dy});
  Engine::Input::InjectPointerUp(block->gameObject(), start + Engine::Vector2{dx, dy});
}

void PuzzleFixture::Tap(PuzzleBlock* block) { Engine::Input::InjectClick(block->gameObject(), {100.0f, 100.0f}); }

bool PuzzleFixture::StepUntilRest(int cap) {
  // Two quiet frames: a landing check comes one frame after the block is idle.
  int quiet = 0;
  for (int i = 0; i < cap; ++i) {
    Step();
    quiet = board->IsStableBoard() && board->EmptySquares().empty() ? quiet + 1 : 0;
    if (quiet == 2) return true;
  }
  return false;
}

std::string PuzzleFixture::CheckRest(int acceptedSwaps) const {
  const int w = board->horizonCount, h = board->verticalCount;
  std::set<int> ids;
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      PuzzleSquare* s = board->GetSquare(x, y);
      PuzzleBlock* b = s->Block;
      if (!b) return fmt::format("square {}_{} holds no block", x, y);
      if (b->Square != s) return fmt::format("the block in {}_{} names another square", x, y);
      if (b->State() != BlockState::None) return fmt::format("the block in {}_{} has state {}", x, y, static_cast<int>(b->State()));
      if (!ids.insert(b->BlockID).second) return fmt::format("block id {} is not unique", b->BlockID);
    }
  }
  Drovane::BasePool* blocks = board->BlockPool();
  if (!blocks || blocks->SpawnedCount() != w * h)
    return fmt::format("{} blocks are spawned, not {}", blocks ? blocks->SpawnedCount() : -1, w * h);
  if (static_cast<int>(board->BlockHandlerPool().CountActive()) != w * h)
    return fmt::format("{} handlers are handed out, not {}", board->BlockHandlerPool().CountActive(), w * h);
  if (!board->MatchingDatas().empty()) return "_matchingDatas is not empty";
  if (board->MovingBlockCount()) return "_movingBlocks is not empty";
  if (board->LandingCheckCount()) return "a landing check is still due";
  if (board->ChainedBlockCount()) return "_chainedBlocks is not empty";
  if (!board->EmptySquares().empty()) return "_emptySquare is not empty";
  const int kept = board->HasAutoMatchRecord() ? 1 : 0;
  if (Drovane::BasePool* m = board->MatchPool(); !m || m->SpawnedCount() != kept) return "a match record is out of its pool";
  for (int id : board->RegisteredParamIds())
    if (!ids.count(id)) return fmt::format("a record is registered under id {}, which no block carries", id);
  if (acceptedSwaps >= 0 && board->TurnCount() != acceptedSwaps)
    return fmt::format("TurnCount {} differs from {} accepted swaps", board->TurnCount(), acceptedSwaps);
  auto plain = [&](int x, int y, PuzzleBlockType c) {
    PuzzleBlock* b = (*board)(x, y);
    return !b->IsSpecial() && !b->IsObstacle() && b->BlockType == c;
  };
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      PuzzleBlock* b = (*board)(x, y);
      if (b->IsSpecial() || b->IsObstacle()) continue;
      const PuzzleBlockType c = b->BlockType;
      if (x + 2 < w && plain(x + 1, y, c) && plain(x + 2, y, c)) return fmt::format("a run of 3 at {}_{}", x, y);
      if (y + 2 < h && plain(x, y + 1, c) && plain(x, y + 2, c)) return fmt::format("a run of 3 at {}_{}", x, y);
      if (x + 1 < w && y + 1 < h && plain(x + 1, y, c) && plain(x, y + 1, c) && plain(x + 1, y + 1, c))
        return fmt::format("a one-colour square at {}_{}", x, y);
    }
  }
  return {};
}

}  // namespace VantrelPuzzle::Puzzle::Testing
