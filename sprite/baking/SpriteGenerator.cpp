#include "sprite/baking/SpriteGenerator.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Wait.h"
#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "sprite/baking/SafePath.h"
#include "sprite/baking/SpriteGeneratorCharacterManager.h"

namespace Quill::TwoD {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Deletes and recreates one output folder, after the path check.
bool FreshFolder(const fs::path& assets, const std::vector<std::string>& parts, fs::path& out, std::string& error) {
  if (!Tools::SafePath::Join(assets, parts, out, error)) return false;
  std::error_code ec;
  fs::remove_all(out, ec);
  if (ec) {
    error = "cannot remove " + out.string() + ": " + ec.message();
    return false;
  }
  fs::create_directories(out, ec);
  if (ec) {
    error = "cannot create " + out.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

void SpriteGenerator::Start() {
  SetupParameters();
  SetupDirectionMask();
  m_Progress.clear();
}

void SpriteGenerator::SetupParameters() {
  Manager* m = GetComponent<Manager>();
  if (!m) return;
  m_RootObject = m->rootObject;
  m_MaxDirection = std::max(1, m->maxDirection);
  m_SpritePackingTag = m->spritePackingTag;
  m_SpritePath = m->spritePath;
  m_AnimationPath = m->animationPath;
  m_BodyRendererPath = m->bodyRendererPath;
  m_ShadowRendererPath = m->shadowRendererPath;
  m_ColorRendererPath = m->colorRendererPath;
  m_Floor = m->floor;
  m_ShadowColor = m->shadowColor;
  m_GamePlane = m->gamePlane;
  m_RotateAxis = m->rotateAxis;
  m_FakeShadowSprite = m->fakeShadowSprite;
  m_Colors = m->colors;
  m_FilterMode = m->filterMode;
  m_AssetFolder = m->assetFolder;
  if (Engine::Transform* root = m_RootObject.Get()) m_DefaultRotation = root->localRotation();
  m_ShadowType = m->rotateAxis == Manager::RotateAxis::Y ? m->shadowType : Manager::ShadowType::NoShadow;
}

void SpriteGenerator::SetupDirectionMask() {
  // Bit d of the mask bakes direction d; the digits are kept as text, the
  // last digit being direction 0.
  const auto bits = static_cast<uint32_t>(m_AnimationDirections);
  std::string digits;
  for (int b = 31; b >= 0; --b) digits.push_back((bits >> b) & 1u ? '1' : '0');
  const size_t first = digits.find('1');
  digits = first == std::string::npos ? "0" : digits.substr(first);
  const auto n = static_cast<size_t>(m_MaxDirection);
  if (digits.size() < n) digits.insert(0, n - digits.size(), '0');
  m_DirectionMask = digits.substr(digits.size() - n);
}

bool SpriteGenerator::IsUnnecessaryDirection(int dir) const {
  const int pos = m_MaxDirection - 1 - dir;
  if (pos < 0 || static_cast<size_t>(pos) >= m_DirectionMask.size()) return true;
  return m_DirectionMask[static_cast<size_t>(pos)] == '0';
}

void SpriteGenerator::ResetParameters() {
  m_Rects.clear();
  m_Count = 0;
  m_Direction = 0;
}

void SpriteGenerator::Done() {
  // A copy: a callback may start the next generator, which may add callbacks.
  std::vector<Callback> callbacks = m_OnDone;
  for (auto& cb : callbacks)
    if (cb) cb();
}

void SpriteGenerator::SetupCharacter() {
  if (Manager* m = GetComponent<Manager>()) {
    m_CharacterName = m->characterName;
    m_Animator = m->animator;
    m_SpriteTemplates = m->spriteTemplates;
    m_TextureScale = m->textureScale();
  }
}

int SpriteGenerator::TexturesPerFrame() const {
  return 1 + (m_ShadowType == Manager::ShadowType::RealShadow ? 1 : 0) + (HasColor() ? 1 : 0);
}

void SpriteGenerator::SetupTiming() {
  m_SpriteQuantity = static_cast<int>(std::nearbyint(m_AnimationFrameRate * m_AnimationDuration));
  m_OriginalAnimationDuration = 0.0f;
  if (Engine::Animation* a = m_Animator.Get())
    m_OriginalAnimationDuration = a->StateLength(m_AnimationName).value_or(0.0f);
  m_AnimatorSpeed = m_AnimationDuration > 0.0f ? m_OriginalAnimationDuration / m_AnimationDuration : 0.0f;
  m_SpritePerDirection = TexturesPerFrame();
}

std::string SpriteGenerator::ValidationError() const {
  if (std::nearbyint(m_AnimationFrameRate * m_AnimationDuration) < 1.0f)
    return fmt::format("validation: generator \"{}\" has no frames", m_AnimationName);
  // Every character this bake may cover must have the clip.
  std::vector<Engine::Animation*> subjects;
  if (auto* man = Engine::FindObjectOfType<SpriteGeneratorCharacterManager>(true)) {
    for (auto& c : man->characters) subjects.push_back(c.Get());
  } else if (Manager* m = GetComponent<Manager>()) {
    subjects.push_back(m->animator.Get());
  }
  for (Engine::Animation* a : subjects) {
    auto length = a ? a->StateLength(m_AnimationName) : std::nullopt;
    if (!length || *length <= 0.0f) return fmt::format("validation: the subject has no clip \"{}\"", m_AnimationName);
  }
  return {};
}

bool SpriteGenerator::CreateFolders() {
  std::string error;
  m_SpriteFolder.clear();
  m_ClipFolder.clear();
  const std::vector<std::string> parts = OutputFolderParts();
  std::vector<std::string> sprite{m_SpritePath}, clip{m_AnimationPath};
  sprite.insert(sprite.end(), parts.begin(), parts.end());
  clip.insert(clip.end(), parts.begin(), parts.end());
  bool ok = FreshFolder(m_AssetFolder, sprite, m_SpriteFolder, error);
  if (ok) OnFolderCreated(m_SpriteFolder);
  if (ok && !m_AnimationPath.empty()) {
    ok = FreshFolder(m_AssetFolder, clip, m_ClipFolder, error);
    if (ok) OnFolderCreated(m_ClipFolder);
  }
  if (!ok) {
    std::string joined;
    for (const auto& p : parts) joined += (joined.empty() ? "" : "/") + p;
    if (Manager* m = GetComponent<Manager>()) m->ReportFailure(fmt::format("bake: {} failed: {}", joined, error));
  }
  return ok;
}

void SpriteGenerator::Generate() {
  ResetParameters();
  SetupCharacter();
  SetupTiming();
  if (!CreateFolders()) {
    // A refused folder fails this generator alone; the bake goes on.
    Done();
    return;
  }
  ChooseNextAnimation();
  if (m_Direction < m_MaxDirection) {
    TakeDirection();
  } else {
    Done();
  }
}

void SpriteGenerator::ChooseNextAnimation() {
  while (m_Direction < m_MaxDirection && IsUnnecessaryDirection(m_Direction)) {
    ++m_Direction;
    Turn();
  }
}

void SpriteGenerator::Turn() {
  Engine::Transform* root = m_RootObject.Get();
  if (!root) return;
  const float step = 360.0f / static_cast<float>(m_MaxDirection);
  switch (Axis()) {
    case Manager::RotateAxis::X:
      root->Rotate({step, 0, 0});
      break;
    case Manager::RotateAxis::Y:
      root->Rotate({0, step, 0});
      break;
    case Manager::RotateAxis::Z:
      root->Rotate({0, 0, step});
      break;
  }
}

void SpriteGenerator::TakeDirection() {
  m_Count = 0;
  m_Frames = DirectionFrames{};
  m_Frames.body.resize(static_cast<size_t>(m_SpriteQuantity));
  m_Frames.shadows.resize(static_cast<size_t>(m_SpriteQuantity));
  m_Frames.colors.resize(static_cast<size_t>(m_SpriteQuantity));
  if (Engine::Animation* a = m_Animator.Get()) {
    a->speed = m_SpriteQuantity >= 2 ? m_AnimatorSpeed : 0.0f;
    a->Play(m_AnimationName);
  }
  if (m_SpriteQuantity < 2) {
    Take();
  } else {
    StartFrameTimer(m_OriginalAnimationDuration / m_AnimatorSpeed / static_cast<float>(m_SpriteQuantity));
  }
}

void SpriteGenerator::StartFrameTimer(float interval) { m_Timer = StartCoroutine(Repeat(interval)); }

Engine::Routine SpriteGenerator::Repeat(float interval) {
  for (;;) {
    Take();
    co_await Engine::WaitForSeconds(interval);
  }
}

void SpriteGenerator::Take() { StartCoroutine(CoTake()); }

Engine::GameObject* SpriteGenerator::ShadowSubject() const {
  Engine::Animation* a = m_Animator.Get();
  return a ? a->gameObject() : nullptr;
}

void SpriteGenerator::ActivateFloor(bool active) {
  if (Engine::GameObject* f = m_Floor.Get()) f->SetActive(active);
}

void SpriteGenerator::CastShadowOnly(bool shadowOnly) {
  Engine::GameObject* subject = ShadowSubject();
  if (!subject) return;
  for (Engine::Renderer* r : subject->GetComponentsInChildren<Engine::Renderer>(true))
    r->shadowCastingMode = shadowOnly ? Engine::ShadowCastingMode::ShadowsOnly : Engine::ShadowCastingMode::On;
}

void SpriteGenerator::SetTextures(int index) {
  for (auto& pack : m_Colors)
    if (pack.material) pack.material->SetMainTexture(index == 0 ? pack.texture1 : pack.texture2);
}

// One frame; each wait is the end of a rendered frame, and the game clock
// stands still while the passes are taken.
Engine::Routine SpriteGenerator::CoTake() {
  Engine::Time::SetTimeScale(0.0f);
  m_Capturing = true;
  const auto i = static_cast<size_t>(m_Count);
  if (m_ShadowType == Manager::ShadowType::RealShadow) {
    ActivateFloor(true);
    CastShadowOnly(true);
    co_await Engine::WaitForEndOfFrame();
    m_Frames.shadows[i] = Tools::ScreenshotTools::ScreenShot();
  }
  ActivateFloor(false);
  CastShadowOnly(false);
  SetTextures(0);
  co_await Engine::WaitForEndOfFrame();
  m_Frames.body[i] = Tools::ScreenshotTools::ScreenShot();
  if (HasColor()) {
    SetTextures(1);
    co_await Engine::WaitForEndOfFrame();
    m_Frames.colors[i] = Tools::ScreenshotTools::ScreenShot();
    SetTextures(0);
  }
  m_Capturing = false;
  Engine::Time::SetTimeScale(TimeScaleBetweenFrames());
  ++m_Count;
  if (m_Count < m_SpriteQuantity) co_return;

  Engine::Time::SetTimeScale(1.0f);
  if (m_Timer.IsSet()) StopCoroutine(m_Timer);
  m_Timer = {};
  co_await Engine::WaitForEndOfFrame();
  {
    Engine::Routine resize = ResizeAll();
    co_await std::move(resize);
  }
  Trim();
  Free();
  ++m_Direction;
  Turn();
  ChooseNextAnimation();
  if (m_Direction < m_MaxDirection) {
    BeforeNextDirection();
    co_await Engine::WaitForSeconds(DirectionGap());
    TakeDirection();
  } else {
    if (Engine::Transform* root = m_RootObject.Get()) root->SetLocalRotation(m_DefaultRotation);
    co_await Engine::WaitForSeconds(1.0f);
    Done();
  }
}

void SpriteGenerator::BeforeNextDirection() {
  if (Engine::Animation* a = m_Animator.Get()) {
    a->speed = 1.0f;
    // A neutral state, so the next play of the animation starts from its beginning.
    a->Play("_Dummy");
  }
}

Engine::Routine SpriteGenerator::ResizeAll() {
  const int total = TexturesPerFrame() * m_SpriteQuantity;
  int done = 0;
  auto step = [&](Engine::Texture2D& t) {
    t = Tools::TextureTools::ResizeTexture(t, m_FilterMode, m_TextureScale);
    ++done;
    m_Progress = fmt::format("{:.2f}%", 100.0 * done / std::max(1, total));
  };
  for (size_t i = 0; i < m_Frames.body.size(); ++i) {
    step(m_Frames.body[i]);
    co_yield nullptr;
    if (m_Frames.shadows[i]) {
      step(*m_Frames.shadows[i]);
      co_yield nullptr;
    }
    if (HasColor() && m_Frames.colors[i]) {
      step(*m_Frames.colors[i]);
      co_yield nullptr;
    }
  }
  m_Progress.clear();
  co_yield nullptr;
}

void SpriteGenerator::Trim() {
  const Engine::Color mask = isParticle() ? Engine::Color::black() : m_MaskColor;
  std::optional<QuillRect> rect = FrameTrim::GetMaxBound(m_Frames, mask, isParticle());
  m_Rects.push_back(rect);
  if (!rect) {
    // Nothing to crop to: this direction writes no files, the others go on.
    if (Manager* m = GetComponent<Manager>())
      m->ReportFailure(fmt::format("bake: {} / {} direction {} failed: no content in any frame", OutputName(),
                                   m_AnimationName, m_Direction));
    return;
  }
  FrameTrim::Trim(m_Frames, *rect, mask, m_ShadowColor, HasColor());
  SaveSpriteFile();
}

void SpriteGenerator::SaveSpriteFile() {
  const std::string name = OutputName();
  const QuillRect rect = *m_Rects.back();
  const fs::path dirFolder = m_SpriteFolder / std::to_string(m_Direction);
  std::error_code ec;
  fs::create_directories(dirFolder, ec);
  std::string error = ec ? ec.message() : std::string();
  bool ok = !ec;
  json layers = json::array();
  std::string rel = "Assets/" + m_SpritePath + "/";
  for (const std::string& part : OutputFolderParts()) rel += part + "/";
  rel += std::to_string(m_Direction) + "/";
  for (size_t i = 0; i < m_Frames.body.size() && ok; ++i) {
    const std::string n = std::to_string(i);
    json entry = {{"body", rel + n + ".png"}, {"shadow", nullptr}, {"color", nullptr}};
    ok = Engine::Png::Write(dirFolder / (n + ".png"), m_Frames.body[i], &error);
    if (ok && m_Frames.shadows[i]) {
      ok = Engine::Png::Write(dirFolder / ("s" + n + ".png"), *m_Frames.shadows[i], &error);
      entry["shadow"] = rel + "s" + n + ".png";
    }
    if (ok && m_Frames.colors[i]) {
      ok = Engine::Png::Write(dirFolder / ("c" + n + ".png"), *m_Frames.colors[i], &error);
      entry["color"] = rel + "c" + n + ".png";
    }
    layers.push_back(entry);
  }
  if (ok && !m_ClipFolder.empty()) {
    const char* shadowType = m_ShadowType == Manager::ShadowType::RealShadow          ? "RealShadow"
                             : m_ShadowType == Manager::ShadowType::FakeShadowEllipse ? "FakeShadowEllipse"
                                                                                      : "NoShadow";
    json clip = {
        {"animation", m_AnimationName},
        {"direction", m_Direction},
        {"frameRate", m_AnimationFrameRate},
        {"duration", m_AnimationDuration},
        {"loop", m_AnimationLoop},
        {"spritePackingTag", m_SpritePackingTag.empty() ? name : m_SpritePackingTag},
        {"renderers", {{"body", m_BodyRendererPath}, {"shadow", m_ShadowRendererPath}, {"color", m_ColorRendererPath}}},
        {"rect", {rect.x, rect.y, rect.width, rect.height}},
        {"gamePlane", static_cast<int>(m_GamePlane)},
        {"shadowType", shadowType},
        {"fakeShadowSprite", m_FakeShadowSprite},
        {"frames", layers}};
    const std::string text = clip.dump(2) + "\n";
    ok = Engine::Png::WriteFileAtomic(m_ClipFolder / (ClipName() + std::to_string(m_Direction) + ".anim"), text.data(),
                                      text.size(), &error);
  }
  if (!ok) {
    if (Manager* m = GetComponent<Manager>())
      m->ReportFailure(fmt::format("bake: {} / {} direction {} failed: {}", name, m_AnimationName, m_Direction, error));
  }
}

void SpriteGenerator::Free() { m_Frames = DirectionFrames{}; }

}  // namespace Quill::TwoD
