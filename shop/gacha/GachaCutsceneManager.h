#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"

namespace Engine {
class Animator;
class GameObject;
class Image;
class PlayableDirector;
class Text;
class Transform;
}  // namespace Engine

namespace VantrelPuzzle::Data {
class EquipmentTableData;
}

namespace VantrelPuzzle::Shop {

class GachaCutsceneManager;

// The objects a card shows for one rarity.
struct GradeObjects {
  std::vector<Engine::Ref<Engine::GameObject>> objects;
};

// One drawn card: its equipment's views, and the trigger its animator opens with.
class GachaCard : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, GachaCard)
  ENGINE_COMPONENT(GachaCard)
  enum class GachaCardState : int { READY = 0, OPENED = 1 };
  using Rarity = PellowBase::EquipmentRarityType;

  Engine::Ref<Engine::Image> itemBG;
  Engine::Ref<Engine::Image> itemIcon;
  Engine::Ref<Engine::Image> heroSymbolIcon;
  Engine::Ref<Engine::Text> itemName;
  std::map<Rarity, GradeObjects> birthGradeObjects;
  std::map<Rarity, std::string> animations;
  bool cardAnimation = false;
  // The card's own object's, taken when the card is made.
  Engine::Ref<Engine::Animator> _animator;

  const Data::EquipmentTableData* equipData() const { return _equipData; }
  GachaCardState cardState() const { return _cardState; }
  bool opened() const { return _cardState == GachaCardState::OPENED; }
  // The trigger the last open set ("" when the card has no such entry).
  const std::string& lastTrigger() const { return _lastTrigger; }
  Rarity rarity() const;

  void SetCardData(bool isNew, int32_t equipmentTableId);
#ifdef VANTREL_DEV_TOOLS
  void TEST_SetData(int32_t tableId) { SetCardData(false, tableId); }
  // One of the equipment ids 1 to 6.
  void TEST_SetRandomData();
#endif
  void OpenCard();
  void OnClickCard();
  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _SetGradeObjects();
  const Data::EquipmentTableData* _equipData = nullptr;
  GachaCardState _cardState = GachaCardState::READY;
  std::string _lastTrigger;
  uint64_t _iconGeneration = 0;
};

// The deck decoration: the unique deck when an Epic or better card is dealt.
class GachaDecoDeck : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, GachaDecoDeck)
  ENGINE_COMPONENT(GachaDecoDeck)
  Engine::Ref<Engine::GameObject> uniqueDeck;
  Engine::Ref<Engine::GameObject> nomalDeck;
  void HideAll();
  void SetUnique(bool unique);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// The draw's presentation in the gacha scene: a shuffle, a spread of one or
// ten cards, opening them (a tap, open-all, automatically, or a skip), the
// card cutscene of Epic and better cards, then the reward window; the end
// callback runs once that window closes. Four timelines drive it; their
// signals call back in.
class GachaCutsceneManager : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, GachaCutsceneManager)
  ENGINE_COMPONENT(GachaCutsceneManager)
  enum class CutsceneType : int { NONE = 0, CARD1 = 1, CARD10 = 2 };
  enum class GachaState : int { None = 0, ReadyStart, Shuffle, Spread, Open, OpenAll, Skip, Complete };
  static constexpr float kSkipSpeed = 999.0f;

  struct CardData {
    int32_t equipTableId = 0;
    bool isNew = false;
    const Data::EquipmentTableData* eqiupData = nullptr;
  };
  struct GachaData {
    CutsceneType type = CutsceneType::NONE;
    std::vector<CardData> cardData;
  };

  static Engine::Ref<GachaCutsceneManager> Instance;
  // Where the show's steps are printed ("10 cards spread, unique deck", ...).
  static std::function<void(const std::string&)>& OnPresent();
  // The scene's manager, built with its cards, decks, buttons and timelines
  // when the scene has none yet.
  static GachaCutsceneManager* GetOrBuild();
  static GachaCutsceneManager* Build(Engine::Transform* parent);

  // The cards: one per unit of each reward with an equipment row (ids
  // 1,000,000-1,999,999), in the answer's order; other rewards show only in
  // the reward window, since a card without an equipment row has nothing to show.
  static std::vector<int32_t> Cards(const std::vector<PellowBase::SimpleRewardItem>& rewards);

  float chainTime = 0.5f;
  Engine::Ref<Engine::PlayableDirector> cardShuffleTimeline;
  Engine::Ref<Engine::PlayableDirector> cardSpreadTimeline;
  Engine::Ref<Engine::PlayableDirector> cardCutSceneTimeline;
  Engine::Ref<Engine::PlayableDirector> skipTimeline;
  Engine::Ref<GachaDecoDeck> decoDeck;
  Engine::Ref<Engine::GameObject> openAllBtn;
  Engine::Ref<Engine::Text> openAllText;
  Engine::Ref<Engine::GameObject> skipBtn;
  std::vector<Engine::Ref<GachaCard>> _card1;
  std::vector<Engine::Ref<GachaCard>> _card10;
  Engine::Ref<Engine::GameObject> _riderActor;

  void SetGachaData(const std::vector<PellowBase::SimpleRewardItem>& rewardItems, CutsceneType type,
                    std::function<void()> endCallback);
#ifdef VANTREL_DEV_TOOLS
  // Developer hooks: the show on one or ten cards drawn at random from the
  // whole equipment table, without a server; its end shows the gacha page again.
  void Gacha1();
  void Gacha10();
  void TEST_EndClose();
  GachaCard* _GetCard(CutsceneType type, size_t index) const;
#endif

  // Timeline signals.
  void OnCompleteShuffleCutScene();
  void OnCompleteSpreadCutSceneCard();
  void OnCompleteCardCutScene();
  void OnEndSkipTimeline();
  void OnCompleteGachaCutScene();
  void OnStartRandomAnimation() {}

  void OnClickOpenAll() { SetOpenAll(true); }
  void OnSkipAnimation();
  void OnClickCard(GachaCard* card);
  void SetOpenAll(bool openAll) { _reserveOpenAll = openAll; }
  // Every dealt card is opened (true with none dealt).
  bool IsEndCutscene() const;

  GachaState state() const { return _state; }
  const GachaData& gachaData() const { return _gachaData; }
  const std::vector<Engine::Ref<GachaCard>>& nowCards() const { return _nowCard; }
  bool busy() const { return _busy; }
  bool openAllReserved() const { return _reserveOpenAll; }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _ResetValues();
  void SetState(GachaState state);
  void _Init();
  void _PrepareUnique(bool unique);
  bool _IsInUniqueInDeck() const;
  void _SetCutData();
  void _ActivateOpenAllBtn(bool value);
  void _OpenCard(GachaCard* card);
  void _OpenAll();
  void _StartCardRoutine(Engine::Routine routine);
  Engine::Routine _OpenCardCorutine(Engine::Ref<GachaCard> card);
  Engine::Routine _OpenOneThenCheck(Engine::Ref<GachaCard> card);
  Engine::Routine _OpenAllRoutine();
  Engine::Routine _SkipOpenRoutine();
  Engine::Routine _ShowRewardLater();
  // Plays a timeline from its start; one that could not be loaded answers its
  // end signal at once, so the show never stalls on missing data.
  void _Play(const Engine::Ref<Engine::PlayableDirector>& director, void (GachaCutsceneManager::*endSignal)());
  void _SetTimelineShown(const Engine::Ref<Engine::PlayableDirector>& director, bool shown);

  CutsceneType _cutsceneType = CutsceneType::NONE;
  std::vector<Engine::Ref<GachaCard>> _nowCard;
  GachaData _gachaData;
  std::vector<PellowBase::SimpleRewardItem> _rewardItems;
  bool _busy = false;  // a card is opening, or a card cutscene or the skip runs
  bool _reserveOpenAll = false;
  float _animationChainTime = 0.5f;
  bool _soundOff = false;
  std::function<void()> _OnEndPlay;
  GachaState _state = GachaState::None;
  Engine::Coroutine _cardRoutine;
  size_t _dealt = 0;
};

}  // namespace VantrelPuzzle::Shop
