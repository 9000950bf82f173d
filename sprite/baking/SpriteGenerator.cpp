/*
 * Drives one generator's bake as a chain of coroutines: Generate clears the output folders and
 * turns the root to the first wanted direction, TakeAnimation plays the clip and starts a timer,
 * and CoTake captures one frame per tick. The CoTake that fills the last slot also resizes, crops
 * and saves the direction, then turns the root and either calls TakeAnimation again or ends with
 * Done. The three texture lists share one frame index, and m_Direction must move in step with the
 * root's rotation. Start has to run before Generate, because it copies the manager's settings and
 * builds the direction mask.
 */
#include "sprite/baking/SpriteGenerator.h"

#include <fmt/format.h>

#include <cmath>
#include <system_error>

#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Wait.h"
#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "sprite/baking/AnimationGenerator.h"
#include "sprite/baking/SafePath.h"
#include "sprite/baking/SpriteGeneratorCharacterManager.h"

namespace Quill::TwoD {

namespace fs = std::filesystem;

namespace {

// Deletes and recreates one output folder, after the path check.
bool FreshFolder(const fs::path& assets, const std::string& relative, fs::path& out, std::string& error) {
  if (!Tools::SafePath::Join(assets, {relative}, out, error)) return false;
  std::error_code ec;
  // Files of an earlier, longer bake would otherwise survive: after 12 frames, a new bake of 8
  // would leave 8.png to 11.png behind. Removing a folder that does not exist is no error.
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
  // Shadows are kept only for a turn about Y; with X or Z the type becomes NoShadow, so CoTake
  // skips the shadow pass and TexturesPerFrame counts no shadow.
  m_ShadowType = m->rotateAxis == Manager::RotateAxis::Y ? m->shadowType : Manager::ShadowType::NoShadow;
}

void SpriteGenerator::SetupDirectionMask() {
  // Bit d of the mask bakes direction d; the digits are kept as text, the
  // last digit being direction 0.
  const auto bits = static_cast<uint32_t>(m_AnimationDirections);
  std::string digits;
  for (int b = 31; b >= 0; --b) digits.push_back((bits >> b) & 1u ? '1' : '0');
  const size_t first = digits.find('1');
  // With 12 directions, mask 5 gives "101", padded to "000000000101", so directions 0 and 2 are
  // baked. Mask -1 gives 32 ones, cut to the last 12. Beyond 32 directions the padding is zeros,
  // so direction 32 and up are skipped.
  digits = first == std::string::npos ? "0" : digits.substr(first);
  const auto n = static_cast<size_t>(m_MaxDirection);
  if (digits.size() < n) digits.insert(0, n - digits.size(), '0');
  m_DirectionMask = digits.substr(digits.size() - n);
}

bool SpriteGenerator::IsUnnecessaryDirection(int dir) const {
  // The text runs from the highest direction down to 0, so direction 2 of 12 sits at position 9. A
  // direction outside the mask counts as unnecessary.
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

// Read again at each Generate, unlike the settings copied in Start, so the same generator picks up
// the manager's current character.
void SpriteGenerator::SetupCharacter() {
  if (Manager* m = GetComponent<Manager>()) {
    m_CharacterName = m->characterName;
    m_Animator = m->animator;
    m_SpriteTemplates = m->spriteTemplates;
  }
}

void SpriteGenerator::GetTextureScale() {
  if (Manager* m = GetComponent<Manager>()) m_TextureScale = m->textureScale();
}

int SpriteGenerator::TexturesPerFrame() const {
  return 1 + (m_ShadowType == Manager::ShadowType::RealShadow ? 1 : 0) + (HasColor() ? 1 : 0);
}

void SpriteGenerator::SetupAnimation() {
  // At 12 frames per second for 0.5 s this gives 6 sprites; a source clip of 2 s then plays at
  // speed 4 to fit its whole length into the bake. In the default rounding mode halves go to the
  // even number, so 2.5 becomes 2.
  m_SpriteQuantity = static_cast<int>(std::nearbyint(m_AnimationFrameRate * m_AnimationDuration));
  m_OriginalAnimationDuration = 0.0f;
  if (Engine::Animation* a = m_Animator.Get())
    m_OriginalAnimationDuration = a->StateLength(m_AnimationName).value_or(0.0f);
  m_AnimatorSpeed = m_AnimationDuration > 0.0f ? m_OriginalAnimationDuration / m_AnimationDuration : 0.0f;
  m_SpritePerDirection = TexturesPerFrame();
}

// Returns an empty string when no problem is found. The frame count is rounded as in
// SetupAnimation, since a count of 0 would leave CoTake without a slot to write to.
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
  // A null reference fails like a missing clip. A zero length fails too, because it would make the
  // capture speed 0, and TakeAnimation divides by that speed.
  for (Engine::Animation* a : subjects) {
    auto length = a ? a->StateLength(m_AnimationName) : std::nullopt;
    if (!length || *length <= 0.0f) return fmt::format("validation: the subject has no clip \"{}\"", m_AnimationName);
  }
  return {};
}

// With base "Sprites" and the parts "Hero" and "Run" the result is "Sprites/Hero/Run". The parts
// come from a virtual method, so a subclass can move the sprite and clip folders together.
std::string SpriteGenerator::RelativeFolder(const std::string& base) const {
  std::string out = base;
  for (const std::string& part : OutputFolderParts()) out += "/" + part;
  return out;
}

namespace {
// An empty path means the join was refused. SaveSpriteFile and SaveAnimationClip test for it
// before they write, as an empty folder would leave a bare file name relative to the working
// directory.
fs::path CheckedFolder(const fs::path& assets, const std::string& relative) {
  fs::path out;
  std::string error;
  return Tools::SafePath::Join(assets, {relative}, out, error) ? out : fs::path();
}
}  // namespace

fs::path SpriteGenerator::GetSpriteAnimFolderPathFull() const {
  return CheckedFolder(m_AssetFolder, RelativeFolder(m_SpritePath));
}

fs::path SpriteGenerator::GetSpriteFolderPathFull(int direction) const {
  return CheckedFolder(m_AssetFolder, RelativeFolder(m_SpritePath) + "/" + std::to_string(direction));
}

fs::path SpriteGenerator::GetAnimationClipFolderPathFull() const {
  if (m_AnimationPath.empty()) return {};
  return CheckedFolder(m_AssetFolder, RelativeFolder(m_AnimationPath));
}

std::string SpriteGenerator::GetSpriteFolderPathShort(int direction) const {
  return "Assets/" + RelativeFolder(m_SpritePath) + "/" + std::to_string(direction);
}

std::string SpriteGenerator::GetSpriteFilePathShort(int direction, int index) const {
  return GetSpriteFolderPathShort(direction) + "/" + GetSpriteFilePath(index);
}

std::string SpriteGenerator::GetShadowSpriteFilePathShort(int direction, int index) const {
  return GetSpriteFolderPathShort(direction) + "/" + GetShadowSpriteFilePath(index);
}

std::string SpriteGenerator::GetColorSpriteFilePathShort(int direction, int index) const {
  return GetSpriteFolderPathShort(direction) + "/" + GetColorSpriteFilePath(index);
}

std::string SpriteGenerator::GetAnimationClipFolderPathShort() const {
  return "Assets/" + RelativeFolder(m_AnimationPath);
}

std::string SpriteGenerator::GetSpriteFilePath(int index) { return std::to_string(index) + ".png"; }
std::string SpriteGenerator::GetShadowSpriteFilePath(int index) { return "s" + std::to_string(index) + ".png"; }
std::string SpriteGenerator::GetColorSpriteFilePath(int index) { return "c" + std::to_string(index) + ".png"; }

std::string SpriteGenerator::GetAnimationClipFilePath(int direction) const {
  return ClipName() + std::to_string(direction) + ".anim";
}

bool SpriteGenerator::CreateFolders() {
  std::string error;
  fs::path folder;
  bool ok = FreshFolder(m_AssetFolder, RelativeFolder(m_SpritePath), folder, error);
  if (ok) OnFolderCreated(folder);
  if (ok && !m_AnimationPath.empty()) {
    ok = FreshFolder(m_AssetFolder, RelativeFolder(m_AnimationPath), folder, error);
    if (ok) OnFolderCreated(folder);
  }
  if (!ok) {
    std::string joined;
    for (const auto& p : OutputFolderParts()) joined += (joined.empty() ? "" : "/") + p;
    if (Manager* m = GetComponent<Manager>()) m->ReportFailure(fmt::format("bake: {} failed: {}", joined, error));
  }
  return ok;
}

void SpriteGenerator::Generate() {
  ResetParameters();
  SetupCharacter();
  GetTextureScale();
  SetupAnimation();
  if (!CreateFolders()) {
    // A refused folder fails this generator alone; the bake goes on.
    Done();
    return;
  }
  ChooseNextAnimation();
  // When the mask selects nothing, all directions have been skipped and the root has made a full
  // circle, for example 12 steps of 30 degrees, so there is nothing to capture.
  if (m_Direction < m_MaxDirection) {
    TakeAnimation();
  } else {
    Done();
  }
}

// Each skipped direction still turns the root, so the rotation keeps matching m_Direction: if 0
// and 1 of 12 are skipped, direction 2 is captured 60 degrees from the start.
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

void SpriteGenerator::NewTextureLists() {
  const auto n = static_cast<size_t>(std::max(0, m_SpriteQuantity));
  m_TexturesShadowOnly.assign(n, std::nullopt);
  m_TexturesBodyOnly.assign(n, Engine::Texture2D());
  m_TexturesBodyColor.assign(n, std::nullopt);
}

void SpriteGenerator::TakeAnimation() {
  m_Count = 0;
  NewTextureLists();
  if (Engine::Animation* a = m_Animator.Get()) {
    a->speed = m_SpriteQuantity >= 2 ? m_AnimatorSpeed : 0.0f;
    a->Play(m_AnimationName);
  }
  if (m_SpriteQuantity < 2) {
    Take();
  } else {
    // Equals m_AnimationDuration / m_SpriteQuantity: a 2 s clip at speed 4 with 6 sprites is
    // sampled every 0.083 s of game time.
    StartFrameTimer(m_OriginalAnimationDuration / m_AnimatorSpeed / static_cast<float>(m_SpriteQuantity));
  }
}

void SpriteGenerator::StartFrameTimer(float interval) { m_Timer = StartCoroutine(Repeat(interval)); }

// Has no end of its own: CoTake stops it through m_Timer after the last frame. The first frame is
// taken at once, and the wait does not advance while a capture holds the time scale at 0.
Engine::Routine SpriteGenerator::Repeat(float interval) {
  for (;;) {
    Take();
    co_await Engine::WaitForSeconds(interval);
  }
}

// Runs apart from the timer's coroutine, so CoTake can stop the timer without ending itself.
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
  // Frozen first, so all passes show the same pose and the repeating timer cannot start the next
  // frame while m_Count still names this one.
  Engine::Time::SetTimeScale(0.0f);
  m_Capturing = true;
  const auto i = static_cast<size_t>(m_Count);
  if (m_ShadowType == Manager::ShadowType::RealShadow) {
    ActivateFloor(true);
    CastShadowOnly(true);
    // The changes show only once a frame has been rendered; a screenshot without this wait would
    // hold the previous state.
    co_await Engine::WaitForEndOfFrame();
    m_TexturesShadowOnly[i] = Tools::ScreenshotTools::ScreenShot();
  }
  ActivateFloor(false);
  CastShadowOnly(false);
  SetTextures(0);
  co_await Engine::WaitForEndOfFrame();
  m_TexturesBodyOnly[i] = Tools::ScreenshotTools::ScreenShot();
  if (HasColor()) {
    SetTextures(1);
    co_await Engine::WaitForEndOfFrame();
    m_TexturesBodyColor[i] = Tools::ScreenshotTools::ScreenShot();
    SetTextures(0);
  }
  m_Capturing = false;
  Engine::Time::SetTimeScale(TimeScaleBetweenFrames());
  ++m_Count;
  if (m_Count < m_SpriteQuantity) co_return;

  // TimeScaleBetweenFrames can be overridden, so normal speed is set again for the timed waits
  // below.
  Engine::Time::SetTimeScale(1.0f);
  if (m_Timer.IsSet()) StopCoroutine(m_Timer);
  m_Timer = {};
  co_await Engine::WaitForEndOfFrame();
  {
    Engine::Routine resize = ResizeAll();
    co_await std::move(resize);
  }
  // Trim saves under m_Direction, so it must run before the increment, and Free must follow it
  // because saving still reads the texture lists.
  Trim();
  Free();
  ++m_Direction;
  Turn();
  ChooseNextAnimation();
  if (m_Direction < m_MaxDirection) {
    BeforeNextDirection();
    co_await Engine::WaitForSeconds(DirectionGap());
    TakeAnimation();
  } else {
    // Restores the exact start rotation, without rounding errors from the repeated turns, before
    // Done lets another generator start.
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
  // Six frames with shadow and colour make 18 steps, so the first one shows 5.56%. The yield after
  // each texture spreads the work over engine frames and lets the progress label change in
  // between.
  const int total = TexturesPerFrame() * m_SpriteQuantity;
  int done = 0;
  auto step = [&](Engine::Texture2D& t) {
    t = Tools::TextureTools::ResizeTexture(t, m_FilterMode, m_TextureScale);
    ++done;
    m_Progress = fmt::format("{:.2f}%", 100.0 * done / std::max(1, total));
  };
  for (size_t i = 0; i < m_TexturesBodyOnly.size(); ++i) {
    step(m_TexturesBodyOnly[i]);
    co_yield nullptr;
    if (m_TexturesShadowOnly[i]) {
      step(*m_TexturesShadowOnly[i]);
      co_yield nullptr;
    }
    if (HasColor() && m_TexturesBodyColor[i]) {
      step(*m_TexturesBodyColor[i]);
      co_yield nullptr;
    }
  }
  m_Progress.clear();
  co_yield nullptr;
}

void SpriteGenerator::Trim() {
  const Engine::Color mask = isParticle() ? Engine::Color::black() : m_MaskColor;
  // FrameTrim works on the lists as one set, so they are moved out here and must be moved back
  // before SaveSpriteFile, which reads them as members.
  DirectionFrames frames{std::move(m_TexturesBodyOnly), std::move(m_TexturesShadowOnly),
                         std::move(m_TexturesBodyColor)};
  // One rectangle serves all frames of this direction, so they share the same crop, and it is kept
  // in m_Rects for the clip.
  std::optional<QuillRect> rect = FrameTrim::GetMaxBound(frames, mask, isParticle());
  if (m_Rects.empty()) m_Rects.resize(static_cast<size_t>(m_MaxDirection));
  m_Rects[static_cast<size_t>(m_Direction)] = rect;
  if (rect) FrameTrim::Trim(frames, *rect, mask, m_ShadowColor, HasColor());
  m_TexturesBodyOnly = std::move(frames.body);
  m_TexturesShadowOnly = std::move(frames.shadows);
  m_TexturesBodyColor = std::move(frames.colors);
  if (!rect) {
    // Nothing to crop to: this direction writes no files, the others go on.
    if (Manager* m = GetComponent<Manager>())
      m->ReportFailure(fmt::format("bake: {} / {} direction {} failed: no content in any frame", OutputName(),
                                   m_AnimationName, m_Direction));
    return;
  }
  SaveSpriteFile();
}

void SpriteGenerator::SaveSpriteFile() {
  const fs::path dirFolder = GetSpriteFolderPathFull(m_Direction);
  std::string error;
  bool ok = !dirFolder.empty();
  if (!ok) error = "refused sprite folder " + GetSpriteFolderPathShort(m_Direction);
  std::error_code ec;
  if (ok) fs::create_directories(dirFolder, ec);
  if (ec) {
    error = ec.message();
    ok = false;
  }
  // The flag is tested at each step, so the first failed write ends the loop, its error is the one
  // reported, and no clip is made for an incomplete set of images.
  for (size_t i = 0; i < m_TexturesBodyOnly.size() && ok; ++i) {
    const int n = static_cast<int>(i);
    ok = Engine::Png::Write(dirFolder / GetSpriteFilePath(n), m_TexturesBodyOnly[i], &error);
    if (ok && m_TexturesShadowOnly[i])
      ok = Engine::Png::Write(dirFolder / GetShadowSpriteFilePath(n), *m_TexturesShadowOnly[i], &error);
    if (ok && m_TexturesBodyColor[i])
      ok = Engine::Png::Write(dirFolder / GetColorSpriteFilePath(n), *m_TexturesBodyColor[i], &error);
  }
  if (ok) ok = SaveAnimationClip(error);
  if (!ok) {
    if (Manager* m = GetComponent<Manager>())
      m->ReportFailure(
          fmt::format("bake: {} / {} direction {} failed: {}", OutputName(), m_AnimationName, m_Direction, error));
  }
}

bool SpriteGenerator::SaveAnimationClip(std::string& error) const {
  if (m_AnimationPath.empty()) return true;
  const fs::path clipFolder = GetAnimationClipFolderPathFull();
  if (clipFolder.empty()) {
    error = "refused clip folder " + GetAnimationClipFolderPathShort();
    return false;
  }
  // The sprite lists of this direction, by the files just written.
  std::vector<std::string> body, shadow, color;
  for (size_t i = 0; i < m_TexturesBodyOnly.size(); ++i) {
    const int n = static_cast<int>(i);
    body.push_back(GetSpriteFilePathShort(m_Direction, n));
    // A missing image adds an empty string, so the three lists keep the same length and one index
    // means the same frame in all of them.
    shadow.push_back(m_TexturesShadowOnly[i] ? GetShadowSpriteFilePathShort(m_Direction, n) : std::string());
    color.push_back(m_TexturesBodyColor[i] ? GetColorSpriteFilePathShort(m_Direction, n) : std::string());
  }
  AnimationGenerator clip;
  clip.direction = m_Direction;
  clip.spritePackingTag = m_SpritePackingTag.empty() ? OutputName() : m_SpritePackingTag;
  clip.rect = m_Rects[static_cast<size_t>(m_Direction)].value_or(QuillRect());
  clip.gamePlane = m_GamePlane;
  clip.shadowType = m_ShadowType;
  clip.fakeShadowSprite = m_FakeShadowSprite;
  return clip.GenerateSpriteAnimation(m_AnimationDuration, m_AnimationFrameRate, m_AnimationLoop, body,
                                      m_BodyRendererPath, shadow, m_ShadowRendererPath, clipFolder, ClipName(), color,
                                      m_ColorRendererPath, &error);
}

void SpriteGenerator::Free() {
  m_TexturesShadowOnly.clear();
  m_TexturesBodyOnly.clear();
  m_TexturesBodyColor.clear();
}

}  // namespace Quill::TwoD
