/*
 * Turns line templates into pooled objects and runs each line on a single tween. The builder
 * registered by RegisterTemplateKind makes a root with the component and a child with the
 * renderer. SetPosition then collects the renderers once, lays the line from start to end and
 * starts a tween whose setter depends on lineType. When the tween completes, the object despawns
 * itself, so a caller only has to position it.
 */
#include "gameui/presentation/LineObject.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Transform.h"
#include "engine/anim/Tweens.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle {

void LineObject::RegisterTemplateKind() {
  if (Engine::TemplateBuilders::Has(TemplateKind)) return;
  Engine::TemplateBuilders::Register(TemplateKind, [](const Engine::TemplateSpec& spec) {
    // Held until the builder returns, while lineType, duration and the child renderer are still
    // being filled in.
    Engine::DeferAwake defer;
    // Params that are not a JSON object give the defaults throughout: the address as the name,
    // Connect and 0.5 seconds.
    const bool object = spec.params.is_object();
    Engine::GameObject* root =
        Engine::GameObject::Create(object ? spec.params.value("name", spec.address) : spec.address);
    auto* line = root->AddComponent<LineObject>();
    const std::string type = object ? spec.params.value("lineType", std::string("Connect")) : std::string("Connect");
    if (type == "Move") {
      line->lineType = LineType::Move;
    } else if (type == "Disappear") {
      line->lineType = LineType::Disappear;
    } else if (type != "Connect") {
      Engine::Log::Warning("presentation: line template " + spec.address + " names no line type " + type +
                           "; drawn as Connect");
    }
    line->duration = object ? spec.params.value("duration", 0.5f) : 0.5f;
    Engine::GameObject* renderer = Engine::GameObject::Create("Line");
    renderer->transform()->SetParent(root->transform(), false);
    renderer->AddComponent<Engine::LineRenderer>();
    return root;
  });
}

void LineObject::_FindRenderers() {
  // The search runs once per object, even when it finds nothing; renderers added below the object
  // later are not picked up.
  if (_found) return;
  _found = true;
  for (Engine::LineRenderer* r : GetComponentsInChildren<Engine::LineRenderer>(true)) _lineRenderers.emplace_back(r);
}

void LineObject::_SetPoints(Engine::Vector3 p0, Engine::Vector3 p1) {
  for (const auto& ref : _lineRenderers) {
    if (Engine::LineRenderer* r = ref.Get()) {
      r->SetPosition(0, p0);
      r->SetPosition(1, p1);
    }
  }
}

void LineObject::SetPosition(Engine::Vector3 start, Engine::Vector3 end, float delay) {
  _FindRenderers();
  _SetPoints(start, end);
  // A reused object may still have a tween from its last run; left alive, it would go on moving
  // the points and despawn the object in the middle of the new run.
  _tween.Kill();
  const Engine::Vector3 span = end - start;
  std::function<void(float)> set;
  Engine::Ease ease = Engine::Ease::InSine;
  switch (lineType) {
    case LineType::Connect:
      // Connect has nothing to animate: the line stays as drawn above, and the tween only times
      // the despawn.
      set = [](float) {};
      break;
    case LineType::Move:
      // The head runs ahead, the tail follows 0.3 behind; both end on `end`.
      set = [this, start, span](float v) {
        // At v = 0.5 the head is at 0.65 of the span and the tail at 0.35. The head reaches the
        // end at about v = 0.77, and the clamp holds it there while the tail catches up.
        const float head = std::clamp(1.3f * v, 0.0f, 1.0f);
        const float tail = std::clamp(1.3f * v - 0.3f, 0.0f, 1.0f);
        _SetPoints(start + span * head, start + span * tail);
      };
      break;
    case LineType::Disappear:
      ease = Engine::Ease::InCubic;
      set = [this, start, span, end](float v) { _SetPoints(start + span * std::clamp(v, 0.0f, 1.0f), end); };
      break;
  }
  // The field's default duration of -1 becomes 0 here, as does a negative delay below.
  _tween = Engine::Tweens::FromTo(std::move(set), 0.0f, 1.0f, std::max(duration, 0.0f));
  _tween.SetDelay(std::max(delay, 0.0f)).SetEase(ease).SetTarget(this).OnComplete([this] { Despawn(); });
}

}  // namespace VantrelPuzzle
