// The hero screens' detail widgets and pop-ups over small tables and a
// hand-filled mirror: grade marks, set captions, the equipment and mount
// blocks, the mount pop-up's active skill, the equipment pop-up's worn set
// count and growth dot, and the costume pop-up's one button.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "data/DataFixture.h"
#include "data/DataTable.h"
#include "data/DefsValue.h"
#include "engine/GameObject.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/GrayOutEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/core/Utils.h"
#include "framework/ui/ButtonEx.h"
#include "gameui/common/CommonToggleButton.h"
#include "gameui/common/HeroBattleInfo.h"
#include "gameui/common/VantrelUtils.h"
#include "hero/ChangeEquipItemPop.h"
#include "hero/CharacterSetInfo.h"
#include "hero/CostumeItemComponent.h"
#include "hero/CostumeListSlot.h"
#include "hero/EquipmentDetailInfo.h"
#include "hero/FilterGroupItem.h"
#include "hero/HeroItemPops.h"
#include "hero/ImageTextureResizer.h"
#include "hero/MountDetailInfo.h"
#include "hero/UI_SkillSlot.h"
#include "hero/UI_StatInfoBox.h"
#include "network/state/DotAlarmController.h"
#include "network/state/ServerDataContainer.h"

namespace {

using nlohmann::json;
using PellowBase::EquipmentSlotType;
using PellowBase::MountSlotType;
using VantrelPuzzle::Hero::ChangeEquipItemPop;
using VantrelPuzzle::Hero::CostumeInfoPop;
using VantrelPuzzle::Hero::CostumeListSlot;
using VantrelPuzzle::Hero::EquipItemInfoPop;
using VantrelPuzzle::Hero::EquipItemSlot;
using VantrelPuzzle::Hero::EquipmentDetailInfo;
using VantrelPuzzle::Hero::MountDetailInfo;
using VantrelPuzzle::Hero::MountInfoPop;
using VantrelPuzzle::Hero::UI_SkillSlot;
using Mirror = VantrelPuzzle::Network::ServerDataContainer;
using Alarm = VantrelPuzzle::Lobby::DotALARM_TYPE;

class HeroPopsTest : public DataTest {
 protected:
  // The tables come first, then the alarm controller, then the mirror with empty equipment and
  // mount dictionaries. The tests add only what the player owns, and widgets find both sides
  // through their Instance calls.
  void SetUp() override {
    DataTest::SetUp();
    auto skills = json::array();
    // Ids from 501 to 503 serve as the skills of set 7 and those from 601 to 603 as mount skills,
    // so a skill that turns up in the wrong widget can be recognised by its number.
    for (int id : {501, 502, 503, 601, 602, 603})
      skills.push_back({{"Id", id}, {"Name", "skill" + std::to_string(id)}});
    // The rows are chosen for their edges. Piece 10 has grade lines that unlock at 1, 0 and 4, and
    // shares set 7 with piece 11, while piece 12 has no set. Mount 20 is complete with unlocks at
    // 2 and 4, mount 21 has an unlock of 0, and mount 23 has a third unlock without a skill. A
    // changed number here shifts expectations in several tests.
    MakeRoot(
        {{"SkillTable", Rows("datas", skills)},
         {"HeroTable", Rows("datas", json::array({{{"Id", 2}, {"StatGroupId", 1}}}))},
         {"HeroStatTable", Rows("datas", json::array({{{"Id", 1}, {"StatGroupId", 1}, {"Level", 1}}}))},
         {"MonsterTable", Rows("datas", json::array({{{"Id", 1}, {"ElementType", 1}, {"FireAttack", 25000}},
                                                     {{"Id", 2}, {"ElementType", 1}, {"FireAttack", 24999}},
                                                     {{"Id", 3}, {"ElementType", 31}, {"FireAttack", 90000}}}))},
         {"EquipmentSetTable", Rows("datas", json::array({{{"Id", 1},
                                                           {"HeroId", 2},
                                                           {"EquipmentSetGroupId", 7},
                                                           {"Name", "set7"},
                                                           {"SetSkillUnlockCondition1", 2},
                                                           {"SetSkillId1", 501},
                                                           {"SetSkillUnlockCondition2", 4},
                                                           {"SetSkillId2", 502},
                                                           {"SetSkillUnlockCondition3", 6},
                                                           {"SetSkillId3", 503}}}))},
         {"EquipmentTable",
          Rows("datas", json::array({{{"Id", 10},
                                      {"HeroId", 2},
                                      {"SlotType", 5},
                                      {"Rarity", 2},
                                      {"MainStatType", 1},
                                      {"MainStatValue", 40},
                                      {"GradeStatUnlock1", 1},
                                      {"GradeStatType1", 7},
                                      {"GradeStatValue1", 1250},
                                      {"GradeStatUnlock2", 0},
                                      {"GradeStatUnlock3", 4},
                                      {"GradeStatType3", 1},
                                      {"GradeStatValue3", 300},
                                      {"EquipmentSetGroupId", 7}},
                                     {{"Id", 11}, {"HeroId", 2}, {"SlotType", 6}, {"EquipmentSetGroupId", 7}},
                                     {{"Id", 12}, {"HeroId", 2}, {"SlotType", 1}, {"EquipmentSetGroupId", 0}}}))},
         {"MountTable",
          Rows("datas", json::array({{{"Id", 20},
                                      {"Rarity", 3},
                                      {"ElementType", 1},
                                      {"MainStatType", 0},
                                      {"MainStatValue", 1500},
                                      {"SubStatType", 6},
                                      {"SubStatValue", 300},
                                      {"MainSkillId", 601},
                                      {"GradeUnlock1", 2},
                                      {"GradeSkillId1", 602},
                                      {"GradeUnlock2", 4},
                                      {"GradeSkillId2", 603}},
                                     {{"Id", 22}, {"ElementType", 1}, {"SubStatType", 5}, {"SubStatValue", 15000}},
                                     // Grade skill 2 with unlock grade 0: reached at any grade.
                                     {{"Id", 21}, {"MainSkillId", 601}, {"GradeUnlock2", 0}, {"GradeSkillId2", 603}},
                                     // A third place with an unlock grade but no skill.
                                     {{"Id", 23},
                                      {"MainSkillId", 601},
                                      {"GradeUnlock1", 2},
                                      {"GradeSkillId1", 602},
                                      {"GradeUnlock2", 4},
                                      {"GradeSkillId2", 0}}}))},
         {"EquipCostumeTable", Rows("datas", json::array({{{"Id", 40},
                                                           {"HeroId", 2},
                                                           {"BonusAtk", 250},
                                                           {"BonusDef", 10000},
                                                           {"BonusHp", 0},
                                                           {"BuyCatergory", 1}},
                                                          {{"Id", 41}, {"HeroId", 2}, {"BuyCatergory", 0}},
                                                          {{"Id", 42}, {"HeroId", 2}, {"BuyCatergory", 2}}}))}});
    dots = Engine::GameObject::Create("DotAlarmController")->AddComponent<VantrelPuzzle::Lobby::DotAlarmController>();
    mirror = Mirror::Instance();
    // Both dictionaries must be created, even if empty, before Own and OwnMount dereference them.
    // MountSlotDictionary is not created here, so a test that needs it does that itself.
    mirror->EquipmentDictionary.emplace();
    mirror->MountDataDictionary.emplace();
  }
  // Entries are keyed by table id, so owning the same piece again replaces its grade. OwnMount
  // works the same way, and the mount pop-up test uses this to step one mount through several
  // grades.
  void Own(int32_t equipId, int32_t grade) {
    VantrelPuzzle::Network::ClientEquipData e;
    e.TableId = equipId;
    e.Grade = grade;
    (*mirror->EquipmentDictionary)[equipId] = e;
  }
  void OwnMount(int32_t mountId, int32_t grade) {
    VantrelPuzzle::Network::ClientMountData m;
    m.TableId = mountId;
    m.Grade = grade;
    (*mirror->MountDataDictionary)[mountId] = m;
  }
  static const VantrelPuzzle::Data::DataTable* T() { return VantrelPuzzle::Data::DataTable::Instance(); }
  static bool Shown(const Engine::GameObject* go) { return go && go->activeSelf(); }
  static bool Gray(const UI_SkillSlot* slot) { return slot->Gray(); }
  static bool Lock(const UI_SkillSlot* slot) { return Shown(slot->mountSkillUnlockRoot.Get()); }
  static bool Fx(const UI_SkillSlot* slot) { return Shown(slot->activatedMountSkillFxObj.Get()); }
  // Only the first effect is read and stands for the whole list. An empty list counts as not grey.
  static bool On(const std::vector<Engine::Ref<Engine::GrayOutEffect>>& effects) {
    return !effects.empty() && effects[0]->enabled();
  }
  ChangeEquipItemPop* ChangePop() {
    return static_cast<ChangeEquipItemPop*>(
        ChangeEquipItemPop::Make(Engine::GameObject::CreateUI("ChangeEquipItemPop"), {}));
  }
  // The shown entries in index order, with the table id each shows.
  static std::vector<EquipItemSlot*> Entries(ChangeEquipItemPop* pop) {
    // ShownItems holds what the grid shows at this moment, so callers run frames after an init or
    // a filter change and then fetch the entries anew instead of keeping old pointers.
    std::vector<EquipItemSlot*> out;
    for (Engine::LoopGridViewItem* item : pop->equipSlotListScroll->ShownItems())
      out.push_back(item->gameObject()->GetComponent<EquipItemSlot>());
    return out;
  }
  // The choice goes through the tab's own click, so the path from the filter bar to the pop-up's
  // list is tested along with it. If no tab has this rarity, nothing is pressed.
  static void PickRarity(ChangeEquipItemPop* pop, PellowBase::EquipmentRarityType rarity) {
    for (auto& tab : pop->filterGroupItem->rarityTypeTab)
      if (tab->rarityType == rarity) tab->OnTabClick();
  }

  Mirror* mirror = nullptr;
  VantrelPuzzle::Lobby::DotAlarmController* dots = nullptr;
};

TEST_F(HeroPopsTest, GradeMarksSpreadAroundTheArcCentreAndStopAtTheMarksThereAre) {
  auto* root = Engine::GameObject::CreateUI("Root");
  UI_SkillSlot* slot = UI_SkillSlot::Create(root, "Slot", 5);
  struct Case {
    int grade;
    std::vector<float> angles;
  };
  // Marks stand 30 degrees apart around 90, so the first one is at 90 - 15 * (n - 1): 60 for three
  // marks and 30 for five. Grade 7 is cut to the five marks that exist and gives the same angles
  // as grade 5 would.
  const Case cases[] = {{3, {60, 90, 120}}, {1, {90}}, {0, {}}, {7, {30, 60, 90, 120, 150}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grade);
    slot->DisplayMarks(c.grade);
    // The loop runs over all five marks and not just the expected ones, so marks left lit by a
    // higher grade before are caught as well.
    for (size_t i = 0; i < slot->gradeMarks.size(); ++i) {
      Engine::RectTransform* mark = slot->gradeMarks[i].Get();
      ASSERT_EQ(mark->gameObject()->activeSelf(), i < c.angles.size()) << i;
      if (i >= c.angles.size()) continue;
      const auto want = Drovane::Utils::GetCirclePos(10.0f, c.angles[i]);
      EXPECT_NEAR(mark->anchoredPosition().x, want.x, 1e-4) << i;
      EXPECT_NEAR(mark->anchoredPosition().y, want.y, 1e-4) << i;
    }
  }
}

TEST_F(HeroPopsTest, ASetSkillSlotCaptionsTheSetSizeOfItsOwnPlace) {
  auto* root = Engine::GameObject::CreateUI("Root");
  UI_SkillSlot* slot = UI_SkillSlot::Create(root, "Slot");
  // The caption is the unlock condition that stands beside the skill in set 7: 501 is SetSkillId1
  // with condition 2, hence "2Set". Skill 601 is in none of the three places and gives "0Set".
  const std::pair<int, std::string> cases[] = {{501, "2Set"}, {502, "4Set"}, {503, "6Set"}, {601, "0Set"}};
  for (const auto& [skill, caption] : cases) {
    slot->InitEquipItemSkill(skill, 7, true);
    EXPECT_EQ(slot->skillSetText->text(), caption) << skill;
    EXPECT_TRUE(Shown(slot->skillSetObj.Get()));
    EXPECT_FALSE(Shown(slot->leaderMarkObj.Get()));
    EXPECT_EQ(slot->Owner(), UI_SkillSlot::SkillOwner::EquipSet);
  }
  // Skill id 0 means no skill. The same slot has just shown a real one, so it must switch back to
  // its empty state, which is object 0 of skillState.
  slot->InitEquipItemSkill(0, 7, true);
  EXPECT_TRUE(slot->Empty());
  EXPECT_TRUE(Shown(slot->skillState->selectObjects[0].Get()));
  EXPECT_FALSE(Shown(slot->skillState->selectObjects[1].Get()));
}

TEST_F(HeroPopsTest, EquipmentBlockHidesUnsetGradeLinesLocksHigherOnesAndBrowsesSetLevelsInACircle) {
  auto* root = Engine::GameObject::CreateUI("Root");
  EquipmentDetailInfo* info = EquipmentDetailInfo::Create(root, "Detail");
  const auto& piece = T()->equipmentTable->GetEquipmentData(10);
  info->SetEquipment(piece, 2, 1);
  EXPECT_EQ(info->mainStatValue->text(), "40");
  EXPECT_TRUE(Shown(info->unlockStats[0]->gameObject()));
  EXPECT_FALSE(Shown(info->unlockStats[1]->gameObject())) << "unlock grade 0 hides only its line";
  EXPECT_TRUE(Shown(info->unlockStats[2]->gameObject()));
  EXPECT_FALSE(Shown(info->unlockStats[0]->lockObject.Get()));
  EXPECT_TRUE(Shown(info->unlockStats[2]->lockObject.Get())) << "grade 2 is below the unlock at 4";
  EXPECT_EQ(info->unlockStats[0]->unlockStatValue->text(), "12.50%");

  auto* skills = info->skillInfo.Get();
  for (auto& s : skills->setSkills) EXPECT_TRUE(s->Shown());
  // The level runs in a ring from 1 to 5, so one step back from 1 and one step forward from 5
  // cover both ends.
  skills->ClickPrevLevel();
  EXPECT_EQ(skills->SkillLevel(), 5) << "previous from 1 is 5";
  // The lit marks follow the browsed level, not the piece's grade: five are lit although the piece
  // was set with grade 2.
  int lit = 0;
  for (auto& m : skills->setSkills[0]->gradeMarks) lit += m->gameObject()->activeSelf();
  EXPECT_EQ(lit, 5);
  skills->ClickNextLevel();
  EXPECT_EQ(skills->SkillLevel(), 1) << "next from 5 is 1";

  // A piece without a set hides the skills and the buttons; the next set piece shows them again.
  info->SetEquipment(T()->equipmentTable->GetEquipmentData(12), 1, 1);
  for (auto& s : skills->setSkills) {
    EXPECT_FALSE(s->Shown());
    EXPECT_FALSE(Shown(s->hideRoot.Get()));
    EXPECT_FALSE(s->button->interactable());
  }
  for (auto& b : skills->levelSelectButtons) EXPECT_FALSE(Shown(b.Get()));
  // Pressed while the skills are hidden, so that the level may have left 1. Setting the next piece
  // has to start from 1 regardless.
  skills->ClickNextLevel();
  info->SetEquipment(piece, 1, 1);
  EXPECT_EQ(skills->SkillLevel(), 1) << "a new piece starts at level 1";
  // The block is reused, so everything the piece without a set switched off must be switched on
  // again, the buttons' interactable flag included.
  for (auto& s : skills->setSkills) {
    EXPECT_TRUE(Shown(s->hideRoot.Get()));
    EXPECT_TRUE(s->button->interactable());
  }
}

TEST_F(HeroPopsTest, MountBlockLightsTheHighestUnlockedSkillAndLocksTheRest) {
  auto* root = Engine::GameObject::CreateUI("Root");
  MountDetailInfo* info = MountDetailInfo::Create(root, "Mount");
  const auto& mount = T()->mountTable->GetMountData(20);
  // Not owned: every grade skill locked and grey, none active.
  info->SetMount(mount, 0, 1);
  // The mount block writes 1500 as "+15%", with a sign and without decimals. The equipment lines
  // use another form, such as "12.50%" for 1250.
  EXPECT_EQ(info->mainStat->mountStatValue->text(), "+15%");
  EXPECT_FALSE(Fx(info->mainSkill.Get()));
  for (UI_SkillSlot* s : {info->gradeSkill1.Get(), info->gradeSkill2.Get()}) {
    EXPECT_TRUE(Lock(s));
    EXPECT_TRUE(Gray(s));
    EXPECT_FALSE(Fx(s));
  }
  // The grade is given both to the mirror and to SetMount, and the two are kept equal here. At
  // grade 4 both unlocks are reached and only the higher skill lights up.
  OwnMount(20, 4);
  info->SetMount(mount, 4, 1);
  EXPECT_FALSE(Fx(info->mainSkill.Get()));
  EXPECT_FALSE(Fx(info->gradeSkill1.Get()));
  EXPECT_TRUE(Fx(info->gradeSkill2.Get()));
  EXPECT_FALSE(Gray(info->gradeSkill2.Get()));

  // A grade skill with unlock grade 0 is reached at any grade and takes the active mark from the main skill.
  OwnMount(21, 3);
  info->SetMount(T()->mountTable->GetMountData(21), 3, 1);
  EXPECT_FALSE(Fx(info->mainSkill.Get()));
  // Mount 21 has no first grade skill in its row, so that slot is empty while the second one is
  // active. An empty place in between does not stop the search for the highest skill.
  EXPECT_TRUE(info->gradeSkill1->Empty());
  EXPECT_TRUE(Fx(info->gradeSkill2.Get()));
  EXPECT_FALSE(Lock(info->gradeSkill2.Get()));
  EXPECT_FALSE(Gray(info->gradeSkill2.Get()));
}

TEST_F(HeroPopsTest, MountPopUpShowsTheActiveSkillItsArrowsAndARewardViewWithoutButtons) {
  auto* pop = static_cast<MountInfoPop*>(MountInfoPop::Make(Engine::GameObject::CreateUI("MountInfoPop"), {}));
  const auto& mount = T()->mountTable->GetMountData(20);
  struct Case {
    // active is the place that should light up: 0 for the main skill, 1 from grade 2 and 2 from
    // grade 4. The first arrow is expected only once the third place is active, and the second
    // arrow not at all in this view.
    int grade;
    int active;
    std::vector<bool> arrows;
  };
  const Case cases[] = {{1, 0, {false, false}}, {2, 1, {false, false}}, {4, 2, {true, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grade);
    OwnMount(20, c.grade);
    // Init gets the same arguments in each round and only the owned grade in the mirror changes,
    // so the different results must come from there.
    pop->Init(mount, MountSlotType::Slot1, 1, true);
    EXPECT_TRUE(Shown(pop->buttonParent.Get()));
    for (int t = 0; t < 3; ++t) {
      UI_SkillSlot* s = pop->mountSkillSlot[static_cast<size_t>(t)].Get();
      EXPECT_EQ(Fx(s), t == c.active) << t;
      // Grey means not active, which is not the same as locked: at grade 4 the first two places
      // are open and still grey.
      EXPECT_EQ(Gray(s), t != c.active) << t;
    }
    EXPECT_EQ(Lock(pop->mountSkillSlot[1].Get()), c.grade < 2);
    EXPECT_EQ(Lock(pop->mountSkillSlot[2].Get()), c.grade < 4);
    for (size_t i = 0; i < c.arrows.size(); ++i) EXPECT_EQ(Shown(pop->mountSkillArrowObj[i].Get()), c.arrows[i]) << i;
  }
  EXPECT_EQ(pop->mainStat->mountStatValueTxt->text(), "+15%");

  // The pop-up still holds the grade 4 view here, so the reward view has to clear the grey and
  // show the second arrow, which no grade did.
  pop->InitRewardView(mount);
  EXPECT_FALSE(Shown(pop->buttonParent.Get()));
  EXPECT_EQ(pop->SlotType(), MountSlotType::None);
  for (auto& s : pop->mountSkillSlot) {
    EXPECT_FALSE(Gray(s.Get()));
    EXPECT_FALSE(Lock(s.Get()));
  }
  for (auto& a : pop->mountSkillArrowObj) EXPECT_TRUE(Shown(a.Get()));
  pop->OnClickEquip();  // no slot: nothing opens, nothing closes
  EXPECT_NE(pop->gameObject(), nullptr);
}

TEST_F(HeroPopsTest, MountPopUpTakesTheActivePlaceFromTheGradeAloneEvenWhereNoSkillStands) {
  auto* pop = static_cast<MountInfoPop*>(MountInfoPop::Make(Engine::GameObject::CreateUI("MountInfoPop"), {}));
  // Per place: 'E' empty, 'A' active (lit, not grey), 'G' grey and open, 'L' grey and locked.
  struct Case {
    int mount;
    int grade;
    // Three characters, one per place from the main skill on. "ALE" reads as main skill active,
    // second grey and locked, third without a skill.
    const char* places;
    std::vector<bool> arrows;
  };
  // Mount 23 at grade 3 has passed the unlock at 2 but not the one at 4, so the second place is
  // active. At grade 4 the third place takes over and, being empty, leaves nothing lit. Mount 21
  // gives the same result at grades 3 and 0, because its unlock of 0 is met either way.
  const Case cases[] = {
      {23, 1, "ALE", {false, false}}, {23, 3, "GAE", {false, false}},
      {23, 4, "GGE", {true, false}},  // the third place is active though it holds no skill
      {21, 3, "GEA", {true, false}},  // unlock grades of 0 are reached at any grade
      {21, 0, "GEA", {true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mount) + " at grade " + std::to_string(c.grade));
    OwnMount(c.mount, c.grade);
    // The last argument decides whether the buttons show: false hides buttonParent here, where
    // true showed it in the test above.
    pop->Init(T()->mountTable->GetMountData(c.mount), MountSlotType::Slot2, 1, false);
    EXPECT_FALSE(Shown(pop->buttonParent.Get()));
    for (size_t t = 0; t < 3; ++t) {
      SCOPED_TRACE(t);
      UI_SkillSlot* s = pop->mountSkillSlot[t].Get();
      const char want = c.places[t];
      EXPECT_EQ(s->Empty(), want == 'E');
      // For an empty place only its emptiness is checked. Its light, grey and lock marks are left
      // open.
      if (want == 'E') continue;
      EXPECT_EQ(Fx(s), want == 'A');
      EXPECT_EQ(Gray(s), want != 'A');
      EXPECT_EQ(Lock(s), want == 'L');
    }
    for (size_t i = 0; i < c.arrows.size(); ++i) EXPECT_EQ(Shown(pop->mountSkillArrowObj[i].Get()), c.arrows[i]) << i;
  }
}

TEST_F(HeroPopsTest, EquipmentPopUpLightsSetSkillsByTheWornCountAndDotsTheSlotsGrowth) {
  Own(10, 3);
  Own(11, 1);
  PellowBase::HeroData hero;
  hero.HeroTableId = 2;
  // Pieces 10 and 11 both belong to set 7, which makes a worn count of 2. Hair is listed with id
  // 0, an empty slot that must not add to the count.
  hero.EquipmentMap = {{EquipmentSlotType::Shoes, 10}, {EquipmentSlotType::Gloves, 11}, {EquipmentSlotType::Hair, 0}};
  mirror->SetHeroList({hero});
  // Only the shoes alarm is filled. The gloves piece opened later in the same pop-up must
  // therefore switch the dot off again.
  dots->UpdateAlarm(Alarm::도감_장비_성장_신발, 1);
  auto* pop =
      static_cast<EquipItemInfoPop*>(EquipItemInfoPop::Make(Engine::GameObject::CreateUI("EquipItemInfoPop"), {}));
  pop->Init(T()->equipmentTable->GetEquipmentData(10), nullptr);
  EXPECT_EQ(pop->SlotType(), EquipmentSlotType::Shoes) << "the slot is the row's";
  // This test puts no slot level into the mirror, so there is none to show, and the pop-up leaves
  // the value empty instead of making it 0.
  EXPECT_FALSE(pop->ShownSlotLevel.has_value());
  EXPECT_FALSE(Gray(pop->equipmentSkillSlot[0].Get())) << "two worn pieces unlock the 2-piece skill";
  EXPECT_TRUE(Gray(pop->equipmentSkillSlot[1].Get()));
  EXPECT_TRUE(Gray(pop->equipmentSkillSlot[2].Get()));
  // Adding the flags counts the lit marks. Piece 11 is owned at grade 1, so a count of 3 shows
  // that the grade comes from the piece being viewed.
  int marks = 0;
  for (auto& m : pop->equipmentSkillSlot[0]->gradeMarks) marks += m->gameObject()->activeSelf();
  EXPECT_EQ(marks, 3) << "the owned grade";
  EXPECT_TRUE(Shown(pop->growthRedDot.Get())) << "shoes grow under alarm 1006";

  // Gloves read alarm 1005, which is empty.
  pop->Init(T()->equipmentTable->GetEquipmentData(11), nullptr);
  EXPECT_FALSE(Shown(pop->growthRedDot.Get()));

  pop->InitRewardView(T()->equipmentTable->GetEquipmentData(10));
  EXPECT_EQ(pop->SlotType(), EquipmentSlotType::None);
  for (auto& s : pop->equipmentSkillSlot) EXPECT_FALSE(Gray(s.Get()));
  for (auto& h : pop->hideTargetForRewardView) EXPECT_FALSE(Shown(h.Get()));

  errors.clear();
  // Piece 12 has a table row but is not among the owned pieces. Init logs exactly one error, which
  // names InitRewardView, the call used above to view a piece from its row alone.
  pop->Init(T()->equipmentTable->GetEquipmentData(12), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("InitRewardView"), std::string::npos);
}

TEST_F(HeroPopsTest, CostumePopUpShowsOneButtonByOwnershipWearAndSale) {
  PellowBase::HeroData hero;
  hero.HeroTableId = 2;
  hero.CostumeTableId = 40;
  mirror->SetHeroList({hero});
  mirror->CostumeList = std::vector<int32_t>{40};
  auto* pop = static_cast<CostumeInfoPop*>(CostumeInfoPop::Make(Engine::GameObject::CreateUI("CostumeInfoPop"), {}));
  // The checks run in the order worn, owned, for sale. Costume 40 goes through all three here, as
  // the test takes away first the wearing and then the ownership while the table row stays the
  // same.
  pop->Init(T()->costumeTable->GetCostumeData(40));
  EXPECT_EQ(pop->ShownButton(), 0) << "worn: take off";
  EXPECT_EQ(pop->statTxts[0]->text(), "2.50%");
  EXPECT_EQ(pop->statTxts[1]->text(), "100.00%");
  // GetHeroData gives access to the mirror's own hero, so this takes the costume off in place. It
  // is still in CostumeList and so counts as owned.
  mirror->GetHeroData(2)->CostumeTableId = 0;
  pop->Init(T()->costumeTable->GetCostumeData(40));
  EXPECT_EQ(pop->ShownButton(), 1) << "owned: wear";
  mirror->CostumeList = std::vector<int32_t>{};
  pop->Init(T()->costumeTable->GetCostumeData(40));
  EXPECT_EQ(pop->ShownButton(), 2) << "sold in the shop: buy";
  pop->Init(T()->costumeTable->GetCostumeData(41));
  EXPECT_EQ(pop->ShownButton(), -1) << "not for sale";
  pop->Init(T()->costumeTable->GetCostumeData(42));
  EXPECT_EQ(pop->ShownButton(), -1) << "no season pass running";
}

TEST_F(HeroPopsTest, CostumeListEntryWearsTakesOffOrPreviewsAndShowsNothingInTheRankingView) {
  using Route = VantrelPuzzle::Lobby::HeroUIRoute;
  PellowBase::HeroData hero;
  hero.HeroTableId = 2;
  hero.CostumeTableId = 40;
  mirror->SetHeroList({hero});
  mirror->CostumeList = std::vector<int32_t>{40, 41};
  auto* root = Engine::GameObject::CreateUI("Root");
  CostumeListSlot* entry = CostumeListSlot::Create(root, "Entry");
  auto gray = [entry] { return entry->costumeComponent->grayEffects[0]->enabled(); };
  struct Case {
    int id;
    Route route;
    int button;
    bool gray;
  };
  // Button 0 takes off, 1 wears and 2 previews. Costume 42 is not owned and appears twice: from
  // the lobby it is grey with a preview button, while the ranking route shows neither button nor
  // grey, although the ownership is the same.
  const Case cases[] = {{40, Route::FromLobby, 0, false},
                        {41, Route::FromLobby, 1, false},
                        {42, Route::FromLobby, 2, true},
                        {42, Route::FromRanking, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The route is a static value that outlives the test. It has to be set before Init and is put
    // back to FromLobby after the loop, so that later tests do not inherit the ranking view.
    VantrelPuzzle::Lobby::DefsValue::heroUIEnterRoute = c.route;
    entry->Init(c.id);
    EXPECT_EQ(entry->ShownButton(), c.button);
    EXPECT_EQ(gray(), c.gray);
  }
  VantrelPuzzle::Lobby::DefsValue::heroUIEnterRoute = Route::FromLobby;
}

TEST_F(HeroPopsTest, HeroPanelStoresTheChosenHeroAndListsEachMountsOneActiveSkill) {
  // The stored hero must be in place before Init, which picks the first hero from it. Hero 1 is
  // used so that the later choice of hero 2 makes a visible change to the stored id.
  Engine::PlayerPrefs::SetInt("LastSelectHeroId", 1);
  OwnMount(20, 4);
  OwnMount(21, 3);
  PellowBase::HeroData one;
  one.HeroTableId = 1;
  PellowBase::HeroData two;
  two.HeroTableId = 2;
  two.MountMap = {{MountSlotType::Slot1, 20}, {MountSlotType::Slot2, 0}, {MountSlotType::Slot3, 21}};
  mirror->SetHeroList({one, two});
  VantrelPuzzle::Network::ClientMountSlotData fire;
  fire.SlotType = PellowBase::CharacterElementType::Fire;
  fire.Level = 1;
  mirror->MountSlotDictionary.emplace();
  (*mirror->MountSlotDictionary)[PellowBase::CharacterElementType::Fire] = fire;
  auto* panel = VantrelPuzzle::Hero::CharacterSetInfo::Create(Engine::GameObject::CreateUI("Root"), "Panel");
  panel->Init();
  EXPECT_EQ(panel->HeroId, 1) << "the stored hero 1 is index 0";
  EXPECT_TRUE(panel->elementalAttackInfoBox->gameObject()->activeSelf()) << "attack first";
  EXPECT_FALSE(panel->elementalDefenseInfoBox->gameObject()->activeSelf());
  panel->OnClickArrowBtn();
  EXPECT_TRUE(panel->elementalDefenseInfoBox->gameObject()->activeSelf());

  // The argument is an index into the hero list while the preference stores the hero's id, so
  // index 1 must end up as 2.
  panel->OnClickSelectCharacter(1);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("LastSelectHeroId", 0), 2);
  std::vector<int32_t> skills;
  // Slots without a skill are skipped, since Slot2 holds mount id 0. What remains is one skill per
  // mount, in slot order.
  for (auto& s : panel->mountSkillSlot)
    if (!s->Empty()) skills.push_back(s->SkillId());
  // Mount 21 counts with its main skill 601 here, although the mount pop-up marks its grade skill
  // 603 as active. The two screens treat an unlock grade of 0 differently, so their rules cannot
  // be merged as they stand.
  EXPECT_EQ(skills, (std::vector<int32_t>{603, 601})) << "grade 4 gives only grade skill 2; the other its main skill";
  // These are mount 20's two stats: 1500 in the attack box as 15% and 300 in the defense box as
  // 3%. Mount 21 has no stat values in its row and adds nothing.
  EXPECT_EQ(panel->elementalAttackInfoBox->statTxts[0]->text(), "15%");
  EXPECT_EQ(panel->elementalDefenseInfoBox->statTxts[1]->text(), "3%");
  panel->OnClickSelectCategory(1);
  EXPECT_TRUE(panel->skillBoxObj->activeSelf());
  EXPECT_TRUE(panel->equipSkillObj->activeSelf()) << "set skills first";
  EXPECT_FALSE(panel->mountSkillObj->activeSelf());

  panel->SelectManCharacterOnly();
  EXPECT_EQ(panel->HeroId, 2);
  // With the choice limited this way, the first hero's button no longer reacts and hero 2 stays
  // selected.
  EXPECT_FALSE(panel->selectCharacterBtns[0]->Button()->interactable());
}

TEST_F(HeroPopsTest, CounterMarkShowsWhenTheEnemysAttackBeatsTheResistanceBy10000) {
  OwnMount(22, 1);
  // HeroStatTable has a row for level 1 only, so the hero's level has to match it.
  mirror->HeroLevel = 1;
  PellowBase::HeroData two;
  two.HeroTableId = 2;
  two.MountMap = {{MountSlotType::Slot1, 22}};
  mirror->SetHeroList({two});
  VantrelPuzzle::Network::ClientMountSlotData fire;
  fire.SlotType = PellowBase::CharacterElementType::Fire;
  fire.Level = 1;
  mirror->MountSlotDictionary.emplace();
  (*mirror->MountSlotDictionary)[PellowBase::CharacterElementType::Fire] = fire;
  auto* go = Engine::GameObject::CreateUI("Mark");
  auto* mark = go->AddComponent<VantrelPuzzle::Hero::CounterTypeMark>();
  mark->rootObj = Engine::GameObject::CreateUI("Root");
  // The worn mount gives a fire resistance of 15000. Enemy 1 attacks with 25000, exactly 10000
  // more, and turns the mark on; enemy 2 with 24999 is one short. Enemy 3 has a far higher fire
  // attack but another ElementType, and 99 has no row: both leave the mark off.
  const std::pair<int, bool> cases[] = {{1, true}, {2, false}, {3, false}, {99, false}};
  for (const auto& [enemy, on] : cases) {
    // One mark serves all the cases. As the first turns it on, the second also proves that it is
    // actively turned off again.
    mark->SetOnOff(enemy);
    EXPECT_EQ(mark->rootObj->activeSelf(), on) << enemy;
  }
}

}  // namespace

TEST_F(HeroPopsTest, ChangePopUpEntryShowsGradeStatsAndSetSkillsByWhatIsOpen) {
  Own(10, 2);
  Own(11, 1);
  PellowBase::HeroData hero;
  hero.HeroTableId = 2;
  hero.EquipmentMap = {{EquipmentSlotType::Shoes, 10}, {EquipmentSlotType::Gloves, 11}};
  mirror->SetHeroList({hero});
  mirror->GetEquipItemSkillData(2);
  ChangeEquipItemPop* pop = ChangePop();
  pop->InitEquipPop(EquipmentSlotType::Shoes);
  // The grid needs a few frames before its entries can be read, while the candidate list and the
  // selection belong to the pop-up itself.
  Frame(4);
  // Piece 11 is owned too but is a glove, so the shoes list leaves it out.
  EXPECT_EQ(pop->ShownCandidates(), std::vector<int32_t>{10});
  EXPECT_EQ(pop->SelectedTableId(), 10) << "the worn piece is first and selected";
  EXPECT_FALSE(Shown(pop->equipBtnObj.Get()));
  EXPECT_TRUE(Shown(pop->unEquipBtnObj.Get()));
  auto entries = Entries(pop);
  ASSERT_EQ(entries.size(), 1u);
  EquipItemSlot* e = entries[0];
  EXPECT_EQ(e->GetEquipmentData().Grade, 2);
  EXPECT_TRUE(Shown(e->equipedMarkObj.Get()));
  EXPECT_TRUE(Shown(e->selectedLineObj.Get()));
  // One entry type serves equipment and mounts, so exactly one of the two info blocks may show.
  EXPECT_TRUE(Shown(e->equipItemInfoObj.Get()));
  EXPECT_FALSE(Shown(e->equipMountInfoObj.Get()));
  EXPECT_EQ(e->mainStatTxt->text(), "40");
  // Unlocks 1, 0 and 4 against grade 2.
  EXPECT_TRUE(Shown(e->addStatObj[0].Get()));
  // This entry writes the plain table value, where EquipmentDetailInfo shows the same line as
  // "12.50%".
  EXPECT_EQ(e->addStatTxt[0]->text(), "1250");
  // An unlock grade of 0 counts as reached here, so the second line shows. EquipmentDetailInfo
  // hides that line, so the two widgets do not share this rule.
  EXPECT_TRUE(Shown(e->addStatObj[1].Get()));
  EXPECT_FALSE(Shown(e->addStatObj[2].Get()));
  // Two pieces of set 7 are worn: the 2-piece skill is open, the others are not.
  for (auto& b : e->setSkillBtns) EXPECT_TRUE(Shown(b->gameObject()));
  EXPECT_FALSE(On(e->set2SkillGrayEffects));
  EXPECT_TRUE(On(e->set4SkillGrayEffects));
  EXPECT_TRUE(On(e->set6SkillGrayEffects));
  // Colour 0 is for an open set skill and colour 1 for a closed one, in step with the grey effects
  // above.
  EXPECT_EQ(e->setSkillTxt[0]->color, e->setSkillTxtColor[0]);
  EXPECT_EQ(e->setSkillTxt[1]->color, e->setSkillTxtColor[1]);
  EXPECT_EQ(e->setSkillTxt[2]->color, e->setSkillTxtColor[1]);

  // A piece without a set hides every set button, also on a reused entry.
  Own(12, 0);
  // The same pop-up is opened again for another slot. Nothing is worn on the hair slot, so piece
  // 12 is selected as the first candidate without a worn mark.
  pop->InitEquipPop(EquipmentSlotType::Hair);
  Frame(4);
  entries = Entries(pop);
  ASSERT_EQ(entries.size(), 1u);
  for (auto& b : entries[0]->setSkillBtns) EXPECT_FALSE(Shown(b->gameObject()));
  EXPECT_FALSE(Shown(entries[0]->equipedMarkObj.Get()));
  EXPECT_TRUE(Shown(pop->equipBtnObj.Get())) << "an unworn selection offers equip";
  EXPECT_FALSE(Shown(pop->unEquipBtnObj.Get()));
}

TEST_F(HeroPopsTest, ChangePopUpMountsLeaveOutOtherSlotsFilterByRarityAndDeselectOnASecondTap) {
  // InitMountPop is given a slot but no hero, so the hero whose mounts are compared has to be the
  // stored one.
  Engine::PlayerPrefs::SetInt("LastSelectHeroId", 2);
  OwnMount(20, 3);
  OwnMount(21, 1);
  OwnMount(22, 1);
  OwnMount(23, 1);
  PellowBase::HeroData hero;
  hero.HeroTableId = 2;
  hero.MountMap = {{MountSlotType::Slot1, 22}, {MountSlotType::Slot2, 20}};
  mirror->SetHeroList({hero});
  ChangeEquipItemPop* pop = ChangePop();
  pop->InitMountPop(MountSlotType::Slot2);
  Frame(4);
  // The worn mount comes first and the rest follow. A mount worn in the slot being changed stays
  // in the list, while one worn in a different slot is left out.
  EXPECT_EQ(pop->ShownCandidates(), (std::vector<int32_t>{20, 21, 23})) << "22 rides in slot 1";
  EXPECT_EQ(pop->SelectedTableId(), 20);
  EXPECT_TRUE(Shown(pop->unEquipBtnObj.Get()));
  auto entries = Entries(pop);
  ASSERT_EQ(entries.size(), 3u);
  EquipItemSlot* worn = entries[0];
  EXPECT_EQ(worn->TableId(), 20);
  EXPECT_TRUE(Shown(worn->equipedMarkObj.Get()));
  EXPECT_FALSE(Shown(entries[1]->equipedMarkObj.Get()));
  EXPECT_EQ(worn->mountMainStatTxt->text(), "+15%");
  EXPECT_EQ(worn->GetMountData().Grade, 3);
  // Grade 3 against unlocks 2 and 4: the third skill alone is grey.
  for (auto& b : worn->mountSkillBtns) EXPECT_TRUE(Shown(b->gameObject()));
  // Here each unlocked skill is free of grey, so two are clear at grade 3. The mount pop-up works
  // differently and leaves only the single active skill clear.
  EXPECT_FALSE(On(worn->mountSkill1GrayEffects));
  EXPECT_FALSE(On(worn->mountSkill2GrayEffects));
  EXPECT_TRUE(On(worn->mountSkill3GrayEffects));
  // Mount 23 has no third skill.
  EXPECT_FALSE(Shown(entries[2]->mountSkillBtns[2]->gameObject()));

  struct Case {
    PellowBase::EquipmentRarityType rarity;
    int count;
  };
  // Only mount 20 has a rarity in its row, which makes one entry for Epic and none for Legend. All
  // comes last on purpose of the steps below, which need the three entries back.
  const Case cases[] = {{PellowBase::EquipmentRarityType::Epic, 1},
                        {PellowBase::EquipmentRarityType::Legend, 0},
                        {PellowBase::EquipmentRarityType::All, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.rarity));
    PickRarity(pop, c.rarity);
    Frame(2);
    EXPECT_EQ(pop->equipSlotListScroll->ItemTotalCount(), c.count);
    EXPECT_EQ(Entries(pop).size(), static_cast<size_t>(c.count));
  }

  // The filter changes rebuilt the list, so the entries fetched earlier may no longer match it and
  // are fetched again.
  entries = Entries(pop);
  ASSERT_EQ(entries.size(), 3u);
  // Selecting another entry must move the line from the worn mount to this one and swap the
  // buttons, as mount 21 is not worn.
  pop->OnClickEquipItem(entries[1]);
  EXPECT_EQ(pop->SelectedTableId(), 21);
  EXPECT_FALSE(Shown(entries[0]->selectedLineObj.Get()));
  EXPECT_TRUE(Shown(entries[1]->selectedLineObj.Get()));
  EXPECT_TRUE(Shown(pop->equipBtnObj.Get()));
  // A second tap on the selected entry clears the selection. 0 then means no item, and neither
  // button may show, since there is nothing to equip or take off.
  pop->OnClickEquipItem(entries[1]);
  EXPECT_EQ(pop->SelectedTableId(), 0);
  EXPECT_FALSE(Shown(entries[1]->selectedLineObj.Get()));
  EXPECT_FALSE(Shown(pop->equipBtnObj.Get()));
  EXPECT_FALSE(Shown(pop->unEquipBtnObj.Get()));
  // Nothing selected: neither button sends.
  pop->OnClickDoEquipItem();
  pop->OnClickDoUnEquipItem();
  // A request made without a session would log this text, so its absence shows that both handlers
  // returned before sending.
  EXPECT_FALSE(LoggedError("no game session")) << "a request was tried";
}

TEST(ImageTextureResizer, ComparesAspectsOnlyOnATallScreen) {
  using VantrelPuzzle::Hero::ImageTextureResizer;
  struct Case {
    int width, height, screenWidth, screenHeight;
    bool wider;
  };
  const Case cases[] = {
      {1080, 1920, 1000, 2200, true},   // 0.5625 against 0.4545
      {1000, 2400, 1000, 2200, false},  // 0.4167 against 0.4545
      {1000, 2000, 1000, 2000, false},  // equal aspects
      {1080, 1920, 1080, 1920, false},  // not tall: no comparison
      {0, 1920, 1000, 2200, false},    {1080, 1920, 0, 2200, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ImageTextureResizer::WiderThanScreen(c.width, c.height, c.screenWidth, c.screenHeight), c.wider)
        << c.width << "x" << c.height << " on " << c.screenWidth << "x" << c.screenHeight;
}
