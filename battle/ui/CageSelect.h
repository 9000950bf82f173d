#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "battle/staging/MountCaptureCage.h"
#include "data/TableEnums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle::Data {
class ItemTableData;
class MonsterData;
}  // namespace VantrelPuzzle::Data

namespace VantrelPuzzle::InGameUI {

// One choice of the cage screen: a cage of a grade, or the release.
struct CageInfo {
  Engine::SpritePtr sprite;
  std::string localKey;
  bool isRelease = false;
  Data::ItemGrade cageGrade = Data::ItemGrade::Common;
  // The first cage row of the grade; none for the release or a grade without a row.
  const Data::ItemTableData* ItemData = nullptr;
  // The cage model shown for it (none for the release or without a template).
  Engine::Ref<Battle::MountCaptureCage> CageModel;
  // How many the player holds; 0 without a row or a mirror.
  int64_t Count() const;
};

// Browses the cages, shows how many are held and the capture chance, and hands
// the pick to the capture mode once per start.
class CageSelect : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, CageSelect)
  ENGINE_COMPONENT(CageSelect)

  static constexpr PellowBase::ItemType _CageItemType = PellowBase::ItemType::Cage;

  Engine::Ref<Engine::Image> cageImage;
  Engine::Ref<Engine::Text> cageName;
  Engine::Ref<Engine::Text> cageCount;
  Engine::Ref<Engine::Text> captureRemainCount;
  Engine::Ref<Engine::Text> captureRateTxt;
  std::vector<CageInfo> cageInfos;
  // The cage model template's address; empty: no models.
  std::string cageModelPrefab;
  // Hidden in the prologue battle, shown in every other.
  std::vector<Engine::Ref<Engine::GameObject>> hideInPrologue;

  void Load();
  void StartCageSelect(std::function<void(const CageInfo&)> onCageSelect);
  void ClickPrev();
  void ClickNext();
  // The select button; with its disabled look it shows the toast instead.
  void ClickSelect();
  void ClickSelectDisabled();
  void OnAnimationEventTimeOut();

  int CageIndex() const { return _cageIndex; }
  int PrevIndex() const { return _prevIndex; }
  const CageInfo* CurrentCage() const;
  bool SelectEnabled() const { return _selectEnabled; }
  bool Waiting() const { return static_cast<bool>(_onCageSelect); }
  const std::vector<std::string>& Triggers() const { return _triggers; }
  // min(1, CapturePoint / 10000 × Value / 10000); 0 without a row.
  static float CaptureRate(const Data::MonsterData* monster, const Data::ItemTableData* cage);
  static std::string FormatRate(float rate);
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _Refresh();
  void _BuildCageModels();
  void _ShowCageModels();
  static void _PlayIn(const CageInfo* cage, bool fromRight);
  static void _PlayOut(const CageInfo* cage, bool toRight);
  void _Select(const CageInfo& cage);
  // Sets the trigger on the screen's animator and keeps its name for tests.
  void _SetTrigger(int hash, const char* name);

  static constexpr double _FirstShowDelay = 2.8;
  static inline const int _triggerSelect = Engine::Animator::StringToHash("Select");
  static inline const int _triggerSelectStart = Engine::Animator::StringToHash("SelectStart");

  int _prevIndex = 0;
  int _cageIndex = 0;
  Engine::Ref<Engine::Animator> _animator;
  bool _selectEnabled = false;
  const Data::MonsterData* _currentMonsterData = nullptr;
  std::function<void(const CageInfo&)> _onCageSelect;
  std::vector<std::string> _triggers;
};

}  // namespace VantrelPuzzle::InGameUI
