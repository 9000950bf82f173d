#include "framework/core/Utils.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/LayerMask.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/device/Application.h"
#include "engine/device/GUIUtility.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/WaitForSecondHolder.h"

namespace Drovane {

using Engine::Format;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;

// ---- liveness and activation ----

void Utils::SetObjectActive(const Engine::Ref<GameObject>& obj, bool active) {
  GameObject* go = obj.Get();
  if (go && go->activeSelf() != active) go->SetActive(active);
}

void Utils::SetObjectActive(Engine::Component* component, bool active) {
  if (component) SetObjectActive(component->gameObject(), active);
}

// ---- hierarchy ----

Transform* Utils::GetTransform(Transform* node, std::string_view name) {
  if (!node) return nullptr;
  if (node->name() == name) return node;
  for (int i = 0; i < node->childCount(); ++i) {
    if (Transform* found = GetTransform(node->GetChild(i), name)) return found;
  }
  return nullptr;
}

Transform* Utils::GetTransform(Transform* node, std::string_view name, bool toLower) {
  if (!node) return nullptr;
  if (ToLowerSafe(node->name()).find(name) != std::string::npos) return node;
  for (int i = 0; i < node->childCount(); ++i) {
    if (Transform* found = GetTransform(node->GetChild(i), name, toLower)) return found;
  }
  return nullptr;
}

GameObject* Utils::GetChildWithName(const GameObject* obj, std::string_view name) {
  if (!obj) return nullptr;
  Transform* found = obj->transform()->Find(name);
  return found ? found->gameObject() : nullptr;
}

GameObject* Utils::GetChildWithContainName(GameObject* obj, std::string_view name) {
  if (!obj || !obj->activeInHierarchy()) return nullptr;
  const std::string lowered = ToLowerSafe(name);
  if (ToLowerSafe(obj->name()).find(lowered) != std::string::npos) return obj;
  for (GameObject* child : obj->children()) {
    if (GameObject* found = GetChildWithContainName(child, name)) return found;
  }
  return nullptr;
}

GameObject* Utils::GetParentWithContainName(Transform* startParentTr, std::string_view name) {
  const std::string lowered = ToLowerSafe(name);
  for (Transform* t = startParentTr; t; t = t->parent()) {
    if (ToLowerSafe(t->name()).find(lowered) != std::string::npos) return t->gameObject();
  }
  return nullptr;
}

std::string Utils::GetHierarchyPath(const Transform* target) {
  if (!target) return {};
  std::vector<const Transform*> chain;
  for (const Transform* t = target; t; t = t->parent()) chain.push_back(t);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    path += '/';
    path += (*it)->name();
  }
  return path;
}

void Utils::ChangeLayersRecursively(Transform* node, std::string_view layerName) {
  const int layer = Engine::LayerMask::NameToLayer(layerName);
  if (layer < 0) {
    Engine::Log::Warning(fmt::format("framework: unknown layer \"{}\"; layers left unchanged", layerName));
    return;
  }
  ChangeLayersRecursively(node, layer);
}

void Utils::ChangeLayersRecursively(Transform* node, int layer) {
  if (!node) return;
  node->gameObject()->SetLayer(layer);
  for (int i = 0; i < node->childCount(); ++i) ChangeLayersRecursively(node->GetChild(i), layer);
}

// ---- placement ----

void Utils::SetIdentity(Transform* node) {
  if (!node) return;
  node->SetLocalPosition(Vector3::zero());
  node->SetLocalRotation(Engine::Quaternion::identity());
  node->SetLocalScale(Vector3::one());
}

void Utils::SetIdentity(RectTransform* rect) {
  if (!rect) return;
  SetIdentity(static_cast<Transform*>(rect));
  rect->SetSizeDelta(Vector2::zero());
}

void Utils::SetIdentity(Transform* node, bool worldScale) {
  if (!node) return;
  if (!worldScale) {
    SetIdentity(node);
    return;
  }
  node->SetLocalPosition(Vector3::zero());
  node->SetLocalRotation(Engine::Quaternion::identity());
  const Vector3 local = node->localScale();
  const Vector3 world = node->lossyScale();
  auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
  node->SetLocalScale({divide(local.x, world.x), divide(local.y, world.y), divide(local.z, world.z)});
}

void Utils::InitRectTransform(RectTransform* rect) {
  if (!rect) return;
  rect->SetLocalScale(Vector3::one());
  rect->SetLocalRotation(Engine::Quaternion::identity());
  rect->SetAnchoredPosition(Vector2::zero());
}

void Utils::AttachTransform(Transform* node, Transform* parent) {
  if (!node) return;
  node->SetParent(parent, true);
  SetIdentity(node);
}

void Utils::AttachTransform(Engine::Component* component, Transform* parent) {
  if (component) AttachTransform(component->transform(), parent);
}

void Utils::AttachRectTransform(RectTransform* rect, Transform* parent) {
  if (!rect) return;
  rect->SetParent(parent, true);
  InitRectTransform(rect);
}

void Utils::AttachTransformKeepLocalPosition(Transform* node, Transform* parent) {
  if (!node) return;
  const Vector3 local = node->localPosition();
  node->SetParent(parent, true);
  if (auto* rect = dynamic_cast<RectTransform*>(node)) rect->SetAnchoredPosition3D(Vector3::zero());
  node->SetLocalRotation(Engine::Quaternion::identity());
  node->SetLocalPosition(local);
}

void Utils::AttachTransformKeepLocalScale(Transform* node, Transform* parent) {
  if (!node) return;
  const Vector3 scale = node->localScale();
  node->SetParent(parent, true);
  node->SetLocalPosition(Vector3::zero());
  node->SetLocalRotation(Engine::Quaternion::identity());
  node->SetLocalScale(scale);
}

void Utils::Reset(RectTransform* rect) {
  if (!rect) return;
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(Vector2::zero());
  rect->SetAnchoredPosition(Vector2::zero());
}

void Utils::StretchRectTransform(RectTransform* rect) {
  if (!rect) return;
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetLocalScale(Vector3::one());
  rect->SetLocalRotation(Engine::Quaternion::identity());
  rect->SetSizeDelta(Vector2::zero());
  rect->SetAnchoredPosition(Vector2::zero());
  rect->SetOffsetMin(Vector2::zero());
  rect->SetOffsetMax(Vector2::zero());
}

bool Utils::IsStretched(const RectTransform* rect) {
  if (!rect) return false;
  return (rect->anchorMin() - Vector2{0, 0}).sqrMagnitude() < 1e-10f &&
         (rect->anchorMax() - Vector2{1, 1}).sqrMagnitude() < 1e-10f;
}

void Utils::MoveTargetViewPosLocal(Transform* mover, const Transform* target, bool moveing) {
  if (!mover || !target) return;
  const Vector3 goal{-target->localPosition().x, 0, 0};
  if (moveing)
    Engine::Tweens::LocalMove(mover, goal, 0.3f);
  else
    mover->SetLocalPosition(goal);
}

// ---- animation queries ----

float Utils::GetCurrentPlayingClipLength(const Engine::Animator* animator, int layerIndex) {
  return animator ? animator->GetCurrentAnimatorStateInfo(layerIndex).length : 0.0f;
}

int Utils::GetCurrentPlayingClipLengthToMS(const Engine::Animator* animator, int layerIndex) {
  return static_cast<int>(GetCurrentPlayingClipLength(animator, layerIndex) * 1000);
}

std::map<std::string, float> Utils::GetAnimationClipLengthDic(const Engine::Animator* animator) {
  std::map<std::string, float> out;
  if (!animator || !animator->runtimeAnimatorController()) return out;
  for (const Engine::AnimationClipInfo& clip : animator->runtimeAnimatorController()->animationClips()) {
    if (!out.emplace(clip.name, clip.length).second)
      throw Engine::Error("utils: two animation clips named \"" + clip.name + "\"");
  }
  return out;
}

std::map<int, int> Utils::GetAnimationClipLengthMilisconds(const Engine::Animator* animator) {
  std::map<int, int> out;
  if (!animator || !animator->runtimeAnimatorController()) return out;
  for (const Engine::AnimationClipInfo& clip : animator->runtimeAnimatorController()->animationClips())
    out[Engine::Animator::StringToHash(clip.name)] = static_cast<int>(clip.length * 1000);
  return out;
}

std::vector<Engine::Ref<Transform>> Utils::GetAllHumanoidBones(const Engine::Animator* animator) {
  std::vector<Engine::Ref<Transform>> bones;
  if (!animator) return bones;
  bones.reserve(Engine::HumanBoneCount);
  for (int id = 0; id < Engine::HumanBoneCount; ++id)
    bones.emplace_back(animator->GetBoneTransform(static_cast<Engine::HumanBodyBones>(id)));
  return bones;
}

// ---- images and texts ----

Engine::Image* Utils::CloneImageObject(const Engine::Image* image) {
  if (!image) return nullptr;
  auto* copy = GameObject::CreateUI()->AddComponent<Engine::Image>();
  copy->sprite = image->sprite;
  copy->color = image->color;
  copy->type = image->type;
  copy->fillCenter = image->fillCenter;
  copy->fillMethod = image->fillMethod;
  copy->SetFillAmount(image->fillAmount());
  copy->raycastTarget = image->raycastTarget;
  // A source on a plain transform has no rectangle to copy.
  if (const RectTransform* from = image->gameObject()->rectTransform()) {
    RectTransform* to = copy->gameObject()->rectTransform();
    to->SetAnchoredPosition(from->anchoredPosition());
    to->SetAnchorMin(from->anchorMin());
    to->SetAnchorMax(from->anchorMax());
    to->SetSizeDelta(from->sizeDelta());
    to->SetPivot(from->pivot());
  }
  return copy;
}

Engine::Text* Utils::HexToColor(Engine::Text* text, std::string_view hexCode) {
  if (!text) return nullptr;
  text->color = GetHexToColor(hexCode);
  return text;
}

// ---- system ----

void Utils::CopyToClipboard(const std::string& s) { Engine::GUIUtility::SetSystemCopyBuffer(s); }

bool Utils::DeleteCache() {
  namespace fs = std::filesystem;
  const std::string& configured = Engine::Application::TemporaryCachePath();
  if (configured.empty()) {
    Engine::Log::Error("framework: cache path is empty; nothing deleted");
    return false;
  }
  std::error_code ec;
  const fs::path raw(configured);
  // A cache root that is itself a link could point anywhere.
  if (fs::is_symlink(fs::symlink_status(raw, ec))) {
    Engine::Log::Error("framework: cache path is a symbolic link; nothing deleted");
    return false;
  }
  const fs::path root = fs::weakly_canonical(raw, ec);
  if (ec || root.empty() || root == root.root_path()) {
    Engine::Log::Error("framework: cache path resolves to the file-system root; nothing deleted");
    return false;
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    const fs::path homePath = fs::weakly_canonical(fs::path(home), ec);
    // The home directory itself, or any directory holding it.
    auto rel = homePath.lexically_relative(root);
    if (!rel.empty() && *rel.begin() != "..") {
      Engine::Log::Error("framework: cache path is the home directory or above it; nothing deleted");
      return false;
    }
  }
  if (!fs::is_directory(fs::symlink_status(root, ec))) return true;  // nothing cached yet
  bool ok = true;
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    // remove_all removes a link itself, never what it points to.
    std::error_code removeError;
    fs::remove_all(it->path(), removeError);
    if (removeError) {
      ok = false;
      Engine::Log::Warning(fmt::format("framework: could not delete cache entry {}: {}", it->path().filename().string(),
                                       removeError.message()));
    }
  }
  return ok && !ec;
}

// ---- delayed calls ----

void Utils::CallAfterFrame(std::function<void()> callback) { CallActionClass::CallAfterFrame(std::move(callback)); }

void Utils::CallAfterDelay(float delay, std::function<void()> callback) {
  CallActionClass::CallAfterDelay(delay, std::move(callback));
}

Utils::CallActionClass* Utils::CallActionClass::Runner() {
  if (!_instance.IsAssigned()) _instance = CreateMonoBehaviour<CallActionClass>("Utils_CallActionClass");
  return _instance.Get();
}

void Utils::CallActionClass::CallAfterFrame(std::function<void()> callback) {
  if (!callback) return;
  CallActionClass* runner = Runner();
  runner->StartCoroutine(runner->_CallAfterFrame(std::move(callback)));
}

void Utils::CallActionClass::CallAfterDelay(float delay, std::function<void()> callback) {
  if (!callback) return;
  CallActionClass* runner = Runner();
  runner->StartCoroutine(runner->_CallAfterDelay(delay, std::move(callback)));
}

Engine::Routine Utils::CallActionClass::_CallAfterFrame(std::function<void()> callback) {
  co_await WaitForSecondHolder::WaitForEndOfFrame;
  co_yield nullptr;
  callback();
}

Engine::Routine Utils::CallActionClass::_CallAfterDelay(float delay, std::function<void()> callback) {
  if (delay > 0) co_await WaitForSecondHolder::WaitForSeconds(delay);
  co_yield nullptr;
  callback();
}

// ---- number formatting ----

std::string Utils::ToDamageString(float damage) {
  if (damage < 10000) return Format::Number(damage, "N0");
  if (damage < 1000000) return Format::Composite("{0:N0}K", std::floor(damage / 1000));
  if (damage < 1000000000) return Format::Composite("{0:N0}M", std::floor(damage / 1000000));
  return Format::Composite("{0:N0}B", std::floor(damage / 1000000000));
}

// Integer division: a float quotient rounds 999,999,999 up to "1,000M".
std::string Utils::ToCountString(int64_t amount) {
  if (amount < 10000) return Format::Number(amount, "N0");
  if (amount < 1000000) return Format::Composite("{0:N0}K", amount / 1000);
  if (amount < 1000000000) return Format::Composite("{0:N0}M", amount / 1000000);
  return Format::Composite("{0:N0}B", amount / 1000000000);
}

std::string Utils::ToCountStringIfOver1000000(int64_t amount) {
  if (amount < 1000000) return Format::Composite("{0:#,##0}", amount);
  if (amount < 1000000000) return Format::Composite("{0:N0}M", amount / 1000000);
  if (amount < 1000000000000) return Format::Composite("{0:N0}B", amount / 1000000000);
  return Format::Composite("{0:N0}T", amount / 1000000000000);
}

std::string Utils::ToNotEnoughCostString(int64_t cost) { return "<color=#EB5932>" + ToCountString(cost) + "</color>"; }

std::string Utils::ToEnoughCost(int64_t amount, int64_t cost) {
  const std::string left = amount < cost ? ToNotEnoughCostString(amount) : ToCountString(amount);
  return left + "/" + Format::Number(cost, "N0");
}

std::string Utils::ToEnoughCostOnly(int64_t amount, int64_t cost) {
  return amount < cost ? ToNotEnoughCostString(cost) : Format::Number(cost, "N0");
}

int Utils::ToMilliseconds(float timeInSeconds) { return static_cast<int>(timeInSeconds * 1000); }

float Utils::ConvertTimeScaleToPitch(float timeScale, float minTimeScale, float maxTimeScale, float minPitch,
                                     float maxPitch) {
  if (maxTimeScale <= minTimeScale) return minPitch;
  const float t =
      (Engine::Mathf::Clamp(timeScale, minTimeScale, maxTimeScale) - minTimeScale) / (maxTimeScale - minTimeScale);
  return minPitch + (maxPitch - minPitch) * t;
}

// ---- text ----

std::string Utils::AutoKeyGen(std::string_view sourceFilePath, std::string_view memberName, int sourceLineNumber) {
  return Format::CompositeInvariant(AutoKeyGenFormat, sourceFilePath, memberName, sourceLineNumber);
}

std::string Utils::AutoKeyGen(const SourceLocation& where) {
  return AutoKeyGen(where.file_name(), where.function_name(), static_cast<int>(where.line()));
}

bool Utils::IsNullOrEmptyOrNone(std::string_view value) { return value.empty() || ToLowerSafe(value) == "none"; }

std::string Utils::ToUpperSafe(std::string_view value) {
  std::string out(value);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string Utils::ToLowerSafe(std::string_view value) {
  std::string out(value);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Only the characters are tested, not the shape: "", "..." and "1.2.3" pass.
bool Utils::IsNumber(std::string_view str) {
  for (char c : str) {
    if ((c < '0' || c > '9') && c != '.') return false;
  }
  return true;
}

Engine::Color Utils::GetHexToColor(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() < 6) return Engine::Color(0, 0, 0, 0);
  auto pair = [&](size_t at) -> float {
    int value = 0;
    for (size_t i = at; i < at + 2; ++i) {
      const char c = hex[i];
      int digit;
      if (c >= '0' && c <= '9')
        digit = c - '0';
      else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
      else
        throw Engine::Error("Could not find any recognizable digits.");
      value = value * 16 + digit;
    }
    return static_cast<float>(value) / 255.0f;
  };
  const float r = pair(0), g = pair(2), b = pair(4);
  const float a = hex.size() == 8 ? pair(6) : 1.0f;
  return Engine::Color(r, g, b, a);
}

// ---- comparisons ----

namespace {
template <typename T>
bool CompareValues(T origin, CompareType compareType, T value) {
  switch (compareType) {
    case CompareType::이상:
      return origin >= value;
    case CompareType::이하:
      return origin <= value;
    case CompareType::초과:
      return origin > value;
    case CompareType::미만:
      return origin < value;
  }
  return false;
}
}  // namespace

bool Utils::Compare(int origin, CompareType compareType, int value) {
  return CompareValues(origin, compareType, value);
}
bool Utils::Compare(float origin, CompareType compareType, float value) {
  return CompareValues(origin, compareType, value);
}
bool Utils::Compare(int64_t origin, CompareType compareType, int64_t value) {
  return CompareValues(origin, compareType, value);
}

// ---- angles and curves ----

float Utils::GetNormalizedAngle180(float angle) {
  float a = std::fmod(angle + 180.0f, 360.0f) - 180.0f;
  if (a < -180.0f) a += 360.0f;
  return a;
}

float Utils::GetAngle(Vector3 vStart, Vector3 vEnd) {
  return std::atan2(vEnd.y - vStart.y, vEnd.x - vStart.x) * Engine::Mathf::Rad2Deg;
}

Vector2 Utils::GetCirclePos(float radius, float angle) {
  const float a = angle * Engine::Mathf::Deg2Rad;
  return {std::cos(a) * radius, std::sin(a) * radius};
}

float Utils::AngleDir(Vector3 fwd, Vector3 targetDir, Vector3 up) {
  return Vector3::Dot(Vector3::Cross(fwd.normalized(), targetDir.normalized()), up);
}

float Utils::AngleDir2(Vector3 fwd, Vector3 targetDir, Vector3 up) {
  const Vector3 a = fwd.normalized();
  const Vector3 b = targetDir.normalized();
  const float angle = Vector3::Angle(a, b);
  return Vector3::Dot(up, Vector3::Cross(a, b)) < 0 ? -angle : angle;
}

float Utils::SignedAngle(Vector3 a, Vector3 b) {
  const Vector3 na = a.normalized();
  const Vector3 nb = b.normalized();
  return std::atan2(nb.z, nb.y) - std::atan2(na.z, na.y);
}

float Utils::GetLinePoint(float start, float end, float rate) {
  return start + (end - start) * Engine::Mathf::Clamp01(rate);
}

Vector3 Utils::GetLinePoint(Vector3 start, Vector3 end, float rate) {
  return start + (end - start) * Engine::Mathf::Clamp01(rate);
}

Vector3 Utils::GetParabolaValue(Vector3 start, Vector3 mid, Vector3 end, float t) {
  t = Engine::Mathf::Clamp01(t);
  const float u = 1.0f - t;
  return start * (u * u) + mid * (2.0f * u * t) + end * (t * t);
}

Vector3 Utils::GetParabolaValue(Vector3 start, Vector3 mid1, Vector3 mid2, Vector3 end, float t) {
  if (t < 0.33f) return GetParabolaValue(start, mid1, mid2, Engine::Mathf::Clamp01(3 * t));
  if (t < 0.66f) return GetParabolaValue(mid1, mid2, end, Engine::Mathf::Clamp01(3 * (t - 0.33f)));
  return GetLinePoint(mid2, end, Engine::Mathf::Clamp01(3 * (t - 0.66f)));
}

}  // namespace Drovane
