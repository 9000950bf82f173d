/*
 * Builds a speed board in code, with manager, block template, art and sounds, and drives it
 * through phases. The constructor wires the board's three actions to counters and log lines, and
 * StepUntilPhaseEnd watches one of those counters to learn that a phase is over. Fill() or Load()
 * has to run before a phase is opened, since the constructor places no blocks.
 */
#include "puzzle/testing/SpeedHost.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBlockText.h"
#include "puzzle/PuzzleManager.h"
#include "puzzle/PuzzleSpriteRenderer.h"
#include "puzzle/speed/SpeedModePuzzleBlock.h"
#include "puzzle/speed/SpeedModePuzzleBlockChain.h"
#include "puzzle/speed/SpeedModePuzzleBoard.h"

namespace VantrelPuzzle::Puzzle::Testing {

namespace {
Engine::SpritePtr Placeholder(const std::string& id) { return Engine::Sprite::Create(id, {0, 0, 100, 100}); }
}  // namespace

SpeedHost::SpeedHost(int width, int height, IPuzzleRandom* random) {
  {
    // The inner scope ends this deferral before the services are set. The second deferral lasts to
    // the end of the constructor, when the board has its prefab, art and callbacks.
    Engine::DeferAwake defer;
    manager = Engine::GameObject::Create("PuzzleManager")->AddComponent<PuzzleManager>();
  }
  manager->SetServices(fakes.Services(random));
  // A straight line from 0 at time 0 to 8 at time 1, so time 0.5 gives 4.
  manager->blockFallingDistCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 8.0f);

  Engine::DeferAwake defer;
  Engine::GameObject* tmpl = Engine::GameObject::Create("SpeedBlock");
  auto* block = tmpl->AddComponent<SpeedModePuzzleBlock>();
  tmpl->AddComponent<Engine::Animator>();
  Engine::GameObject* image = Engine::GameObject::Create("Image");
  image->transform()->SetParent(tmpl->transform(), false);
  image->AddComponent<PuzzleSpriteRenderer>();
  Engine::GameObject* links = Engine::GameObject::Create("Chain");
  links->transform()->SetParent(tmpl->transform(), false);
  auto* chain = links->AddComponent<SpeedModePuzzleBlockChain>();
  for (size_t i = 0; i < 4; ++i) {
    // The order must match LinkSpriteRLUD, as the same index picks the name and the slot.
    static constexpr const char* names[4] = {"R", "L", "U", "D"};
    Engine::GameObject* link = Engine::GameObject::Create(names[i]);
    link->transform()->SetParent(links->transform(), false);
    auto* r = link->AddComponent<PuzzleSpriteRenderer>();
    // Links start hidden; a fresh block has none to show.
    r->SetEnabled(false);
    chain->LinkSpriteRLUD[i] = r;
  }

  Engine::GameObject* bgo = Engine::GameObject::Create("SpeedModePuzzleBoard");
  board = bgo->AddComponent<SpeedModePuzzleBoard>();
  board->horizonCount = width;
  board->verticalCount = height;
  board->blockPrefab = block;
  for (PuzzleBlockType t : {PuzzleBlockType::Red, PuzzleBlockType::Blue, PuzzleBlockType::Yellow,
                            PuzzleBlockType::Purple, PuzzleBlockType::Green}) {
    board->speedBlockDatas[t] = SpeedBlockInfo{Placeholder(fmt::format("speed {}", ToString(t)))};
    board->blockChainDatas[t] = SpeedBlockChainInfo{Placeholder(fmt::format("chain h {}", ToString(t))),
                                                    Placeholder(fmt::format("chain v {}", ToString(t)))};
  }
  board->AudioClips.Game_Quest_Pop_Hit_19_edit = "pop";
  board->AudioClips.RisingCombo = {"combo0", "combo1", "combo2", "combo3"};
  // The callbacks capture this host, so it must stay at its address while the board can call them;
  // the deleted copy operations help to keep that true.
  board->OnEveryMatchEnd = [this] {
    ++everyMatchEnds;
    log.Add("OnEveryMatchEnd");
  };
  board->OnInputStart = [this] {
    ++inputStarts;
    log.Add("OnInputStart");
  };
  board->OnSwap = [this] {
    ++swaps;
    log.Add("OnSwap");
  };
  manager->mainPuzzleBoard = board;
}

SpeedHost::~SpeedHost() = default;

void SpeedHost::Fill() {
  board->InitPuzzle();
  manager->InitPuzzle();
}

// Unlike Fill(), this leaves out the manager's InitPuzzle and puts the parsed layout on the board.
void SpeedHost::Load(std::string_view text) {
  board->InitPuzzle();
  BoardLayout::Load(*board, BoardLayout::Parse(text));
}

std::string SpeedHost::Text() const { return BoardLayout::Print(*board); }
PuzzleBlock* SpeedHost::At(int x, int y) const { return (*board)(x, y); }

void SpeedHost::OpenPhase(bool isUser) {
  // Logged before the call, so whatever the board logs while starting stands below this line.
  log.Add("phase open");
  board->StartSpeedMode(isUser);
}

void SpeedHost::ClosePhase() {
  log.Add("phase close");
  board->OnTimeEnd();
}

void SpeedHost::Drag(PuzzleBlock* block, float dx, float dy) {
  const Engine::Vector2 start{100.0f, 100.0f};
  Engine::Input::InjectPointerDown(block->gameObject(), start);
  Engine::Input::InjectPointerMove(start + Engine::Vector2{dx, dy});
  Engine::Input::InjectPointerUp(block->gameObject(), start + Engine::Vector2{dx, dy});
}

void SpeedHost::Step(int frames) {
  for (int i = 0; i < frames; ++i) Engine::World::Step(kFrame);
}

// Compares with the count at entry, so only an end raised during these steps is seen. A cap of
// 3000 frames is 46.875 s of world time.
bool SpeedHost::StepUntilPhaseEnd(int cap) {
  const int before = everyMatchEnds;
  for (int i = 0; i < cap; ++i) {
    Step();
    if (everyMatchEnds > before) return true;
  }
  return false;
}

}  // namespace VantrelPuzzle::Puzzle::Testing
