/*
 * Fills the rank part of the result screen with numbers, or with dashes when there are none. Build
 * creates the texts and starts with the rank change hidden. SetRankInfo and SetNoRankInfo then
 * write the texts and set that visibility anew on each call, so either may follow the other.
 */
#include "battle/ui/TotalWarResultUIRank.h"

#include "engine/CloneMap.h"
#include "engine/core/Format.h"
#include "framework/sound/SoundManager.h"
#include "gameui/common/WindowParts.h"

namespace VantrelPuzzle::InGameUI {

namespace {

// An unassigned text is skipped, so a layout may leave one out.
void Write(const Engine::Ref<Engine::Text>& text, std::string value) {
  if (Engine::Text* t = text.Get()) t->SetText(std::move(value));
}

}  // namespace

void TotalWarResultUIRank::SetRankInfo(int32_t rank, int32_t rankDiff, int64_t rankAccumPoint) {
  Write(rankText, Engine::Format::Number(rank, "N0"));
  Write(rankDiffText, Engine::Format::Number(rankDiff, "N0"));
  Write(rankAccumPointText, Engine::Format::Number(rankAccumPoint, "N0"));
  // Only a better rank is shown, with its sound.
  const bool improved = rankDiff > 0;
  // A change of 3 shows the root and goes on to the sound; 0 or -2 still has its text written, but
  // stays hidden and returns before the sound.
  if (Engine::GameObject* root = rankDiffRoot.Get()) root->SetActive(improved);
  if (!improved) return;
  if (auto* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(RankUpSound, Drovane::AssetCacheType::Ingame, 0.0f, 1.0f, false);
}

void TotalWarResultUIRank::SetNoRankInfo() {
  Write(rankText, "-");
  Write(rankDiffText, "-");
  Write(rankAccumPointText, "-");
  if (Engine::GameObject* root = rankDiffRoot.Get()) root->SetActive(false);
}

TotalWarResultUIRank* TotalWarResultUIRank::Build(Engine::GameObject* parent) {
  using namespace WindowParts;
  Engine::GameObject* go = Child(parent, "ResultRank");
  auto* rank = go->AddComponent<TotalWarResultUIRank>();
  rank->rankText = AddText(go, "RankText");
  rank->rankDiffRoot = Child(go, "RankDiff");
  rank->rankDiffText = AddText(rank->rankDiffRoot.Get(), "RankDiffText");
  rank->rankAccumPointText = AddText(go, "RankAccumPointText");
  rank->rankDiffRoot->SetActive(false);
  return rank;
}

// Each reference field of the class has its line here; a new one needs its own.
void TotalWarResultUIRank::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(rankText);
  map.Remap(rankDiffText);
  map.Remap(rankAccumPointText);
  map.Remap(rankDiffRoot);
}

}  // namespace VantrelPuzzle::InGameUI
