/*
 * Checks the numbering of sound events and the list that maps the numbers to clips. The first two
 * tests need no world and call static functions. The SoundListTest cases use the fixture: one gets
 * the shipped list by building a manager, one parses JSON text, and one edits a list of its own.
 */
#include <set>

#include "SoundFixture.h"
#include "framework/sound/SoundEnums.h"

using Drovane::AUDIO_GROUP;
using Drovane::SoundEnums;
using Drovane::SoundList;

namespace {

TEST(SoundEnums, TableHasEveryEventOnceInItsGroupRange) {
  const auto& events = SoundEnums::Events();
  EXPECT_EQ(events.size(), 371u);
  // Keyed by group and number, so the same number in two groups does not count as a repeat.
  std::set<std::pair<int, int>> seen;
  for (const auto& e : events) {
    EXPECT_TRUE(seen.insert({static_cast<int>(e.group), e.value}).second) << e.value;
    // Voice events sit at 8000 and up but belong to the voice group.
    if (e.group != AUDIO_GROUP::SFX_Voice) {
      EXPECT_EQ(SoundList::getClipGroup(e.value), e.group) << e.value;
    }
  }
  EXPECT_EQ(static_cast<int>(Drovane::AUDIO_EVENT_SFX_UI::공통_클릭_일반), 2003);
  EXPECT_EQ(static_cast<int>(Drovane::AUDIO_EVENT_BGM::BGM_EMPTY), 1999);
}

TEST(SoundEnums, GroupOfNumberAndErrorText) {
  struct Case {
    int num;
    AUDIO_GROUP group;
  };
  // The group follows from the number alone: 1999 and 2000 mark a border, 8000 falls to SFX_Effect
  // and a negative number to BGM. A voice event therefore has to be requested with its group
  // given.
  const Case cases[] = {{3, AUDIO_GROUP::BGM},
                        {1999, AUDIO_GROUP::BGM},
                        {2000, AUDIO_GROUP::SFX_UI},
                        {2503, AUDIO_GROUP::SFX_UI},
                        {4416, AUDIO_GROUP::SFX_Effect},
                        {5509, AUDIO_GROUP::SFX_PuzzleBoard_UI},
                        {6000, AUDIO_GROUP::SFX_PuzzleBoard_Effect},
                        {7000, AUDIO_GROUP::SFX_Effect},
                        {8000, AUDIO_GROUP::SFX_Effect},
                        {-5, AUDIO_GROUP::BGM}};
  for (const Case& c : cases) EXPECT_EQ(SoundList::getClipGroup(c.num), c.group) << c.num;

  // An event's number gives its name, 2000 and 0 give the name of their group, and 1234 gives an
  // empty text.
  EXPECT_EQ(SoundEnums::ErrorSoundString(2000), "SFX_UI");
  EXPECT_EQ(SoundEnums::ErrorSoundString(0), "BGM");
  EXPECT_EQ(SoundEnums::ErrorSoundString(3), "BGM_목장");
  EXPECT_EQ(SoundEnums::ErrorSoundString(8702), "소_화남");
  EXPECT_EQ(SoundEnums::ErrorSoundString(1234), "");
}

class SoundListTest : public SoundTest {};

TEST_F(SoundListTest, ShippedListBuildsTheMapAndPassesTheCheckButForTwoRows) {
  MakeManager();
  SoundList* list = SoundList::Instance.Get();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->getClips(4001), nullptr);
  EXPECT_EQ(list->getClips(4001)->size(), 3u);
  // A number without clips gives null, not an empty vector, so callers have to test the pointer.
  EXPECT_EQ(list->getClips(4002), nullptr);
  ASSERT_NE(list->getClips(1999), nullptr);  // the silent music exists
  EXPECT_FLOAT_EQ((*list->getClips(2003))[0].volumeScale, 0.8f);
  EXPECT_EQ(list->사운드검증(),
            (std::vector<std::string>{"레벨업_계정 : 사운드가 없습니다.", "목장_공통_수확 : 잘못된 사운드 입니다."}));
}

TEST_F(SoundListTest, UntrustedRowsAreLeftOut) {
  // One row survives: the second has a UI number and no clip, the third no event number, and a
  // group that is not an array stays empty. Such rows do not fail the parse; a top level that is
  // not an object does.
  SoundList::SoundInfoList rows;
  EXPECT_TRUE(SoundList::ParseRows(
      R"({"BGM": [{"audioEvent": 3, "clip": "x"}, {"audioEvent": 2003}, {"clip": "y"}], "SFX_UI": 5})", rows));
  ASSERT_EQ(rows.BGM.size(), 1u);
  EXPECT_EQ(rows.BGM[0].enumNumber(), 3);
  EXPECT_TRUE(rows.SFX_UI.empty());
  EXPECT_FALSE(SoundList::ParseRows("[1, 2]", rows));
}

TEST_F(SoundListTest, EditorOperationsSortAndFill) {
  Engine::GameObject* go = Engine::GameObject::Create("list");
  SoundList* list = go->AddComponent<SoundList>();
  list->list.SFX_UI.push_back({Drovane::AUDIO_EVENT_SFX_UI::게임_로고, {}, 1.0f});
  list->list.SFX_UI.push_back({Drovane::AUDIO_EVENT_SFX_UI::가챠_카드_클릭, {}, 1.0f});
  list->list.SFX_UI.push_back({Drovane::AUDIO_EVENT_SFX_UI::공통_클릭_일반, {}, 1.0f});
  list->SortByEvent();
  EXPECT_EQ(list->list.SFX_UI[0].enumNumber(), 2001);
  EXPECT_EQ(list->list.SFX_UI[2].enumNumber(), 2503);
  list->SortByEventName();  // 가 < 게 < 공 by code point
  EXPECT_EQ(list->list.SFX_UI[0].enumNumber(), 2001);
  EXPECT_EQ(list->list.SFX_UI[1].enumNumber(), 2503);
  EXPECT_EQ(list->list.SFX_UI[2].enumNumber(), 2003);

  list->CopyFromEnum();
  size_t rows = 0;
  list->list.ForEachList([&rows](const auto& l) {
    for (const auto& r : l) {
      EXPECT_NE(SoundEnums::EventName(AUDIO_GROUP::BGM, r.enumNumber()), "NONE");
      ++rows;
    }
  });
  // Seven of the 371 events get no row, which leaves 364.
  EXPECT_EQ(rows, 371u - 7u);
  EXPECT_EQ(list->list.SFX_UI.size(), 13u);
}

}  // namespace
