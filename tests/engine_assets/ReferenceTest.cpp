/*
 * Checks how an AssetReference built from a GUID validates its key, loads, shares and releases an
 * asset. The reference holds one operation of its own, while loads made through Assets stand
 * beside it and add to the same count. Operations complete when Frame() runs, so the tests start a
 * load, step a frame and then read the status.
 */
#include "AssetsFixture.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/TemplateAsset.h"

using namespace Engine;

namespace {
// The sample catalog's GUID of "mount_horse".
const char* kHorseGuid = "0b7e4c2d9a1f4e6b8c3d5a7f9e1b2c30";
}  // namespace

// The key must be 32 hex digits in either case: 31 digits, the dashed form and a leading "z" are
// all refused.
TEST_F(AssetsTest, RuntimeKeyIsValidOnlyForWellFormedGuids) {
  struct Case {
    const char* guid;
    bool valid;
  };
  const Case cases[] = {
      {kHorseGuid, true}, {"0B7E4C2D9A1F4E6B8C3D5A7F9E1B2C30", true}, {"", false},
      {"0b7e4c2d9a1f4e6b8c3d5a7f9e1b2c3", false}, {"0b7e4c2d-9a1f-4e6b-8c3d-5a7f9e1b2c30", false},
      {"zb7e4c2d9a1f4e6b8c3d5a7f9e1b2c30", false},
  };
  for (const auto& c : cases) EXPECT_EQ(AssetReference(c.guid).RuntimeKeyIsValid(), c.valid) << c.guid;
}

TEST_F(AssetsTest, ReferenceLoadsThroughItsOwnOperationAndSharesTheAsset) {
  AssetReference horse(kHorseGuid);
  EXPECT_EQ(horse.ToString(), kHorseGuid);
  EXPECT_FALSE(horse.IsValid());

  auto own = horse.LoadAssetAsync<TemplateAsset>();
  auto byAddress = Assets::LoadAssetAsync<TemplateAsset>("mount_horse");
  auto byGuid = Assets::LoadAssetAsync<TemplateAsset>(horse);
  EXPECT_TRUE(horse.IsValid());
  EXPECT_FALSE(horse.IsDone());
  Frame();
  ASSERT_TRUE(horse.IsDone());
  ASSERT_EQ(own.Status(), AsyncOperationStatus::Succeeded) << own.ErrorText();
  EXPECT_EQ(horse.OperationHandle().Convert<TemplateAsset>().Result(), own.Result());
  EXPECT_EQ(own.Result(), byAddress.Result());
  EXPECT_EQ(own.Result(), byGuid.Result());
  // The reference, the address and the GUID each took one count on the same asset.
  EXPECT_EQ(Assets::ReferenceCount("mount_horse"), 3);

  // A second own load while the first is held is refused.
  auto twice = horse.LoadAssetAsync<TemplateAsset>();
  // The refused load adds no count, which is why one release below goes from 3 to 2.
  EXPECT_FALSE(twice.IsValid());
  EXPECT_TRUE(Contains(errors, kHorseGuid));

  horse.ReleaseAsset();
  EXPECT_FALSE(horse.IsValid());
  EXPECT_EQ(Assets::ReferenceCount("mount_horse"), 2);
  horse.ReleaseAsset();  // nothing held: nothing happens
  EXPECT_EQ(Assets::ReferenceCount("mount_horse"), 2);

  auto instance = horse.InstantiateAsync();
  Frame();
  ASSERT_EQ(instance.Status(), AsyncOperationStatus::Succeeded);
  // The instance held its own count, so releasing it leaves the two from byAddress and byGuid.
  EXPECT_TRUE(horse.ReleaseInstance(instance.Result()));
  EXPECT_EQ(Assets::ReferenceCount("mount_horse"), 2);
}

TEST_F(AssetsTest, AReferenceToNoCatalogEntryFails) {
  AssetReference nowhere("ffffffffffffffffffffffffffffffff");
  auto h = nowhere.LoadAssetAsync();
  Frame();
  EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
  EXPECT_TRUE(nowhere.IsValid());  // the failed operation is held until released
  nowhere.ReleaseAsset();
  EXPECT_FALSE(nowhere.IsValid());
}
