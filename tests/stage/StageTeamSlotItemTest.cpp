// The team slot widget: level for riders only, grade marks, the icon then the
// element badge, and loads made stale by a newer character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageFixture.h"
#include "data/MountTable.h"
#include "data/RiderTable.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameui/common/CharacterListItemData.h"
#include "stage/StageTeamSlotItem.h"

using VantrelPuzzle::Stage::StageTeamSlotItem;
using CharType = VantrelPuzzle::Network::C_CharacterType;
using Element = PellowBase::CharacterElementType;
namespace Hero = VantrelPuzzle::Hero;

namespace {

// A character as the hero screens' lists hand it over.
class FakeCharacter final : public Hero::CharacterListItemData {
 public:
  // The parameters run type, id, level, current grade, birth grade, element. The constructor has
  // to stay non-explicit, because the case rows below build their character from a plain braced
  // list.
  FakeCharacter(CharType type, int32_t id, int32_t level, int32_t now, int32_t birth, Element element)
      : type_(type), id_(id), level_(level), now_(now), birth_(birth), element_(element) {}
  // The one id serves as both uid and table id, so two fakes with the same id can't be told apart
  // by uid.
  int64_t uid() const override { return id_; }
  int32_t tabelId() const override { return id_; }
  int32_t level() const override { return level_; }
  void setLevel(int32_t v) override { level_ = v; }
  int32_t skillLevel() const override { return 1; }
  void setSkillLevel(int32_t) override {}
  int32_t nowGrad() const override { return now_; }
  void setNowGrad(int32_t v) override { now_ = v; }
  int32_t birthGrad() const override { return birth_; }
  CharType CharacterType() const override { return type_; }
  Element elementType() const override { return element_; }
  Hero::C_RiderType riderType() const override { return Hero::C_RiderType::None; }
  PellowBase::RankType rankType() const override { return {}; }
  int32_t mainOptionTableId() const override { return 0; }
  int32_t MainOrder() const override { return 0; }
  int32_t SubOrder() const override { return 0; }

 private:
  CharType type_;
  int32_t id_, level_, now_, birth_;
  Element element_;
};

class StageTeamSlotItemTest : public StageTest {
 protected:
  void SetUp() override {
    // The base SetUp runs first because the lines below write into the tables it leaves ready.
    StageTest::SetUp();
    tables->riderTable = std::make_shared<VantrelPuzzle::Data::RiderTable>();
    // Riders 1 and 3 have rows and rider 42 has none, which is what the "no row" case relies on.
    // Adding a row 42 here would change what that case tests.
    tables->riderTable->Load(nlohmann::json::parse(R"({"datas": [{"Id": 1, "GameIcon": "r1"},
                                                                  {"Id": 3, "GameIcon": "r3"}]})"),
                             "RiderTable");
    tables->mountTable = std::make_shared<VantrelPuzzle::Data::MountTable>();
    tables->mountTable->Load(nlohmann::json::parse(R"({"datas": [{"Id": 20, "GameIcon": "m20"}]})"), "MountTable");
    // Rider 3's picture is missing from the catalog.
    for (const char* address :
         {"CharacterIcon/r1.png", "CharacterIcon/m20.png", "CommonUI[icon_elemental_wind_medium_circle]",
          "CommonUI[icon_elemental_dark_medium_circle]"}) {
      // Each address is registered as a sprite. The expected icon and badge strings in the tests
      // are these same addresses, compared with the loaded sprite's name, so a renamed address
      // must change in both places.
      Engine::CatalogEntry e;
      e.address = address;
      e.type = Engine::AssetType::Sprite;
      Engine::AssetCatalog::Register(e);
    }
    Engine::GameObject* go = Engine::GameObject::CreateUI("slot");
    slot = go->AddComponent<StageTeamSlotItem>();
    slot->charIcon = Engine::GameObject::CreateUI("charIcon")->AddComponent<Engine::Image>();
    slot->attryIcon = Engine::GameObject::CreateUI("attryIcon")->AddComponent<Engine::Image>();
    slot->tmpLevel = Engine::GameObject::CreateUI("tmpLevel")->AddComponent<Engine::Text>();
    // Five marks for each of the two grades. The number is also the ceiling the "grades past the
    // marks" case expects: grade 9 shows 5.
    for (int i = 0; i < 5; ++i) {
      slot->nowGrade.emplace_back(Engine::GameObject::CreateUI("now" + std::to_string(i)));
      slot->birhGrade.emplace_back(Engine::GameObject::CreateUI("birth" + std::to_string(i)));
    }
  }
  // Runs frames until the icon load reports completion. A failed ASSERT in here leaves only this
  // helper, so the calling test still goes on to its own checks.
  void WaitForIcons() {
    // The limit of 600 frames turns a load that never ends into a failed assertion rather than a
    // hang.
    for (int i = 0; i < 600 && !slot->IconLoad().IsCompleted(); ++i) Frame();
    ASSERT_TRUE(slot->IconLoad().IsCompleted());
  }
  // Each active mark adds 1 and each inactive one 0. The result says how many marks are on, not
  // which ones.
  static int Shown(const std::vector<Engine::Ref<Engine::GameObject>>& marks) {
    int n = 0;
    for (auto& m : marks) n += m->activeSelf();
    return n;
  }
  static std::string SpriteOf(const Engine::Ref<Engine::Image>& image) {
    return image->sprite ? image->sprite->name : std::string("<none>");
  }
  StageTeamSlotItem* slot = nullptr;
};

TEST_F(StageTeamSlotItemTest, ShowsLevelGradesIconAndElementOfTheCharacter) {
  struct Case {
    const char* name;
    FakeCharacter character;
    bool levelShown;
    // Null where the level is hidden. The text check is then skipped, as a string must not be
    // compared with a null pointer.
    const char* level;
    int now, birth;
    const char* icon;
    const char* badge;
  };
  const Case cases[] = {
      {"rider",
       {CharType::Rider, 1, 7, 3, 2, Element::Wind},
       true,
       "7",
       3,
       2,
       "CharacterIcon/r1.png",
       "CommonUI[icon_elemental_wind_medium_circle]"},
      {"mount: no level",
       {CharType::Mount, 20, 9, 5, 0, Element::Dark},
       false,
       nullptr,
       5,
       0,
       "CharacterIcon/m20.png",
       "CommonUI[icon_elemental_dark_medium_circle]"},
      // More grades than marks shows every mark.
      {"grades past the marks",
       {CharType::Mount, 20, 1, 9, 9, Element::Dark},
       false,
       nullptr,
       5,
       5,
       "CharacterIcon/m20.png",
       "CommonUI[icon_elemental_dark_medium_circle]"},
      {"missing icon: no badge either",
       {CharType::Rider, 3, 2, 1, 1, Element::Wind},
       true,
       "2",
       1,
       1,
       "<none>",
       "<none>"},
      {"no row", {CharType::Rider, 42, 2, 0, 0, Element::Wind}, true, "2", 0, 0, "<none>", "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    slot->charIcon->sprite = nullptr;
    slot->attryIcon->sprite = nullptr;
    slot->SetItemData(c.character);
    // Level and grades are checked straight after SetItemData, with no frame in between, so they
    // must be set during the call itself. Only the icon and the badge may arrive later.
    EXPECT_EQ(slot->tmpLevel->gameObject()->activeSelf(), c.levelShown);
    if (c.level) {
      EXPECT_EQ(slot->tmpLevel->text(), c.level);
    }
    EXPECT_EQ(Shown(slot->nowGrade), c.now);
    EXPECT_EQ(Shown(slot->birhGrade), c.birth);
    WaitForIcons();
    EXPECT_EQ(SpriteOf(slot->charIcon), c.icon);
    EXPECT_EQ(SpriteOf(slot->attryIcon), c.badge);
  }
  // This line comes from the "missing icon" case: rider 3 has a table row, but the picture it
  // names can't be found.
  EXPECT_TRUE(Logged("team slot icon of character 3"));
  slot->Init();
  EXPECT_EQ(Shown(slot->nowGrade) + Shown(slot->birhGrade), 0);
}

TEST_F(StageTeamSlotItemTest, ANewerCharacterWinsOverAnOlderLoadAndThePlaceholderShowsNothing) {
  const FakeCharacter rider{CharType::Rider, 1, 7, 3, 2, Element::Wind};
  const FakeCharacter mount{CharType::Mount, 20, 9, 2, 0, Element::Dark};
  // No frame runs between the two calls, so the mount arrives before the test has given the
  // rider's load any time. The two differ in icon and in element, so a late rider result would
  // show up as r1 or as the wind badge.
  slot->SetItemData(rider);
  slot->SetItemData(mount);
  WaitForIcons();
  for (int i = 0; i < 600 && !slot->attryIcon->sprite; ++i) Frame();
  EXPECT_EQ(SpriteOf(slot->charIcon), "CharacterIcon/m20.png");
  EXPECT_EQ(SpriteOf(slot->attryIcon), "CommonUI[icon_elemental_dark_medium_circle]");

  // The mount before it had two grade marks on, so the zero below proves that the placeholder
  // turns marks off and doesn't just leave them alone.
  slot->SetItemData(Hero::VirtualItemData::Shared());
  EXPECT_FALSE(slot->tmpLevel->gameObject()->activeSelf());
  EXPECT_EQ(Shown(slot->nowGrade) + Shown(slot->birhGrade), 0);
  EXPECT_TRUE(Logged("team slot given an empty cell"));

  // The select box is optional.
  slot->SetSelectBox(true);
  // Until this line the slot had no select box, and the call above only had to get through without
  // one. From here on the box must follow the flag both ways.
  slot->selectBoxGo = Engine::GameObject::CreateUI("selectBoxGo");
  slot->SetSelectBox(true);
  EXPECT_TRUE(slot->selectBoxGo->activeSelf());
  slot->SetSelectBox(false);
  EXPECT_FALSE(slot->selectBoxGo->activeSelf());
}

}  // namespace
