/*
 * Runs a bake as a small state machine. A start-up coroutine measures the background colour, the
 * capture rate and the pixel scale, collects the enabled generators and checks the set-up, ending
 * in READY or VALIDATION_FAILED. Update turns READY into GENERATING once, and from there callbacks
 * drive the work: a generator's completion calls OnGenerated, which starts the next generator or
 * moves on to the next chosen character. m_Count and m_CharacterIndex hold the position in that
 * nested loop, so both must be set before a generator is started.
 */
#include "sprite/baking/SpriteGeneratorManager.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Wait.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "sprite/baking/IGenerator.h"
#include "sprite/baking/SpriteGeneratorCharacterManager.h"

namespace Quill::TwoD {

void SpriteGeneratorManager::Awake() { Tools::ScreenshotTools::SetRenderQuality(renderQuality); }

void SpriteGeneratorManager::Start() { StartCoroutine(StartUp()); }

void SpriteGeneratorManager::OnDestroy() {
  // A bake cut short must not leave the game clock frozen.
  if (m_State != State::FINISH && m_State != State::VALIDATION_FAILED) Engine::Time::SetTimeScale(1.0f);
}

// Each wait lets the engine render frames in between.
Engine::Routine SpriteGeneratorManager::StartUp() {
  m_CharMan = Engine::FindObjectOfType<SpriteGeneratorCharacterManager>();
  if (m_CharMan) m_CharMan->ActivateCharacter(0);
  m_State = State::WAIT;
  for (auto& p : pivots)
    if (Engine::GameObject* go = p.Get()) go->SetActive(false);
  co_await Engine::WaitForSeconds(1.0f);

  m_State = State::SETUP;
  co_await Engine::WaitForEndOfFrame();
  const float t0 = Engine::Time::time();
  co_await Engine::WaitForEndOfFrame();
  m_MaskColor = Tools::ScreenshotTools::ReadFirstPixel();
  co_await Engine::WaitForEndOfFrame();
  // Two end-of-frame waits around one pixel read stand in for the cost of a capture. The added
  // 0.125 keeps the divisor above zero and the result at 8 per second or less: 0.035 s measured
  // gives 1 / 0.16 = 6.25.
  m_ShotSpeed = 1.0f / ((Engine::Time::time() + 0.125f) - t0);

  Engine::Camera* camera = Engine::Camera::main();
  if (!camera || !lineHorizontalTop || !lineHorizontalBottom) {
    ValidationFailed("The baking scene needs a main camera and both calibration lines");
    co_return;
  }
  const Engine::Vector3 top = camera->WorldToScreenPoint(lineHorizontalTop->position());
  const Engine::Vector3 bot = camera->WorldToScreenPoint(lineHorizontalBottom->position());
  const float d = std::fabs(top.y - bot.y);
  if (d < 0.00001f) {
    ValidationFailed("The top line and bot line MUST NOT be overlapping on the Game View!");
    co_return;
  }
  // pixelHeight / ((d / screen height) x capture height), in the order that
  // keeps whole-number set-ups exact.
  m_TextureScale = static_cast<float>(pixelHeight) * static_cast<float>(Engine::Screen::Height()) /
                   (d * static_cast<float>(Tools::ScreenshotTools::maxHeight()));

  m_SpriteGenerators.clear();
  for (Engine::Component* c : gameObject()->GetComponents<Engine::Component>()) {
    auto* g = dynamic_cast<IGenerator*>(c);
    if (!g || !g->enabledComponent()) continue;
    g->onDone().push_back([this] { OnGenerated(); });
    g->SetMaskColor(m_MaskColor);
    m_SpriteGenerators.push_back(g);
  }

  if (m_CharMan) {
    if (m_CharMan->characters.empty()) {
      ValidationFailed("You must to assign your characters to SpriteGeneratorCharacterManager");
    } else if (m_CharMan->outputTemplates.size() != m_CharMan->characters.size()) {
      // SetupCharacter reads both lists with one index, so their lengths must match.
      ValidationFailed("outputTemplates must have one entry per character: run Quill / TwoD / Multi Characters");
    }
  }
  // Set-ups a generator cannot bake (a missing clip, fewer frames than
  // textures per frame) are refused here, before anything is written.
  for (IGenerator* g : m_SpriteGenerators) {
    // Stops at the first refusal, including one made just above for the character lists.
    if (m_State == State::VALIDATION_FAILED) break;
    std::string why = g->ValidationError();
    if (!why.empty()) ValidationFailed(why);
  }
  if (m_State != State::VALIDATION_FAILED) m_State = State::READY;
}

void SpriteGeneratorManager::Update() {
  if (m_State != State::READY) return;
  // Leaving READY first makes this a one-time start, and runningGenerator() answers only in
  // GENERATING.
  m_State = State::GENERATING;
  if (m_CharMan) {
    NextOrFinish();
  } else if (!m_SpriteGenerators.empty()) {
    m_Count = 0;
    m_SpriteGenerators.front()->Generate();
  } else {
    m_State = State::FINISH;
  }
}

void SpriteGeneratorManager::NextOrFinish() {
  SpriteGeneratorCharacterManager* man = m_CharMan.Get();
  const int count = man ? static_cast<int>(man->characters.size()) : 0;
  // m_CharacterIndex starts at -1, so the first call looks at character 0. A character beyond the
  // end of willGenerate counts as not wanted: with three characters and willGenerate {false,
  // true}, the first call picks 1 and the second finishes.
  int index = m_CharacterIndex + 1;
  while (index < count) {
    const bool wanted =
        static_cast<size_t>(index) < man->willGenerate.size() && man->willGenerate[static_cast<size_t>(index)];
    if (wanted) break;
    ++index;
  }
  if (index >= count) {
    Finish();
    return;
  }
  m_Count = 0;
  m_CharacterIndex = index;
  man->ActivateCharacter(index);
  SetupCharacter();
  if (m_SpriteGenerators.empty()) {
    // Nothing to bake for any character.
    Finish();
    return;
  }
  m_SpriteGenerators.front()->Generate();
}

// Needs m_CharacterIndex to be a valid index already. An empty output reference gives an empty
// name.
void SpriteGeneratorManager::SetupCharacter() {
  SpriteGeneratorCharacterManager* man = m_CharMan.Get();
  const auto i = static_cast<size_t>(m_CharacterIndex);
  Engine::GameObject* output = man->outputTemplates[i].Get();
  characterName = output ? output->name() : std::string();
  animator = man->characters[i];
  spriteTemplates = {man->outputTemplates[i]};
}

void SpriteGeneratorManager::OnGenerated() {
  // With two generators, the first completion makes m_Count 1 and starts the second; the next
  // makes it 2, which ends the character.
  ++m_Count;
  if (static_cast<size_t>(m_Count) < m_SpriteGenerators.size()) {
    m_SpriteGenerators[static_cast<size_t>(m_Count)]->Generate();
  } else if (!m_CharMan) {
    Finish();
  } else {
    NextOrFinish();
  }
}

void SpriteGeneratorManager::Finish() {
  // Memory goes back with each direction's images; there is no platform pool to trim.
  m_State = State::FINISH;
}

void SpriteGeneratorManager::ValidationFailed(const std::string& log) {
  Engine::Log::Warning(log);
  m_State = State::VALIDATION_FAILED;
}

// Unlike ValidationFailed, this leaves the state alone, so the run continues.
void SpriteGeneratorManager::ReportFailure(const std::string& log) {
  Engine::Log::Warning(log);
  ++m_Failures;
}

IGenerator* SpriteGeneratorManager::runningGenerator() const {
  if (m_State != State::GENERATING || m_Count < 0 || static_cast<size_t>(m_Count) >= m_SpriteGenerators.size())
    return nullptr;
  return m_SpriteGenerators[static_cast<size_t>(m_Count)];
}

std::string SpriteGeneratorManager::label() const {
  switch (m_State) {
    case State::WAIT:
      return "Please wait...";
    case State::READY:
      return "Start generating sprites";
    case State::GENERATING:
      if (IGenerator* g = runningGenerator()) return g->progress();
      return {};
    case State::FINISH:
      return "Done!";
    case State::SETUP:
    case State::VALIDATION_FAILED:
      return {};
  }
  return {};
}

}  // namespace Quill::TwoD
