// The capture-mission slot: its count, bar and completion effect, the four
// pictures of the mount row (a missing one does not stop the rest), and a
// load made stale by a newer mount.
#include <gtest/gtest.h>

#include <string>

#include "StageFixture.h"
#include "data/MountTable.h"
#include "data/TableErrors.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameui/common/GetGameUIAtlasPath.h"
#include "stage/search/SearchAreaTargetMountSlot.h"

namespace {

using Atlas = VantrelPuzzle::Hero::GetGameUIAtlasPath;
// The registered and the expected sprite names are both built with this atlas type, so they agree.
constexpr auto kCommon = Atlas::AtlasTypes::Common;

class SearchAreaTargetMountSlotTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    VantrelPuzzle::Localization::ImportSheet("Key,ko,en\nSystemInfo/Button_Complet,Done,Done\n", "SlotTest.csv");
    // Mount 2 rare ice, 3 epic fire; mount 3's icon is missing from the catalog.
    tables->mountTable = std::make_shared<VantrelPuzzle::Data::MountTable>();
    tables->mountTable->Load(nlohmann::json::parse(R"({"datas": [
        {"Id": 2, "GameIcon": "m2", "Rarity": 2, "ElementType": 2},
        {"Id": 3, "GameIcon": "m3", "Rarity": 3, "ElementType": 1}]})"),
                             "MountTable");
    // Registers the pictures of both mounts except the icon of mount 3. The names come from the
    // same helpers that Expected uses, so a change of naming needs no change here.
    for (int id : {2, 3}) {
      const auto* row = tables->mountTable->FindMountData(id);
      ASSERT_NE(row, nullptr);
      Register(Atlas::GetItemRarityBgSpriteName(kCommon, row->Rarity));
      if (id == 2) Register(row->IconPath());
      Register(Atlas::GetItemRarityRankSpriteName(kCommon, row->Rarity));
      Register(Atlas::GetElementSpriteName(kCommon, row->ElementType));
    }
    // Made after the table and the catalog are filled, so both are ready for the first SetMount.
    slot = SearchAreaTargetMountSlot::Make(Engine::GameObject::CreateUI("grid"));
  }
  static void Register(const std::string& address) {
    Engine::CatalogEntry e;
    e.address = address;
    e.type = Engine::AssetType::Sprite;
    Engine::AssetCatalog::Register(e);
  }
  void WaitForPictures() {
    // The limit of 600 frames turns a load that never ends into a failure instead of a hang.
    for (int i = 0; i < 600 && !slot->PictureLoad().IsCompleted(); ++i) Frame();
    ASSERT_TRUE(slot->PictureLoad().IsCompleted());
  }
  static std::string SpriteOf(const Engine::Ref<Engine::Image>& image) {
    return image->sprite ? image->sprite->name : std::string("<none>");
  }
  // Background, icon, rarity mark, element mark: Expected must list them in the same order, since
  // the two are compared as one string.
  std::string Pictures() const {
    return SpriteOf(slot->bgImg) + " " + SpriteOf(slot->itemIcon) + " " + SpriteOf(slot->rarityMarkImg) + " " +
           SpriteOf(slot->elementalTypeMarkImg);
  }
  std::string Expected(int id, bool icon) const {
    const auto* row = tables->mountTable->FindMountData(id);
    return Atlas::GetItemRarityBgSpriteName(kCommon, row->Rarity) + " " + (icon ? row->IconPath() : "<none>") + " " +
           Atlas::GetItemRarityRankSpriteName(kCommon, row->Rarity) + " " +
           Atlas::GetElementSpriteName(kCommon, row->ElementType);
  }
  SearchAreaTargetMountSlot* slot = nullptr;
};

TEST_F(SearchAreaTargetMountSlotTest, CountBarAndEffectFollowTheProgress) {
  struct Case {
    int captured, max;
    const char* text;
    float bar;
    bool fx;
  };
  // 1 of 4 gives a bar of 0.25. A goal of 0 counts as done, with a full bar and no division by
  // zero, and 5 of 4 stays at 1 instead of 1.25.
  const Case cases[] = {
      {1, 4, "1/4", 0.25f, false}, {4, 4, "Done", 1.0f, true}, {0, 0, "Done", 1.0f, true}, {5, 4, "Done", 1.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.captured) + "/" + std::to_string(c.max));
    slot->SetMount(2, c.captured, c.max);
    EXPECT_EQ(slot->goalTxt->text(), c.text);
    EXPECT_FLOAT_EQ(slot->goalRateBarSlider->value(), c.bar);
    EXPECT_EQ(slot->completeFxObj->activeSelf(), c.fx);
  }
}

TEST_F(SearchAreaTargetMountSlotTest, PicturesLoadInTurnAndAMissingOneLeavesOnlyItsImageEmpty) {
  slot->SetMount(2, 0, 1);
  WaitForPictures();
  EXPECT_EQ(Pictures(), Expected(2, true));
  // Mount 3's icon is missing: mount 2's does not stay in its place.
  slot->SetMount(3, 0, 1);
  WaitForPictures();
  // The rarity and element marks are still expected, so the failed icon must not end the load for
  // the pictures after it.
  EXPECT_EQ(Pictures(), Expected(3, false));
  EXPECT_TRUE(Logged("picture CharacterIcon/m3.png of mount 3"));
}

TEST_F(SearchAreaTargetMountSlotTest, ANewerMountMakesAnOlderLoadStale) {
  struct Case {
    const char* name;
    int newer;  // set right after mount 2, before its pictures loaded
  };
  // Without a row nothing loads for the newer mount: nothing of mount 2's may land either.
  const Case cases[] = {{"another mount", 3}, {"a mount without a row", 42}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh slot for each case, so that no picture from the case before can pass for a late one.
    TearDown();
    SetUp();
    slot->SetMount(2, 0, 1);
    if (c.newer == 42) {
      try {
        slot->SetMount(c.newer, 0, 1);
        // Reached only if SetMount returns, which it must not do for an id without a row.
        ADD_FAILURE() << "no error raised";
      } catch (const VantrelPuzzle::Data::KeyNotFoundError& e) {
        EXPECT_EQ(std::string(e.what()), "MountTable - 잘못된 MountData ID : 42");
      }
    } else {
      slot->SetMount(c.newer, 0, 1);
    }
    // Runs a fixed number of frames instead of waiting for the load: the check is about an older
    // load landing late, and the newer one being complete would not rule that out.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(Pictures(), c.newer == 3 ? Expected(3, false) : "<none> <none> <none> <none>");
  }
  // Looks at the last case, where the lookup of mount 42 failed: the slot must not keep the row of
  // mount 2.
  EXPECT_EQ(slot->mountTableData(), nullptr);
}

}  // namespace
