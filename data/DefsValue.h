/*
 * Gathers the literals that several screens have to agree on, so that code sharing a stored
 * setting, a lock or a pool refers to one constant instead of repeating its text. The strings and
 * limits are compile-time constants, and the animation ids are computed once from state names. The
 * exception is a pair of writable statics, process-wide values that one screen can set and another
 * can read later.
 */
#pragma once
#include <cstdint>

#include "engine/anim/Animator.h"

namespace VantrelPuzzle::Lobby {

// The numbers are written out, so inserting a route does not renumber the others.
enum class HeroUIRoute : int { FromLobby = 0, FromStage = 1, FromCapture = 2, FromRanking = 3, FromTotalWar = 4 };

// The shared stored-setting keys, input-lock ids, pool tags, limits and
// animation-state ids that screens of several subsystems use.
class DefsValue {
 public:
  // For stored settings the text is the identity, not the constant's name: changing the text
  // leaves values saved under the old key unread.
  static constexpr const char* LastLoginInfoSaveKey = "LastLoginInfo";
  static constexpr const char* BattlePoolTag = "BattlePool";
  static constexpr const char* PlayPrologueBattle = "PlayPrologueBattle";
  static constexpr const char* LastStagePlayDeckSaveKey = "LastStagePlayDeck";
  static constexpr const char* LastSearchPointPlayDeckSaveKey = "LastSearchPointPlayDeck";
  // A key pattern: the caller fills the placeholder.
  static constexpr const char* StageMapOpenInfoSaveKey = "StageMapOpenSaved_{0}";
  // The stored key differs from the constant's name, so search saved data for the text.
  static constexpr const char* AutoCollectSaveKey = "SearchAutoCollect";
  static constexpr const char* LastSelectHeroId = "LastSelectHeroId";
  // The lock ids down to UIWorldMapInputLockKey are all different texts, so no two of these
  // screens share a lock by accident.
  static constexpr const char* HeroUILockId = "HeroUILockId";
  static constexpr const char* SeasonPassQuestLockId = "SeasonPassQuestLockId";
  static constexpr const char* SearchAreaUILockId = "SearchAreaUILockId";
  static constexpr const char* RankingUILockId = "RankingUILockId";
  static constexpr const char* TotalWarUILockId = "TotalWarUILockId";
  static constexpr const char* MailUILockId = "MailUILockId";
  static constexpr const char* UIWorldMapInputLockKey = "UIWorldMapInputLockKey";
  static constexpr const char* CharacterUILevelUpPoolTag = "CharacterUILevelUpPool";
  // The tag's text lacks the word Upgrade; it still differs from the level-up tag above, which
  // keeps the two pools apart.
  static constexpr const char* CharacterUIUpgradePoolTag = "CharacterUIPoolTag";
  // Ends with a slash, so a file name can be appended directly.
  static constexpr const char* StageMapBgPath = "Assets/Project/BundleResources/ArtResources/Stages/StoryStageMapBg/";
  static constexpr int32_t DeckSlotMaxCount = 5;
  static constexpr int32_t StartSelectHeroId = 2;
  // One day in seconds: 24 * 60 * 60 = 86400.
  static constexpr int32_t SeasonPassShopAdjTimeSec = 86400;

  // One object shared by every file that includes this header. Nothing here resets it, so a reader
  // sees the route written last, or FromLobby if none was.
  static inline HeroUIRoute heroUIEnterRoute = HeroUIRoute::FromLobby;
  // Starts false and keeps its last written value across screens; whoever sets it must also decide
  // when to clear it.
  static inline bool battleStarted = false;

  // Animation-state ids: the engine's hash of each name.
  static inline const int trigger_Unlock = Engine::Animator::StringToHash("trigger_unlock");
  static inline const int trigger_StageUnlock = Engine::Animator::StringToHash("trigger_StageUnlock");
  // The three star ids hash longer names than the constants suggest, so renaming the animator
  // state means editing the string, not the constant.
  static inline const int trigger_Star1 = Engine::Animator::StringToHash("trigger_StageUnlockStar1");
  static inline const int trigger_Star2 = Engine::Animator::StringToHash("trigger_StageUnlockStar2");
  static inline const int trigger_Star3 = Engine::Animator::StringToHash("trigger_StageUnlockStar3");
  static inline const int trigger_Btn_Appear = Engine::Animator::StringToHash("trigger_Btn_Appear");
  static inline const int trigger_Btn_Disappear = Engine::Animator::StringToHash("trigger_Btn_Disappear");
  // The Mount and Item families below run in parallel, state for state; a state added to one
  // usually needs its twin in the other.
  static inline const int StageSearch_MountStartState = Engine::Animator::StringToHash("Stage_Search_Mount_Start");
  static inline const int StageSearch_MountRestartState = Engine::Animator::StringToHash("Stage_Search_Mount_Restart");
  static inline const int StageSearch_MountIdleState = Engine::Animator::StringToHash("Stage_Search_Mount_Idle");
  static inline const int StageSearch_MountEndState = Engine::Animator::StringToHash("Stage_Search_Mount_End");
  static inline const int StageSearch_MountSelectState = Engine::Animator::StringToHash("Stage_Search_Mount_Select");
  static inline const int StageSearch_MountSelectIdleState =
      Engine::Animator::StringToHash("Stage_Search_Mount_Select_Idle");
  // SelectIdle and SelectedIdle are separate states whose names differ by two letters, so take
  // care which one is played.
  static inline const int StageSearch_MountSelectedIdleState =
      Engine::Animator::StringToHash("Stage_Search_Mount_Selected_Idle");
  static inline const int StageSearch_MountReceiveState = Engine::Animator::StringToHash("Stage_Search_Mount_Receive");
  static inline const int StageSearch_MountReceiveTouchState =
      Engine::Animator::StringToHash("Stage_Search_Mount_Receive_Touch");
  static inline const int StageSearch_ItemStartState = Engine::Animator::StringToHash("Stage_Search_Item_Start");
  static inline const int StageSearch_ItemRestartState = Engine::Animator::StringToHash("Stage_Search_Item_Restart");
  static inline const int StageSearch_ItemIdleState = Engine::Animator::StringToHash("Stage_Search_Item_Idle");
  static inline const int StageSearch_ItemEndState = Engine::Animator::StringToHash("Stage_Search_Item_End");
  static inline const int StageSearch_ItemSelectState = Engine::Animator::StringToHash("Stage_Search_Item_Select");
  static inline const int StageSearch_ItemSelectIdleState =
      Engine::Animator::StringToHash("Stage_Search_Item_Select_Idle");
  static inline const int StageSearch_ItemSelectedIdleState =
      Engine::Animator::StringToHash("Stage_Search_Item_Selected_Idle");
  static inline const int StageSearch_ItemReceiveState = Engine::Animator::StringToHash("Stage_Search_Item_Receive");
  static inline const int StageSearch_ItemReceiveTouchState =
      Engine::Animator::StringToHash("Stage_Search_Item_Receive_Touch");
};

}  // namespace VantrelPuzzle::Lobby
