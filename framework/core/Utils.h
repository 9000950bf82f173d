#pragma once
#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/core/CompareType.h"
#include "framework/core/SourceLocation.h"

namespace Engine {
class Animator;
class Image;
class Text;
}  // namespace Engine

namespace Drovane {

// Name and optional description of an enumeration member, for ToDesc. An
// enumeration opts in with a free function `EnumText Describe(E)` found by ADL.
struct EnumText {
  std::string_view name;
  std::string_view description;  // empty when the member has none
};

// The framework's static helpers: liveness, activation, hierarchy searches and
// placement, delayed calls, and number and text formatting, comparisons,
// maths and collections.
class Utils {
 public:
  // ---- constants ----
  static constexpr const char* AutoKeyGenFormat = "{0}.{1}.{2}";
  static constexpr double ToleranceValue = 0.000009;
  static constexpr const char* ZeroTimeString = "00:00:00";
  static constexpr const char* hhmmssFormat = "{0:hh\\:mm\\:ss}";
  struct ConsoleLogColor {
    static constexpr const char* Close = "</color>";
    static constexpr const char* Default = "Default";
    static constexpr const char* Yellow = "<color=yellow>";
    static constexpr const char* Green = "<color=green>";
  };

  // ---- liveness: set and not destroyed ----
  template <typename T>
  static bool IsAssigned(const Engine::Ref<T>& obj) {
    return obj.IsAssigned();
  }
  // A raw pointer is only ever held within a frame, where set means live.
  template <typename T>
  static bool IsAssigned(const T* obj) {
    return obj != nullptr;
  }
  template <typename T>
  static bool IsNull(const Engine::Ref<T>& obj) {
    return !obj.IsAssigned();
  }
  template <typename T>
  static bool IsNull(const T* obj) {
    return obj == nullptr;
  }
  template <typename T>
  static bool IsNativeNull(const Engine::Ref<T>& obj) {
    return obj.IsNativeNull();
  }
  template <typename T>
  static bool IsFakeNull(const Engine::Ref<T>& obj) {
    return obj.IsFakeNull();
  }
  template <typename T>
  static bool IsNullOrDestroyed(const Engine::Ref<T>& obj) {
    return obj.IsNullOrDestroyed();
  }

  static void SetObjectActive(const Engine::Ref<Engine::GameObject>& obj, bool active);
  static void SetObjectActive(Engine::GameObject* obj, bool active) { SetObjectActive(Engine::Ref(obj), active); }
  static void SetObjectActive(Engine::Component* component, bool active);
  static void SetObjectActiveEx(Engine::GameObject* obj, bool active) { SetObjectActive(obj, active); }

  // ---- creation and component search ----
  template <typename T>
  static T* CreateMonoBehaviour(const std::string& gameObjectName = {}) {
    Engine::GameObject* go =
        Engine::GameObject::Create(gameObjectName.empty() ? Engine::TypeName<T>::Short() : gameObjectName);
    return go->AddComponent<T>();
  }

  // Own object, then active descendants, then ancestors.
  template <typename T>
  static T* FindComponent(const Engine::Component* component) {
    if (!component) return nullptr;
    Engine::GameObject* go = component->gameObject();
    if (T* t = go->GetComponent<T>()) return t;
    for (Engine::GameObject* child : go->children()) {
      if (T* t = child->GetComponentInChildren<T>(false)) return t;
    }
    for (Engine::GameObject* p = go->parent(); p; p = p->parent()) {
      if (T* t = p->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  // The first T of the node and of every descendant, inactive ones included.
  template <typename T>
  static std::vector<T*> GetAllComponents(const Engine::Transform* node) {
    std::vector<T*> out;
    if (node) CollectFirst<T>(node->gameObject(), out);
    return out;
  }

  // ---- hierarchy ----
  static Engine::Transform* GetTransform(Engine::Transform* node, std::string_view name);
  // Node names are lower-cased before the test; `name` is not.
  static Engine::Transform* GetTransform(Engine::Transform* node, std::string_view name, bool toLower);
  static Engine::GameObject* GetChildWithName(const Engine::GameObject* obj, std::string_view name);
  static Engine::GameObject* GetChildWithContainName(Engine::GameObject* obj, std::string_view name);
  static Engine::GameObject* GetParentWithContainName(Engine::Transform* startParentTr, std::string_view name);
  static std::string GetHierarchyPath(const Engine::Transform* target);
  static void ChangeLayersRecursively(Engine::Transform* node, std::string_view layerName);
  static void ChangeLayersRecursively(Engine::Transform* node, int layer);

  // ---- placement ----
  static void SetIdentity(Engine::Transform* node);
  static void SetIdentity(Engine::RectTransform* rect);
  static void SetIdentity(Engine::Transform* node, bool worldScale);
  static void InitRectTransform(Engine::RectTransform* rect);
  static void AttachTransform(Engine::Transform* node, Engine::Transform* parent);
  static void AttachTransform(Engine::Component* component, Engine::Transform* parent);
  static void AttachRectTransform(Engine::RectTransform* rect, Engine::Transform* parent);
  static void AttachTransformKeepLocalPosition(Engine::Transform* node, Engine::Transform* parent);
  static void AttachTransformKeepLocalScale(Engine::Transform* node, Engine::Transform* parent);
  static void Reset(Engine::RectTransform* rect);
  static void StretchRectTransform(Engine::RectTransform* rect);
  static bool IsStretched(const Engine::RectTransform* rect);
  // Centres a scrolled strip on an item: local position (-target's local x, 0, 0).
  static void MoveTargetViewPosLocal(Engine::Transform* mover, const Engine::Transform* target, bool moveing);

  // ---- animation queries (empty or 0 without an animator) ----
  static float GetCurrentPlayingClipLength(const Engine::Animator* animator, int layerIndex);
  static int GetCurrentPlayingClipLengthToMS(const Engine::Animator* animator, int layerIndex);
  // Clip name -> seconds. The engine lists each clip name once; a repeat would throw Engine::Error.
  static std::map<std::string, float> GetAnimationClipLengthDic(const Engine::Animator* animator);
  // Animator::StringToHash of the clip name -> milliseconds, truncated.
  static std::map<int, int> GetAnimationClipLengthMilisconds(const Engine::Animator* animator);
  // One entry per bone id before LastBone, empty where the avatar has no bone.
  static std::vector<Engine::Ref<Engine::Transform>> GetAllHumanoidBones(const Engine::Animator* animator);

  // ---- images and texts ----
  // A new top-level object showing what `image` shows, in the same rectangle.
  static Engine::Image* CloneImageObject(const Engine::Image* image);
  // Colours the text with GetHexToColor(hexCode); throws as that does.
  static Engine::Text* HexToColor(Engine::Text* text, std::string_view hexCode);

  // ---- system ----
  // Never pass account keys or other secrets: the clipboard is readable by other apps.
  static void CopyToClipboard(const std::string& s);
  // Empties the application's cache directory; false (with a log line) when the
  // directory is not one it may delete.
  static bool DeleteCache();

  // ---- delayed calls on the shared runner (not cancellable; a scene load drops them) ----
  static void CallAfterFrame(std::function<void()> callback);
  static void CallAfterDelay(float delay, std::function<void()> callback);

  // The runner object of the delayed calls.
  class CallActionClass : public Engine::Component {
   public:
    ENGINE_TYPE_NAME(Drovane, CallActionClass)
    static inline Engine::Ref<CallActionClass> _instance;
    static void CallAfterFrame(std::function<void()> callback);
    static void CallAfterDelay(float delay, std::function<void()> callback);
    void Awake() override { _instance = this; }

   private:
    static CallActionClass* Runner();
    Engine::Routine _CallAfterFrame(std::function<void()> callback);
    Engine::Routine _CallAfterDelay(float delay, std::function<void()> callback);
  };

  // ---- number formatting ----
  static std::string ToDamageString(float damage);
  static std::string ToCountString(int64_t amount);
  static std::string ToCountStringIfOver1000000(int64_t amount);
  static std::string ToNotEnoughCostString(int64_t cost);
  static std::string ToEnoughCost(int64_t amount, int64_t cost);
  static std::string ToEnoughCostOnly(int64_t amount, int64_t cost);
  static int ToMilliseconds(float timeInSeconds);
  static float ConvertTimeScaleToPitch(float timeScale, float minTimeScale, float maxTimeScale, float minPitch,
                                       float maxPitch);

  // ---- text ----
  // A lock key unique per call site: "file.function.line".
  static std::string AutoKeyGen(std::string_view sourceFilePath, std::string_view memberName, int sourceLineNumber);
  static std::string AutoKeyGen(const SourceLocation& where = SourceLocation::current());
  static bool IsNullOrEmptyOrNone(std::string_view value);
  static bool IsNullOrEmptyOrNone(const std::string* value) { return !value || IsNullOrEmptyOrNone(*value); }
  static std::string ToUpperSafe(std::string_view value);
  static std::string ToLowerSafe(std::string_view value);
  static std::string StringCopy(std::string_view s) { return std::string(s); }
  // Digits with at most one dot, and at least one digit.
  static bool IsNumber(std::string_view str);
  template <typename E>
  static std::string ToDesc(E e) {
    EnumText text = Describe(e);
    return std::string(text.description.empty() ? text.name : text.description);
  }
  // "#RRGGBB" or "RRGGBBAA"; fewer than 6 digits give transparent black; a pair
  // that is not hexadecimal throws Engine::Error.
  static Engine::Color GetHexToColor(std::string_view hex);

  // ---- comparisons and floats ----
  static bool Compare(int origin, CompareType compareType, int value);
  static bool Compare(float origin, CompareType compareType, float value);
  static bool Compare(int64_t origin, CompareType compareType, int64_t value);
  static bool IsTolerance(double a, double b, double toleranceValue = ToleranceValue) {
    return std::abs(a - b) < toleranceValue;
  }
  static bool IsEqual(double a, double b) { return a - b == 0; }

  // ---- angles and curves (degrees unless stated) ----
  static float DegreesToRadians(float angle) { return angle * 0.017453292f; }
  static float GetNormalizedAngle180(float angle);
  static float GetAngle(Engine::Vector3 vStart, Engine::Vector3 vEnd);
  static Engine::Vector2 GetCirclePos(float radius, float angle);
  static float AngleDir(Engine::Vector3 fwd, Engine::Vector3 targetDir, Engine::Vector3 up);
  static float AngleDir2(Engine::Vector3 fwd, Engine::Vector3 targetDir, Engine::Vector3 up);
  // Radians, in the y-z plane.
  static float SignedAngle(Engine::Vector3 a, Engine::Vector3 b);
  static float GetLinePoint(float start, float end, float rate);
  static Engine::Vector3 GetLinePoint(Engine::Vector3 start, Engine::Vector3 end, float rate);
  static Engine::Vector3 GetParabolaValue(Engine::Vector3 start, Engine::Vector3 mid, Engine::Vector3 end, float t);
  static Engine::Vector3 GetParabolaValue(Engine::Vector3 start, Engine::Vector3 mid1, Engine::Vector3 mid2,
                                          Engine::Vector3 end, float t);

  // ---- collections and copies ----
  template <typename C>
  static bool IsValidRange(int index, const C& collection) {
    return index >= 0 && static_cast<size_t>(index) < std::size(collection);
  }
  template <typename C>
  static bool IsValidRange(int index, const C* collection) {
    return collection && IsValidRange(index, *collection);
  }
  template <typename C>
  static bool IsValidRange(const C& collection, int index) {
    return IsValidRange(index, collection);
  }
  template <typename C>
  static bool IsValidRange(const C* collection, int index) {
    return IsValidRange(index, collection);
  }
  // An empty array has no first element to test: false.
  template <typename T>
  static bool IsValidArrayIndex(const std::vector<std::any>* array, int checkLength) {
    if (!array || array->empty() || static_cast<int>(array->size()) < checkLength) return false;
    return std::any_cast<T>(&array->front()) != nullptr;
  }
  template <typename M, typename K, typename V>
  static void AddSafety(M& map, const K& key, V&& value) {
    map.insert_or_assign(key, std::forward<V>(value));
  }
  template <typename M, typename K, typename V>
  static void AddSafetyListValue(M& map, const K& key, V&& value) {
    map[key].push_back(std::forward<V>(value));
  }
  template <typename T>
  static std::vector<T>& ToggleAddRemove(std::vector<T>& list, const T& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
      list.erase(it);
    else
      list.push_back(item);
    return list;
  }
  // A new list in an order drawn from a fresh 128-bit id per element.
  template <typename T>
  static std::vector<T> Shuffle(const std::vector<T>& sequence) {
    std::vector<std::pair<Engine::Guid, size_t>> keys;
    keys.reserve(sequence.size());
    for (size_t i = 0; i < sequence.size(); ++i) keys.emplace_back(Engine::Guid::NewGuid(), i);
    std::sort(keys.begin(), keys.end());
    std::vector<T> out;
    out.reserve(sequence.size());
    for (auto& k : keys) out.push_back(sequence[k.second]);
    return out;
  }
  // In place, Fisher-Yates with the engine's generator: every order equally likely.
  template <typename T>
  static void Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count - 1; ++i) {
      int j = Engine::Random::Range(i, count);
      if (j != i) std::swap(list[i], list[j]);
    }
  }
  // Through JSON text and back; T needs to_json and from_json.
  template <typename T>
  static T DeepCopy(const T& source) {
    return nlohmann::json::parse(nlohmann::json(source).dump()).template get<T>();
  }
  // C++ values copy deeply through their copy constructors; this names the intent.
  template <typename T>
  static T DeepClone(const T& obj) {
    return T(obj);
  }

 private:
  template <typename T>
  static void CollectFirst(Engine::GameObject* go, std::vector<T*>& out) {
    if (T* t = go->GetComponent<T>()) out.push_back(t);
    for (Engine::GameObject* child : go->children()) CollectFirst<T>(child, out);
  }
};

}  // namespace Drovane
