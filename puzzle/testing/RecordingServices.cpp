/*
 * Takes the place of the board's services and turns their calls into lines of one shared log,
 * which keeps the order between different services. Services hands out pointers to this object, so
 * it must live as long as the board may call it. Most calls only log, while a few also give the
 * board something to go on with: a damage result, an end callback or a pooled effect. Matches are
 * written out as text when they are raised, so later changes to the record do not alter the log.
 */
#include "puzzle/testing/RecordingServices.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/Transform.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBlockParam.h"
#include "puzzle/PuzzleMatch.h"
#include "puzzle/PuzzleSquare.h"

namespace VantrelPuzzle::Puzzle::Testing {

namespace {
const char* CounterName(BattleCounter c) {
  switch (c) {
    case BattleCounter::match4Count: return "match4Count";
    case BattleCounter::match5Count: return "match5Count";
    case BattleCounter::specialBlockUseCount: return "specialBlockUseCount";
  }
  // Reached for a value outside the three cases, which is then logged as "?".
  return "?";
}

// Blocks 4 and 7 give "[4 7]", and an empty list gives "[]". The entries must not be null.
std::string Ids(const std::vector<PuzzleBlock*>& list) {
  std::string out = "[";
  for (size_t i = 0; i < list.size(); ++i) out += (i ? " " : "") + std::to_string(list[i]->BlockID);
  return out + "]";
}

std::string V3(Engine::Vector3 v) { return fmt::format("({:g},{:g},{:g})", v.x, v.y, v.z); }
}  // namespace

PuzzleServices RecordingServices::Services(IPuzzleRandom* random) {
  PuzzleServices s;
  s.random = random;
  s.battle = this;
  s.fx = this;
  s.skills = this;
  s.combo = this;
  s.sound = this;
  s.trace = this;
  // Called last, when the six interface slots already point to this object.
  return s.WithDefaults();
}

void RecordingServices::IncreaseCount(BattleCounter c) {
  // Raised before logging, so the line shows the new total.
  ++counters[static_cast<int>(c)];
  log_.Add(fmt::format("counter {} {}", CounterName(c), counters[static_cast<int>(c)]));
}
void RecordingServices::LaunchStackBlock(StackBlockParam* p, PuzzleSquare* s) {
  // A missing param or square is logged as -1 instead of being read.
  log_.Add(fmt::format("LaunchStackBlock level {} grade {} at {}_{}", p ? p->level : -1, p ? p->grade : -1,
                       s ? s->IndexX : -1, s ? s->IndexY : -1));
}
void RecordingServices::AddStackBlock(PuzzleBlock* b) {
  stackBlocks.push_back(b);
  log_.Add(fmt::format("StackBlocks add {}", b ? b->BlockID : 0));
}
void RecordingServices::RemoveStackBlock(PuzzleBlock* b) {
  // Removes every entry equal to `b`. A block that is not in the list changes nothing but is still
  // logged.
  std::erase(stackBlocks, b);
  log_.Add(fmt::format("StackBlocks remove {}", b ? b->BlockID : 0));
}
void RecordingServices::SetForceUpdateComboCount(bool v) { log_.Add(fmt::format("SetForceUpdateComboCount {}", v)); }
void RecordingServices::ResetComboCount() { log_.Add("ResetComboCount"); }
void RecordingServices::PlaySfxOneShot(std::string_view clip, float volume, float pitch) {
  log_.Add(fmt::format("sfx {} volume {:g} pitch {:g}", clip, volume, pitch));
}
float RecordingServices::TakeDamage(float d) {
  log_.Add(fmt::format("TakeDamage {:g}", d));
  // The answer is the preset field, whatever damage comes in, so a test chooses it beforehand.
  return takeDamageResult;
}
void RecordingServices::ShowDamage(Engine::Vector2 at, int type, std::string_view text, std::function<void()> endCall) {
  log_.Add(fmt::format("ShowDamage ({:g},{:g}) {} {}", at.x, at.y, type, text));
  // Runs before ShowDamage returns, so whatever waits for the end of the display goes on in the
  // same frame.
  if (endCall) endCall();
}
void RecordingServices::StartShake() { log_.Add("StartShake"); }

void RecordingServices::PrepareDefaultFx() { log_.Add("PrepareDefaultFx"); }

Drovane::MonoBehaviourPoolObject* RecordingServices::Spawn(PuzzleFxType type) {
  // An effect that was not prepared gives null and no log line, so callers must cope with a null
  // result.
  if (!allFxPrepared && !preparedFx.count(type)) return nullptr;
  // Each type gets one template, built on the first request and reused while it exists.
  RecordedFx* tmpl = templates_[type].Get();
  if (!tmpl) {
    Engine::GameObject* go = Engine::GameObject::Create(fmt::format("Fx{}", static_cast<int>(type)));
    tmpl = go->AddComponent<RecordedFx>();
    const int v = static_cast<int>(type);
    // These five types also carry an Animator, added to the template before its pool is
    // registered.
    if (v == 1002 || v == 1004 || v == 1006 || v == 1008 || v == 1012) go->AddComponent<Engine::Animator>();
    // Both fields are set before the pool is registered; RecordedFx's copy constructor carries
    // them over to copies, which need them to log their despawn.
    tmpl->fxType = static_cast<int>(type);
    tmpl->log = &log_;
    tmpl->duration = 0.5f;
    tmpl->RegistPool("BattlePool", 4, 4);
    templates_[type] = tmpl;
  }
  return tmpl->Spawn<RecordedFx>();
}

void RecordingServices::TriggerEvent(SkillTriggerEventType e, const void*) {
  // Every event other than the first two is logged as SpecialBlockLink, and the event's data is
  // ignored.
  const char* name = e == SkillTriggerEventType::BlockMatch        ? "BlockMatch"
                     : e == SkillTriggerEventType::SpecialBlockUse ? "SpecialBlockUse"
                                                                   : "SpecialBlockLink";
  log_.Add(fmt::format("skill trigger {}", name));
}

void RecordingServices::UpdateCombo(Engine::Vector3 pos, int add) { log_.Add(fmt::format("UpdateCombo {} +{}", V3(pos), add)); }

void RecordingServices::PlaySound(int num, Drovane::AssetCacheType, float, float, bool) {
  log_.Add(fmt::format("sound {}", num));
}

void RecordingServices::AnimatorTrigger(const PuzzleBlock& block, std::string_view trigger) {
  log_.Add(fmt::format("anim {} {}", block.BlockID, trigger));
}

void RecordingServices::SpriteChanged(const PuzzleBlock& block, const Engine::Sprite* sprite) {
  log_.Add(fmt::format("sprite {} {}", block.BlockID, sprite ? sprite->name : "none"));
}

void RecordingServices::FxPlaced(const Drovane::MonoBehaviourPoolObject& fx) {
  Engine::Transform* parent = fx.transform()->parent();
  // Effects not spawned here (the touch lock's) log as type 0.
  const auto* recorded = dynamic_cast<const RecordedFx*>(&fx);
  // An effect without a parent is logged with "none".
  log_.Add(fmt::format("fx {} at {} parent {}", recorded ? recorded->fxType : 0, V3(fx.transform()->position()),
                       parent ? parent->gameObject()->name() : "none"));
}

std::string RecordingServices::Snapshot(const PuzzleMatch& m) {
  std::string out;
  for (const auto& g : m.matchingGroups) {
    if (g->isEmpty) continue;
    // Tests the text and not the index, so skipped empty groups leave no stray bar: an empty group
    // followed by A and B gives "A | B".
    if (!out.empty()) out += " | ";
    // A group without a main square prints -1_-1.
    out += fmt::format("{} {} {} main {}_{} blocks {} R{} B{} Y{} P{} G{} S{}", ToString(g->matchType),
                       ToString(g->grade), ToString(g->blockType), g->mainSquare ? g->mainSquare->IndexX : -1,
                       g->mainSquare ? g->mainSquare->IndexY : -1, Ids(g->blocks), Ids(g->blocksRed),
                       Ids(g->blocksBlue), Ids(g->blocksYellow), Ids(g->blocksPurple), Ids(g->blocksGreen),
                       Ids(g->blocksSpecial));
  }
  return out;
}

// With only empty groups the snapshot is empty, but the line still holds "OnMatch " with its
// blank, so a search for " OnMatch " finds it.
void RecordingServices::MatchRaised(const PuzzleMatch& m) { log_.Add("OnMatch " + Snapshot(m)); }

void RecordingServices::Note(std::string_view text) { log_.Add(text); }

}  // namespace VantrelPuzzle::Puzzle::Testing
