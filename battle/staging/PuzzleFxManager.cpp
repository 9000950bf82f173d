#include "battle/staging/PuzzleFxManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "data/DefsValue.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"
#include "engine/device/QualitySettings.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/core/ParticleObject.h"
#include "framework/core/PoolManager.h"

namespace VantrelPuzzle::Battle::Skill {

namespace {

constexpr int kStackBlockFirst = 1700;
constexpr int kStackBlockLast = 1724;

class BoardFxForwarder final : public Puzzle::IPuzzleFx {
 public:
  void PrepareDefaultFx() override { PuzzleFxManager::PrepareDefaultFx(); }
  Drovane::MonoBehaviourPoolObject* Spawn(PuzzleFxType skillFxType) override {
    return PuzzleFxManager::Spawn(skillFxType);
  }
};

std::vector<PuzzleFx> RowsFrom(const nlohmann::json& params, const char* key) {
  std::vector<PuzzleFx> rows;
  if (!params.is_object() || !params.contains(key) || !params[key].is_array()) return rows;
  for (const auto& item : params[key]) {
    if (!item.is_object() || !item.value("fxType", nlohmann::json()).is_number_integer()) {
      Engine::Log::Warning(fmt::format("battle fx: a {} row without a whole fxType; skipped", key));
      continue;
    }
    PuzzleFx row;
    row.fxType = static_cast<PuzzleFxType>(item["fxType"].get<int>());
    row.asset = Engine::AssetReference(item.value("asset", std::string()));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

Drovane::MonoBehaviourPoolObject* PuzzleFx::Spawn() const {
  Drovane::MonoBehaviourPoolObject* source = CachedAsset.Get();
  return source ? source->Spawn<Drovane::MonoBehaviourPoolObject>() : nullptr;
}

void PuzzleFxManager::Awake() { _instance = this; }

void PuzzleFxManager::OnDestroy() {
  if (_instance.Get() == this) _instance = {};
}

Drovane::MonoBehaviourPoolObject* PuzzleFxManager::Spawn(PuzzleFxType skillFxType) {
  PuzzleFxManager* manager = Instance();
  return manager ? manager->_Spawn(skillFxType) : nullptr;
}

void PuzzleFxManager::PrepareDefaultFx() {
  if (PuzzleFxManager* manager = Instance()) manager->_PrepareDefaultFxs();
}

void PuzzleFxManager::Prepare(PuzzleFxType skillFxType) {
  if (PuzzleFxManager* manager = Instance()) manager->_PrepareCustomFx(skillFxType);
}

Puzzle::IPuzzleFx& PuzzleFxManager::BoardFx() {
  static BoardFxForwarder forwarder;
  return forwarder;
}

int PuzzleFxManager::DefaultFxPoolSize(int qualityLevel) {
  return qualityLevel > 0 ? PoolSizeAboveLowestQuality : PoolSizeAtLowestQuality;
}

int PuzzleFxManager::CustomFxPoolSize(PuzzleFxType type, int qualityLevel) {
  const int value = static_cast<int>(type);
  if (value >= kStackBlockFirst && value <= kStackBlockLast) return StackBlockPoolSize;
  return DefaultFxPoolSize(qualityLevel);
}

const PuzzleFx* PuzzleFxManager::PreparedRow(PuzzleFxType type) const {
  auto it = _fxDictionary.find(type);
  return it == _fxDictionary.end() ? nullptr : _Row(it->second);
}

PuzzleFx* PuzzleFxManager::_Row(Slot slot) {
  std::vector<PuzzleFx>& list = slot.custom ? customFx : defaultFx;
  return slot.index < list.size() ? &list[slot.index] : nullptr;
}

const PuzzleFx* PuzzleFxManager::_Row(Slot slot) const {
  const std::vector<PuzzleFx>& list = slot.custom ? customFx : defaultFx;
  return slot.index < list.size() ? &list[slot.index] : nullptr;
}

Drovane::MonoBehaviourPoolObject* PuzzleFxManager::_Spawn(PuzzleFxType fxType) {
  auto it = _fxDictionary.find(fxType);
  if (it == _fxDictionary.end()) {
    // Once per type: the board asks for its effects on every break.
    if (std::find(_warnedTypes.begin(), _warnedTypes.end(), fxType) == _warnedTypes.end()) {
      _warnedTypes.push_back(fxType);
      Engine::Log::Warning(
          fmt::format("battle fx: effect {} was never prepared; shown as none", static_cast<int>(fxType)), name());
    }
    return nullptr;
  }
  const PuzzleFx* row = _Row(it->second);
  return row ? row->Spawn() : nullptr;
}

void PuzzleFxManager::_PrepareDefaultFxs() {
  const int size = DefaultFxPoolSize(Engine::QualitySettings::GetQualityLevel());
  for (PuzzleFx& puzzleFx : defaultFx) _Prepare(puzzleFx, size, PoolGrowth);
}

void PuzzleFxManager::_PrepareCustomFx(PuzzleFxType fxType) {
  auto it =
      std::find_if(customFx.begin(), customFx.end(), [fxType](const PuzzleFx& fx) { return fx.fxType == fxType; });
  if (it == customFx.end()) return;
  const int size = CustomFxPoolSize(fxType, Engine::QualitySettings::GetQualityLevel());
  _Prepare(*it, size, PoolGrowth);
}

std::optional<PuzzleFxManager::Slot> PuzzleFxManager::_SlotOf(const PuzzleFx& puzzleFx) const {
  for (size_t i = 0; i < defaultFx.size(); ++i)
    if (&defaultFx[i] == &puzzleFx) return Slot{false, i};
  for (size_t i = 0; i < customFx.size(); ++i)
    if (&customFx[i] == &puzzleFx) return Slot{true, i};
  return std::nullopt;
}

void PuzzleFxManager::_Prepare(PuzzleFx& puzzleFx, int defaultPoolSize, int increasementSize) {
  (void)increasementSize;  // every effect pool grows by PoolGrowth
  if (_fxDictionary.count(puzzleFx.fxType)) return;
  const std::optional<Slot> found = _SlotOf(puzzleFx);
  if (!found) return;
  const Slot slot = *found;
  const PuzzleFx* row = &puzzleFx;
  const PuzzleFxType type = row->fxType;
  _fxDictionary.emplace(type, slot);
  Engine::Ref<PuzzleFxManager> self(this);
  // A failed load never calls back: the type stays entered and shows nothing.
  Drovane::AddressablesManager::Instance()->LoadInstanceAsync(
      row->asset, [self, slot, type, defaultPoolSize](Engine::GameObject* copy) {
        PuzzleFxManager* manager = self.Get();
        if (manager && !manager->IsDestroyRequested() && !manager->gameObject()->IsDestroyRequested())
          manager->_OnArrived(slot, type, defaultPoolSize, copy);
        else
          Engine::Object::Destroy(copy);  // the battle scene is ending: no pool outlives it
      });
}

void PuzzleFxManager::_OnArrived(Slot slot, PuzzleFxType fxType, int defaultPoolSize, Engine::GameObject* copy) {
  if (!copy) return;
  copy->transform()->SetParent(transform(), false);
  PuzzleFx* row = _Row(slot);
  auto* pooled = copy->GetComponent<Drovane::MonoBehaviourPoolObject>();
  if (!row || row->fxType != fxType || !pooled) {
    Engine::Log::Warning(
        fmt::format("battle fx: template of effect {} has no pooled object; shown as none", static_cast<int>(fxType)),
        name());
    return;
  }
  row->CachedAsset = pooled;
  if (Drovane::PoolManager* pools = Drovane::PoolManager::Instance())
    pools->RegistPool(pooled, Lobby::DefsValue::BattlePoolTag, defaultPoolSize, PoolGrowth);
}

Engine::GameObject* PuzzleFxManager::BuildFx(const std::string& name, float duration) {
  Engine::DeferAwake defer;
  Engine::GameObject* root = Engine::GameObject::Create(name.empty() ? std::string(FxTemplateKind) : name);
  root->AddComponent<Drovane::ParticleObject>()->duration = duration > 0.0f ? duration : 1.0f;
  return root;
}

void PuzzleFxManager::RegisterTemplateKinds() {
  if (!Engine::TemplateBuilders::Has(FxTemplateKind)) {
    Engine::TemplateBuilders::Register(FxTemplateKind, [](const Engine::TemplateSpec& spec) {
      const bool object = spec.params.is_object();
      const std::string name = object ? spec.params.value("name", spec.address) : spec.address;
      const float duration = object ? spec.params.value("duration", 1.0f) : 1.0f;
      return BuildFx(name, duration);
    });
  }
  if (!Engine::TemplateBuilders::Has(TemplateKind)) {
    Engine::TemplateBuilders::Register(TemplateKind, [](const Engine::TemplateSpec& spec) {
      Engine::DeferAwake defer;
      Engine::GameObject* root = Engine::GameObject::Create("PuzzleFxManager");
      auto* manager = root->AddComponent<PuzzleFxManager>();
      manager->defaultFx = RowsFrom(spec.params, "defaultFx");
      manager->customFx = RowsFrom(spec.params, "customFx");
      return root;
    });
  }
}

}  // namespace VantrelPuzzle::Battle::Skill
