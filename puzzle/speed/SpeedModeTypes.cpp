#include "puzzle/speed/SpeedModeTypes.h"

#include "puzzle/PuzzleServices.h"
#include "puzzle/speed/SpeedModePuzzleBlockChain.h"

namespace VantrelPuzzle::Puzzle {

void SpeedModeAudioClips::PlaySfx(IPuzzleSound& sound, const std::string& clip, float volumeScale) {
  if (!clip.empty()) sound.PlaySfxOneShot(clip, volumeScale, 1.0f);
}

void SpeedModeAudioClips::RisingComboIndexReset() {
  RisingComboIndex = 0;
  pitch = 1.0f;
}

void SpeedModeAudioClips::PlayRisingCombo(IPuzzleSound& sound) {
  if (RisingCombo.empty()) return;
  if (RisingComboIndex < 0 || RisingComboIndex >= static_cast<int>(RisingCombo.size())) RisingComboIndex = 0;
  sound.PlaySfxOneShot(RisingCombo[static_cast<size_t>(RisingComboIndex)], 5.0f, pitch);
  if (++RisingComboIndex >= static_cast<int>(RisingCombo.size())) RisingComboIndex = 0;
}

// ---- chain drawer ----

void SpeedModePuzzleBlockChain::SetSprite(const Engine::SpritePtr& h, const Engine::SpritePtr& v) {
  for (size_t i = 0; i < 4; ++i)
    if (PuzzleSpriteRenderer* r = LinkSpriteRLUD[i].Get()) r->sprite = i < 2 ? h : v;
}

void SpeedModePuzzleBlockChain::Refresh() {
  auto show = [&](size_t i, bool on) {
    if (PuzzleSpriteRenderer* r = LinkSpriteRLUD[i].Get()) r->SetEnabled(on);
  };
  show(0, HasChain(_direction, BlockChainDirection::Right));
  show(1, false);
  show(2, HasChain(_direction, BlockChainDirection::Up));
  show(3, false);
}

void SpeedModePuzzleBlockChain::Deactive() {
  _direction = BlockChainDirection::None;
  for (auto& ref : LinkSpriteRLUD) {
    if (PuzzleSpriteRenderer* r = ref.Get()) {
      r->SetEnabled(false);
      r->sprite = nullptr;
    }
  }
}

}  // namespace VantrelPuzzle::Puzzle
