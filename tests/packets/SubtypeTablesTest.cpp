// The subtype numbers of the game envelope, class by class: the root's own
// classes, the answers inside field 523 and the requests inside field 524.
// A number that moved, or a class that changed its base, would still round-trip
// through our own model and only fail against the server; this table is kept
// apart from the schema so such a change shows here.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "CGPacketSerializer.h"
#include "Hex.h"
#include "PellowTypes.h"
#include "packets/wire/CodecError.h"

using namespace PellowShare::Packet::CGPacket;
using PellowBase::PacketBase;
using Packets::CodecError;
using Packets::CodecErrorKind;
using Packets::Pellow::TypeId;

namespace {

// One const serializer serves all tests below. Bodies are built anew for each check, so nothing
// has to be reset between rows.
const PellowShare::Packet::CGPacketSerializer Game;

// Where a class has its field: directly in the root, inside the payload of field 523, or inside
// that of field 524. The order matters, because the values 0, 1 and 2 index perLevel in the count
// test; a further level would need a larger array there.
enum class Level { Root, Answer, Request };

// What is expected of one class: the field number that selects it, the level where that number is
// valid, and the PacketId a new object must carry. Number and id are separate schemes and easy to
// confuse: GCBuildingCompleteAnsPacket has number 540 and id 523, while 523 is also the number of
// the answer base.
struct SubtypeRow {
  Level level;
  int number;
  const char* name;
  int32_t id;
  // A plain function pointer keeps the row copyable, which the initializer list in Rows() needs
  // because a vector copies its elements out of it. A row that held a unique_ptr to a packet could
  // not be copied.
  std::unique_ptr<PacketBase> (*make)();
};

// Gives the factories of all classes one signature, so they fit in one table column. The class
// must derive from PacketBase and be default-constructible; otherwise its row does not compile.
template <class Packet>
std::unique_ptr<PacketBase> Make() {
  return std::make_unique<Packet>();
}

// Takes the class name once and uses it both as text for failure messages and as the template
// argument, so the two cannot disagree. Renaming or removing a class breaks the build at its row.
#define ROW(LevelName, Number, Class, Id) SubtypeRow{Level::LevelName, Number, #Class, Id, &Make<Class>}

// The table is built on the first call and lives until the program ends, so references and
// pointers to its rows stay valid; the level test keeps such pointers in a map. Nothing changes
// the rows after that.
const std::vector<SubtypeRow>& Rows() {
  // The level cannot be told from the class name and must be entered by hand. CGLatencyReqPacket
  // sits at the root, GCRequestAnsPacket among the requests, and GCUpdateEquipmentNotifyPacket
  // among the answers although many other notify classes are roots. Rows ascend by number within a
  // level, which makes a skipped number easy to look up in the other two groups.
  static const std::vector<SubtypeRow> rows = {
      // roots
      ROW(Root, 527, CGAdminCommandNoTraceableReqPacket, 132),
      ROW(Root, 528, GCPrintMessageNotifyPacket, 133),
      ROW(Root, 543, GCBuildingDataNotifyPacket, 526),
      ROW(Root, 552, GCBuildingMountReadySlotNotifyPacket, 5011),
      ROW(Root, 555, GCBuildingMountTrainingNotifyPacket, 5012),
      ROW(Root, 579, GCBuildingEffectValueListAnsPacket, 5028),
      ROW(Root, 580, GCBuildingWarehouseAssetUpdateNotifyPacket, 5033),
      ROW(Root, 591, GCCharacterNotifyPacket, 4708),
      ROW(Root, 595, GCSendCharacterDeckListAnsPacket, 4716),
      ROW(Root, 604, GCHeartBeatAnsPacket, 4729),
      ROW(Root, 611, GCSendCostumeDataNotifyPacket, 6005),
      ROW(Root, 612, GCUpdateCostumeNotifyPacket, 6006),
      ROW(Root, 620, GCCraftDataAnsPacket, 5308),
      ROW(Root, 634, GCSendEquipmentSlotDataNotifyPacket, 5614),
      ROW(Root, 639, GCSendHeroDataNotifyPacket, 5801),
      ROW(Root, 640, GCDeleteItemNotifyPacket, 2112),
      ROW(Root, 641, GCUpdateItemNotifyPacket, 2136),
      ROW(Root, 656, GCLoginDataAnsPacket, 2316),
      ROW(Root, 658, GCReturnToMainPacket, 2323),
      ROW(Root, 659, GCAnnouncementMessagePacket, 2325),
      ROW(Root, 660, GCRemoveAnnouncementMessagePacket, 2326),
      ROW(Root, 662, CGUpdateServerTimeNontraceableReqPacket, 2333),
      ROW(Root, 663, GCUpdateServerTimeAnsPacket, 2334),
      ROW(Root, 664, GCNotifyPatchPacket, 2335),
      ROW(Root, 666, CGStartLatencyReqPacket, 2353),
      ROW(Root, 667, CGLatencyReqPacket, 2354),
      ROW(Root, 668, GCLatencyAnsPacket, 2355),
      ROW(Root, 679, GCMailInfoNotifyPacket, 2442),
      ROW(Root, 680, GCDeleteMailNotifyPacket, 2445),
      ROW(Root, 681, GCSendMailNotifyPacket, 2446),
      ROW(Root, 690, GCRefreshMissionNotiPacket, 5205),
      ROW(Root, 698, GCMissionDataAnsPacket, 5213),
      ROW(Root, 717, GCSendMountBabyDataNotifyPacket, 5719),
      ROW(Root, 718, GCSendMountSlotDataNotifyPacket, 5720),
      ROW(Root, 736, GCUpdateDeckAnsPacket, 3085),
      ROW(Root, 737, GCPlayerAssetNotifyPacket, 3202),
      ROW(Root, 738, GCUpdateTicketPacket, 3203),
      ROW(Root, 739, GCSendPlayerAssetPacket, 3206),
      ROW(Root, 742, GCNotifyUpdateQuestAnsPacket, 3334),
      ROW(Root, 743, GCNotifyUpdateAchievementDataPacket, 3336),
      ROW(Root, 744, GCNotifyUpdateMainQuestPacket, 3341),
      ROW(Root, 749, GCNotifyQuestListAnsPacket, 3345),
      ROW(Root, 750, GCNotifyAchieveMentListAnsPacket, 3346),
      ROW(Root, 751, GCNotifyMainQuestAnsPacket, 3347),
      ROW(Root, 752, GCNotifyUpdateQuestCompleteRewardAnsPacket, 3388),
      ROW(Root, 753, GCNotifyQuestCompleteRewardListAnsPacket, 3387),
      ROW(Root, 758, GCMyRankAnsPacket, 3463),
      ROW(Root, 785, GCUpdateCaptureMissionNotiPacket, 4823),
      ROW(Root, 812, GCSendStageAreaRewardNotifyPacket, 3881),
      ROW(Root, 823, GCSendTotalWarRewardInfoNotifyPacket, 4911),
      ROW(Root, 824, GCSendSearchCaptureMissionDataNotifyPacket, 4826),
      ROW(Root, 829, GCUpdateHeroExpNotifyPacket, 5802),
      ROW(Root, 834, GCBuildingPubTrickeryNextRewardTimeNotifyPacket, 5040),
      // answers
      ROW(Answer, 526, GCAdminCommandAnsPacket, 131),
      ROW(Answer, 530, GCCreateBuildingAnsPacket, 515),
      ROW(Answer, 532, GCLevelUpBuildingAnsPacket, 517),
      ROW(Answer, 534, GCUpdateSkinBuildingAnsPacket, 519),
      ROW(Answer, 536, GCBuildingAssignAnsPacket, 521),
      ROW(Answer, 538, GCBuildingUnAssignAnsPacket, 628),
      ROW(Answer, 540, GCBuildingCompleteAnsPacket, 523),
      ROW(Answer, 542, GCBuildingReduceEndTimeAnsPacket, 525),
      ROW(Answer, 545, GCBuildingDataAnsPacket, 630),
      ROW(Answer, 547, GCBuildingMarkCharacterAnsPacket, 534),
      ROW(Answer, 549, GCBuildingDataAllAnsPacket, 634),
      ROW(Answer, 551, GCBuildingMountReadySlotAnsPacket, 5002),
      ROW(Answer, 554, GCBuildingMountTrainingAnsPacket, 5004),
      ROW(Answer, 557, GCBuildingMountTrainStartAnsPacket, 5006),
      ROW(Answer, 559, GCBuildingMountTrainReduceEndTimeAnsPacket, 5008),
      ROW(Answer, 561, GCBuildingMountTrainCompleteAnsPacket, 5010),
      ROW(Answer, 563, GCBuildingProduceGainAnsPacket, 5014),
      ROW(Answer, 565, GCBuildingBankDepositAnsPacket, 5018),
      ROW(Answer, 567, GCBuildingBankWithdrawalAnsPacket, 5020),
      ROW(Answer, 569, GCBuildingBankDepositInfoAnsPacket, 5022),
      ROW(Answer, 571, GCBuildingFountainInfoAnsPacket, 5024),
      ROW(Answer, 573, GCBuildingFountainRouletteAnsPacket, 5026),
      ROW(Answer, 575, GCBuildingProduceInfoAnsPacket, 5030),
      ROW(Answer, 577, GCBuildingWarehouseInfoAnsPacket, 5032),
      ROW(Answer, 582, GCBuildingProduceInfoDataAllAnsPacket, 5035),
      ROW(Answer, 584, GCBuildingAssignReduceCoolTimeAnsPacket, 5037),
      ROW(Answer, 586, GCUpdateCharacterGradeAnsPacket, 4701),
      ROW(Answer, 588, GCUpdateCharacterLevelAnsPacket, 4703),
      ROW(Answer, 590, GCUpdateCharacterSkillLevelAnsPacket, 4705),
      ROW(Answer, 593, GCUpdateCharacterSlotExpandAnsPacket, 4710),
      ROW(Answer, 598, GCChangeNickNameAnsPacket, 4723),
      ROW(Answer, 600, GCSellCharacterAnsPacket, 4725),
      ROW(Answer, 602, GCReceivePlatformRewardAnsPacket, 4727),
      ROW(Answer, 606, GCUpdateHeroLevelAnsPacket, 4731),
      ROW(Answer, 608, GCEquipCostumeAnsPacket, 6002),
      ROW(Answer, 610, GCUnEquipCostumeAnsPacket, 6004),
      ROW(Answer, 614, GCStartCraftAnsPacket, 5302),
      ROW(Answer, 616, GCEndCraftAnsPacket, 5304),
      ROW(Answer, 618, GCCraftReduceEndTimeAnsPacket, 5306),
      ROW(Answer, 622, GCReceiveEquipmentFirstRewardAnsPacket, 5602),
      ROW(Answer, 624, GCRegisterEquipmentAnsPacket, 5604),
      ROW(Answer, 626, GCElevateEquipmentAnsPacket, 5606),
      ROW(Answer, 628, GCEquipEquipmentAnsPacket, 5608),
      ROW(Answer, 630, GCUnEquipEquipmentAnsPacket, 5610),
      ROW(Answer, 631, GCUpdateEquipmentNotifyPacket, 5611),
      ROW(Answer, 633, GCSendEquipmentListAnsPacket, 5613),
      ROW(Answer, 636, GCEventAttendanceInfoAnsPacket, 5502),
      ROW(Answer, 638, GCEventAttendanceCompleteAnsPacket, 5504),
      ROW(Answer, 643, GCUseItemAnsPacket, 2114),
      ROW(Answer, 645, GCSendItemListAnsPacket, 2139),
      ROW(Answer, 647, GCSellItemAnsPacket, 2141),
      ROW(Answer, 652, GCDeleteUserAnsPacket, 2311),
      ROW(Answer, 653, GCLoginAnsPacket, 2313),
      ROW(Answer, 654, GCReconnectAnsPacket, 2314),
      ROW(Answer, 670, GCAddNewLoginPlatformTypeAnsPacket, 2329),
      ROW(Answer, 672, GCGameDataAfterLoginAnsPacket, 2357),
      ROW(Answer, 674, GCLoadMailAnsPacket, 2435),
      ROW(Answer, 677, GCReadMailAnsPacket, 2439),
      ROW(Answer, 678, GCDeleteMailAnsPacket, 2440),
      ROW(Answer, 683, GCDeleteMailListAnsPacket, 2448),
      ROW(Answer, 685, GCReadMailListAnsPacket, 2450),
      ROW(Answer, 687, GCRefreshMissionAnsPacket, 5202),
      ROW(Answer, 689, GCRefreshMissionListAnsPacket, 5204),
      ROW(Answer, 692, GCStartMissionAnsPacket, 5207),
      ROW(Answer, 694, GCEndMissionAnsPacket, 5209),
      ROW(Answer, 696, GCMissionReduceEndTimeAnsPacket, 5211),
      ROW(Answer, 700, GCReceiveMountFirstRewardAnsPacket, 5702),
      ROW(Answer, 702, GCRegisterMountAnsPacket, 5704),
      ROW(Answer, 704, GCElevateMountAnsPacket, 5706),
      ROW(Answer, 706, GCEquipMountAnsPacket, 5708),
      ROW(Answer, 708, GCUnEquipMountAnsPacket, 5710),
      ROW(Answer, 710, GCSendMountListAnsPacket, 5712),
      ROW(Answer, 711, GCUpdateMountNotifyPacket, 5713),
      ROW(Answer, 712, GCAcquireMountBabyNotifyPacket, 5714),
      ROW(Answer, 714, GCTryTameMountBabyAnsPacket, 5716),
      ROW(Answer, 716, GCReleaseTameMountBabyAnsPacket, 5718),
      ROW(Answer, 720, GCImmediatePassEventLevelUpAnsPacket, 5902),
      ROW(Answer, 722, GCCompletePassEventQuestAnsPacket, 5904),
      ROW(Answer, 724, GCManyCompletePassQuestAnsPacket, 5911),
      ROW(Answer, 726, GCReceivePassEventRewardAnsPacket, 5908),
      ROW(Answer, 728, GCReceivePassEventManyRewardAnsPacket, 5910),
      ROW(Answer, 729, GCPassEventNotifyPacket, 5912),
      ROW(Answer, 730, GCPassEventQuestListNotifyPacket, 5913),
      ROW(Answer, 731, GCPassEventLevelRewardListNotifyPacket, 5914),
      ROW(Answer, 732, GCUpdatePassEventNotifyPacket, 5915),
      ROW(Answer, 733, GCUpdatePassEventQuestListNotifyPacket, 5916),
      ROW(Answer, 734, GCUpdatePassEventRewardLevelListNotifyPacket, 5917),
      ROW(Answer, 741, GCReceiveRewardAnsPacket, 3333),
      ROW(Answer, 746, GCReceiveManyRewardAnsPacket, 3368),
      ROW(Answer, 748, GCQuestCompleteReceiveRewardAnsPacket, 3385),
      ROW(Answer, 756, GCReceiveMainQuestRewardAnsPacket, 3391),
      ROW(Answer, 760, GCRankListAnsPacket, 3473),
      ROW(Answer, 762, GCRankDetailInfoAnsPacket, 3475),
      ROW(Answer, 764, GCStartSearchAnsPacket, 4802),
      ROW(Answer, 766, GCEndSearchAnsPacket, 4804),
      ROW(Answer, 768, GCSearchRefreshAnsPacket, 4806),
      ROW(Answer, 770, GCRetrySearchAnsPacket, 4808),
      ROW(Answer, 772, GCStartCaptureAnsPacket, 4810),
      ROW(Answer, 774, GCTryCaptureAnsPacket, 4816),
      ROW(Answer, 776, GCRetryCaptureAnsPacket, 4812),
      ROW(Answer, 778, GCDeleteSearchProgressAnsPacket, 4814),
      ROW(Answer, 780, GCSearchTicketDiamondChargeAnsPacket, 4818),
      ROW(Answer, 782, GCReceiveSearchRewardAnsPacket, 4820),
      ROW(Answer, 784, GCReceiveSearchRewardAllAnsPacket, 4822),
      ROW(Answer, 787, GCReceiveSearchCaptureMissionRewardAnsPacket, 4825),
      ROW(Answer, 789, GCShopMainInfoAnsPacket, 5402),
      ROW(Answer, 791, GCShopMainMerchandiseInfoAnsPacket, 5404),
      ROW(Answer, 793, GCShopMainPurchaseAnsPacket, 5407),
      ROW(Answer, 795, GCShopMainUserStateAnsPacket, 5409),
      ROW(Answer, 797, GCShopMainPurchaseCashAnsPacket, 5411),
      ROW(Answer, 799, GCShopMainTestPurchaseCashAnsPacket, 5413),
      ROW(Answer, 801, GCShopMainTotalGachaLimitedWishPointAnsPacket, 5415),
      ROW(Answer, 802, GCShopMainPopUpStoreNewInfoNotifyPacket, 5416),
      ROW(Answer, 803, GCShopMainPopUpStoreProcessionNotifyPacket, 5417),
      ROW(Answer, 805, GCStartStageAnsPacket, 3874),
      ROW(Answer, 807, GCEndStageAnsPacket, 3876),
      ROW(Answer, 809, GCStageDataAnsPacket, 3878),
      ROW(Answer, 811, GCReceiveStageAreaRewardAnsPacket, 3880),
      ROW(Answer, 814, GCEnterTotalWarAnsPacket, 4902),
      ROW(Answer, 816, GCStartTotalWarAnsPacket, 4904),
      ROW(Answer, 818, GCEndTotalWarAnsPacket, 4906),
      ROW(Answer, 820, GCReceiveTotalWarScoreRewardAnsPacket, 4908),
      ROW(Answer, 822, GCReceiveTotalWarRankingRewardAnsPacket, 4910),
      ROW(Answer, 826, GCBuildingPubTrickeryAnsPacket, 5039),
      ROW(Answer, 828, GCReceiveSearchCaptureMissionRewardAllAnsPacket, 4828),
      ROW(Answer, 831, GCStageTicketDiamondChargeAnsPacket, 3883),
      ROW(Answer, 833, GCUpdateCostumeEquipInfoAnsPacket, 6008),
      ROW(Answer, 836, GCRegisterEquipmentAllAnsPacket, 5616),
      ROW(Answer, 838, GCRegisterMountAllAnsPacket, 5722),
      ROW(Answer, 840, GCEquipEquipmentAllAnsPacket, 5618),
      ROW(Answer, 842, GCChangeSearchLevelAnsPacket, 4830),
      ROW(Answer, 844, GCReceiveEquipmentFirstRewardAllAnsPacket, 5620),
      ROW(Answer, 846, GCReceiveMountFirstRewardAllAnsPacket, 5724),
      // requests
      ROW(Request, 525, CGAdminCommandReqPacket, 130),
      ROW(Request, 529, CGCreateBuildingReqPacket, 514),
      ROW(Request, 531, CGLevelUpBuildingReqPacket, 516),
      ROW(Request, 533, CGUpdateSkinBuildingReqPacket, 518),
      ROW(Request, 535, CGBuildingAssignReqPacket, 520),
      ROW(Request, 537, CGBuildingUnAssignReqPacket, 527),
      ROW(Request, 539, CGBuildingCompleteReqPacket, 522),
      ROW(Request, 541, CGBuildingReduceEndTimeReqPacket, 524),
      ROW(Request, 544, CGBuildingDataReqPacket, 629),
      ROW(Request, 546, CGBuildingMarkCharacterReqPacket, 533),
      ROW(Request, 548, CGBuildingDataAllReqPacket, 633),
      ROW(Request, 550, CGBuildingMountReadySlotReqPacket, 5001),
      ROW(Request, 553, CGBuildingMountTrainingReqPacket, 5003),
      ROW(Request, 556, CGBuildingMountTrainStartReqPacket, 5005),
      ROW(Request, 558, CGBuildingMountTrainReduceEndTimeReqPacket, 5007),
      ROW(Request, 560, CGBuildingMountTrainCompleteReqPacket, 5009),
      ROW(Request, 562, CGBuildingProduceGainReqPacket, 5013),
      ROW(Request, 564, CGBuildingBankDepositReqPacket, 5017),
      ROW(Request, 566, CGBuildingBankWithdrawalReqPacket, 5019),
      ROW(Request, 568, CGBuildingBankDepositInfoReqPacket, 5021),
      ROW(Request, 570, CGBuildingFountainInfoReqPacket, 5023),
      ROW(Request, 572, CGBuildingFountainRouletteReqPacket, 5025),
      ROW(Request, 574, CGBuildingProduceInfoReqPacket, 5029),
      ROW(Request, 576, CGBuildingWarehouseInfoReqPacket, 5031),
      ROW(Request, 578, CGBuildingEffectValueListReqPacket, 5027),
      ROW(Request, 581, CGBuildingProduceInfoDataAllReqPacket, 5034),
      ROW(Request, 583, CGBuildingAssignReduceCoolTimeReqPacket, 5036),
      ROW(Request, 585, CGUpdateCharacterGradeReqPacket, 4700),
      ROW(Request, 587, CGUpdateCharacterLevelReqPacket, 4702),
      ROW(Request, 589, CGUpdateCharacterSkillLevelReqPacket, 4704),
      ROW(Request, 592, CGUpdateCharacterSlotExpandReqPacket, 4709),
      ROW(Request, 594, CGSendCharacterDeckListReqPacket, 4721),
      ROW(Request, 596, CGAllCharacterListReqPacket, 4717),
      ROW(Request, 597, CGChangeNickNameReqPacket, 4722),
      ROW(Request, 599, CGSellCharacterReqPacket, 4724),
      ROW(Request, 601, CGReceivePlatformRewardReqPacket, 4726),
      ROW(Request, 603, CGHeartBeatReqPacket, 4728),
      ROW(Request, 605, CGUpdateHeroLevelReqPacket, 4730),
      ROW(Request, 607, CGEquipCostumeReqPacket, 6001),
      ROW(Request, 609, CGUnEquipCostumeReqPacket, 6003),
      ROW(Request, 613, CGStartCraftReqPacket, 5301),
      ROW(Request, 615, CGEndCraftReqPacket, 5303),
      ROW(Request, 617, CGCraftReduceEndTimeReqPacket, 5305),
      ROW(Request, 619, CGCraftDataReqPacket, 5307),
      ROW(Request, 621, CGReceiveEquipmentFirstRewardReqPacket, 5601),
      ROW(Request, 623, CGRegisterEquipmentReqPacket, 5603),
      ROW(Request, 625, CGElevateEquipmentReqPacket, 5605),
      ROW(Request, 627, CGEquipEquipmentReqPacket, 5607),
      ROW(Request, 629, CGUnEquipEquipmentReqPacket, 5609),
      ROW(Request, 632, CGSendEquipmentListReqPacket, 5612),
      ROW(Request, 635, CGEventAttendanceInfoReqPacket, 5501),
      ROW(Request, 637, CGEventAttendanceCompleteReqPacket, 5503),
      ROW(Request, 642, CGUseItemReqPacket, 2113),
      ROW(Request, 644, CGLoginItemListReqPacket, 2138),
      ROW(Request, 646, CGSellItemReqPacket, 2140),
      ROW(Request, 648, CGLoginReqPacket, 2306),
      ROW(Request, 649, CGDevLoginReqPacket, 2307),
      ROW(Request, 650, CGReconnectPacket, 2308),
      ROW(Request, 651, CGDeleteUserReqPacket, 2310),
      ROW(Request, 655, CGLoginDataReqPacket, 2315),
      ROW(Request, 657, GCRequestAnsPacket, 2320),
      ROW(Request, 661, CGUpdateServerTimeReqPacket, 2332),
      ROW(Request, 665, CGLoginQuestDataReqPacket, 2351),
      ROW(Request, 669, CGAddNewLoginPlatformTypeReqPacket, 2328),
      ROW(Request, 671, CGGameDataAfterLoginReqPacket, 2356),
      ROW(Request, 673, CGLoadMailReqPacket, 2434),
      ROW(Request, 675, CGReadMailReqPacket, 2436),
      ROW(Request, 676, CGDeleteMailReqPacket, 2437),
      ROW(Request, 682, CGDeleteMailListReqPacket, 2447),
      ROW(Request, 684, CGReadMailListReqPacket, 2449),
      ROW(Request, 686, CGRefreshMissionReqPacket, 5201),
      ROW(Request, 688, CGRefreshMissionListReqPacket, 5203),
      ROW(Request, 691, CGStartMissionReqPacket, 5206),
      ROW(Request, 693, CGEndMissionReqPacket, 5208),
      ROW(Request, 695, CGMissionReduceEndTimeReqPacket, 5210),
      ROW(Request, 697, CGMissionDataReqPacket, 5212),
      ROW(Request, 699, CGReceiveMountFirstRewardReqPacket, 5701),
      ROW(Request, 701, CGRegisterMountReqPacket, 5703),
      ROW(Request, 703, CGElevateMountReqPacket, 5705),
      ROW(Request, 705, CGEquipMountReqPacket, 5707),
      ROW(Request, 707, CGUnEquipMountReqPacket, 5709),
      ROW(Request, 709, CGSendMountListReqPacket, 5711),
      ROW(Request, 713, CGTryTameMountBabyReqPacket, 5715),
      ROW(Request, 715, CGReleaseTameMountBabyReqPacket, 5717),
      ROW(Request, 719, CGImmediatePassEventLevelUpReqPacket, 5901),
      ROW(Request, 721, CGCompletePassEventQuestReqPacket, 5903),
      ROW(Request, 723, CGManyCompletePassEventQuestReqPacket, 5905),
      ROW(Request, 725, CGReceivePassEventRewardReqPacket, 5907),
      ROW(Request, 727, CGReceivePassEventManyRewardReqPacket, 5909),
      ROW(Request, 735, CGUpdateDeckReqPacket, 3084),
      ROW(Request, 740, CGReceiveRewardReqPacket, 3331),
      ROW(Request, 745, CGReceiveManyRewardReqPacket, 3367),
      ROW(Request, 747, CGQuestCompleteReceiveRewardReqPacket, 3384),
      ROW(Request, 754, CGQuestResetListReqPacket, 3389),
      ROW(Request, 755, CGReceiveMainQuestRewardReqPacket, 3390),
      ROW(Request, 757, CGMyRankReqPacket, 3462),
      ROW(Request, 759, CGRankListReqPacket, 3472),
      ROW(Request, 761, CGRankDetailInfoReqPacket, 3474),
      ROW(Request, 763, CGStartSearchReqPacket, 4801),
      ROW(Request, 765, CGEndSearchReqPacket, 4803),
      ROW(Request, 767, CGSearchRefreshReqPacket, 4805),
      ROW(Request, 769, CGRetrySearchReqPacket, 4807),
      ROW(Request, 771, CGStartCaptureReqPacket, 4809),
      ROW(Request, 773, CGTryCaptureReqPacket, 4815),
      ROW(Request, 775, CGRetryCaptureReqPacket, 4811),
      ROW(Request, 777, CGDeleteSearchProgressReqPacket, 4813),
      ROW(Request, 779, CGSearchTicketDiamondChargeReqPacket, 4817),
      ROW(Request, 781, CGReceiveSearchRewardReqPacket, 4819),
      ROW(Request, 783, CGReceiveSearchRewardAllReqPacket, 4821),
      ROW(Request, 786, CGReceiveSearchCaptureMissionRewardReqPacket, 4824),
      ROW(Request, 788, CGShopMainInfoReqPacket, 5401),
      ROW(Request, 790, CGShopMainMerchandiseInfoReqPacket, 5403),
      ROW(Request, 792, CGShopMainPurchaseReqPacket, 5406),
      ROW(Request, 794, CGShopMainUserStateReqPacket, 5408),
      ROW(Request, 796, CGShopMainPurchaseCashReqPacket, 5410),
      ROW(Request, 798, CGShopMainTestPurchaseCashReqPacket, 5412),
      ROW(Request, 800, CGShopMainTotalGachaLimitedWishPointReqPacket, 5414),
      ROW(Request, 804, CGStartStageReqPacket, 3873),
      ROW(Request, 806, CGEndStageReqPacket, 3875),
      ROW(Request, 808, CGStageDataReqPacket, 3877),
      ROW(Request, 810, CGReceiveStageAreaRewardReqPacket, 3879),
      ROW(Request, 813, CGEnterTotalWarReqPacket, 4901),
      ROW(Request, 815, CGStartTotalWarReqPacket, 4903),
      ROW(Request, 817, CGEndTotalWarReqPacket, 4905),
      ROW(Request, 819, CGReceiveTotalWarScoreRewardReqPacket, 4907),
      ROW(Request, 821, CGReceiveTotalWarRankingRewardReqPacket, 4909),
      ROW(Request, 825, CGBuildingPubTrickeryReqPacket, 5038),
      ROW(Request, 827, CGReceiveSearchCaptureMissionRewardAllReqPacket, 4827),
      ROW(Request, 830, CGStageTicketDiamondChargeReqPacket, 3882),
      ROW(Request, 832, CGUpdateCostumeEquipInfoReqPacket, 6007),
      ROW(Request, 835, CGRegisterEquipmentAllReqPacket, 5615),
      ROW(Request, 837, CGRegisterMountAllReqPacket, 5721),
      ROW(Request, 839, CGEquipEquipmentAllReqPacket, 5617),
      ROW(Request, 841, CGChangeSearchLevelReqPacket, 4829),
      ROW(Request, 843, CGReceiveEquipmentFirstRewardAllReqPacket, 5619),
      ROW(Request, 845, CGReceiveMountFirstRewardAllReqPacket, 5723),
  };
  return rows;
}

// The two root fields that wrap another class. They belong to the same number range as the classes
// but have no row in Rows(), so the tests handle them separately.
constexpr int AnswerBase = 523;
constexpr int RequestBase = 524;

// Writes the protobuf base-128 form: seven bits per byte, lowest group first, with the high bit
// set on every byte except the last. The header value of field 527 is 527 * 8 + 2 = 4218, which
// becomes FA 20: the low seven bits are 7A, plus the continuation bit, and 4218 >> 7 is 20 in hex.
void Varint(std::vector<std::byte>& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<std::byte>((v & 0x7f) | 0x80));
    v >>= 7;
  }
  // Stands outside the loop so that zero still yields one byte, 00. Field() relies on this to
  // write the length of an empty payload.
  out.push_back(static_cast<std::byte>(v));
}

// A length-delimited field holding `payload`.
std::vector<std::byte> Field(int number, const std::vector<std::byte>& payload = {}) {
  std::vector<std::byte> out;
  // The header packs the field number above three bits of wire type; type 2 means that a length
  // and that many bytes follow. The cast comes first so the shift works on the 64-bit value Varint
  // takes.
  Varint(out, static_cast<uint64_t>(number) << 3 | 2);
  // The length is written even when it is zero. Field(652) is therefore the three bytes E2 28 00,
  // a field that is present but empty, which is enough to select a class.
  Varint(out, payload.size());
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

// Places two encoded fields one after the other, which in protobuf is a message holding both in
// that order. The first argument is taken by value, so the caller's bytes stay unchanged and can
// be used again for the next number.
std::vector<std::byte> Join(std::vector<std::byte> a, const std::vector<std::byte>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The header bytes a body starts with: the root's field, then for a base the
// payload's length and the inner field's header.
std::vector<std::byte> Header(int number) {
  // The same header as in Field(), but without a length, because the payload size of a real packet
  // is not fixed. Numbers 523 to 846 all encode to two bytes here: 523 gives 4186, or DA 20, and
  // the largest gives 6770, still below the 16384 that would need a third byte.
  std::vector<std::byte> out;
  Varint(out, static_cast<uint64_t>(number) << 3 | 2);
  return out;
}

// The size test comes first and short-circuits, so std::equal never reads past the end of a short
// body; such a body simply does not match. The argument at lets the caller look behind an outer
// header.
bool StartsWith(const std::vector<std::byte>& body, const std::vector<std::byte>& head, size_t at = 0) {
  return body.size() >= at + head.size() && std::equal(head.begin(), head.end(), body.begin() + at);
}

std::unique_ptr<PacketBase> Decode(const std::vector<std::byte>& body) { return Game.Deserialize(body); }

// Only a CodecError counts as refusal. Another kind of exception passes through and fails the
// test, so a crash of a different sort is not mistaken for a correct rejection. The decoded packet
// is dropped, since only success or failure matters.
bool Fails(const std::vector<std::byte>& body) {
  try {
    Decode(body);
  } catch (const CodecError&) {
    return true;
  }
  return false;
}

}  // namespace

TEST(SubtypeTables, NumbersAreOneGaplessRangeEachUsedOnce) {
  // The two bases are entered in advance, so a row that reused 523 or 524 would be reported as a
  // duplicate too.
  std::set<int> numbers{AnswerBase, RequestBase};
  // The root count starts at 2 for the bases, which are root fields without a row. The 55 expected
  // below is thus 53 root rows plus these two.
  size_t perLevel[3] = {2, 0, 0};
  for (const SubtypeRow& row : Rows()) {
    // insert() reports false in second when the number is already present, so each repeat is named
    // while the loop goes on.
    EXPECT_TRUE(numbers.insert(row.number).second) << row.number << " twice";
    ++perLevel[static_cast<int>(row.level)];
  }
  // The counts per level notice a class that was moved to another group with its number unchanged,
  // which the set of numbers alone would not show.
  EXPECT_EQ(perLevel[0], 55u);
  EXPECT_EQ(perLevel[1], 133u);
  EXPECT_EQ(perLevel[2], 136u);
  // Smallest, largest and size together prove that there is no gap: 846 - 523 + 1 is 324, so 324
  // different numbers between those ends must fill every place. Adding a class means changing the
  // largest number, the size and one level count.
  EXPECT_EQ(*numbers.begin(), 523);
  EXPECT_EQ(*numbers.rbegin(), 846);
  EXPECT_EQ(numbers.size(), 324u);
}

TEST(SubtypeTables, EveryClassTravelsUnderItsNumberAtItsLevelAndComesBackWithItsId) {
  for (const SubtypeRow& row : Rows()) {
    SCOPED_TRACE(row.name);
    const auto packet = row.make();
    // Checked before anything is encoded, so a wrong id in the class itself is told apart from one
    // lost on the way through the serializer.
    EXPECT_EQ(packet->PacketId, row.id);
    std::vector<std::byte> body;
    Game.Serialize(body, *packet);
    if (row.level == Level::Root) {
      // A root class is written directly: its own header is the first thing in the body, with no
      // wrapper around it.
      EXPECT_TRUE(StartsWith(body, Header(row.number))) << Hex(body);
    } else {
      // A class inside a base is written in two layers. GCCreateBuildingAnsPacket, number 530,
      // starts with DA 20 for field 523, then one length byte, then 92 21 for its own field.
      const int base = row.level == Level::Answer ? AnswerBase : RequestBase;
      // Asserted, not just expected, because the next check finds the inner header by position:
      // two header bytes plus one length byte, so offset 3. The class's field must come first in
      // the base payload. A default object whose payload reached 128 bytes would need a second
      // length byte, and the offset would no longer fit.
      ASSERT_TRUE(StartsWith(body, Header(base))) << Hex(body);
      // The base's payload length is one byte for every default object here.
      EXPECT_TRUE(StartsWith(body, Header(row.number), Header(base).size() + 1)) << Hex(body);
    }
    const auto back = Decode(body);
    // Stops the test before the lines below would dereference a null pointer.
    ASSERT_NE(back, nullptr);
    // The type id shows that the same concrete class came back, and the PacketId below that it
    // still carries its number from the table. Other members are not compared here.
    EXPECT_EQ(back->ModelTypeId(), packet->ModelTypeId());
    EXPECT_EQ(back->PacketId, row.id);
  }
}

// Every number of the range at every level: it selects its own class at its
// own level only, and is an unknown field everywhere else.
TEST(SubtypeTables, ANumberSelectsAClassOnlyAtItsOwnLevel) {
  std::map<int, const SubtypeRow*> byNumber;
  // Stores addresses of rows in the static table, which stay valid for the whole test. Uniqueness
  // is checked in the count test; here a repeated number would silently replace the earlier row.
  for (const SubtypeRow& row : Rows()) byNumber[row.number] = &row;
  // Known valid content for each base, used below as the neighbour of the number under test. Since
  // these classes add no fields of their own, an empty field is a complete object.
  const auto answerAlone = Field(652);   // GCDeleteUserAnsPacket, no own fields
  const auto requestAlone = Field(603);  // CGHeartBeatReqPacket, no own fields
  for (int n = 523; n <= 846; ++n) {
    SCOPED_TRACE(n);
    const auto it = byNumber.find(n);
    // The two bases have no row, so they get Root only as a filler. The checks below must test
    // base before they use the iterator, because for 523 and 524 it is the end of the map and must
    // not be dereferenced.
    const Level level = it == byNumber.end() ? Level::Root : it->second->level;
    const bool base = n == AnswerBase || n == RequestBase;

    // At the root.
    if (base) {
      // A base is only a wrapper: with no inner field there is no class to create, so decoding
      // throws instead of returning an empty object.
      EXPECT_TRUE(Fails(Field(n))) << "an empty base payload makes nothing";
    } else if (level == Level::Root) {
      // The payload is empty, so no id travels in the body. The expected value can only come from
      // the class that the number selected.
      EXPECT_EQ(Decode(Field(n))->PacketId, it->second->id);
    } else {
      // A number that belongs inside a base is just an unknown field at the root. It is skipped
      // without an error, and what remains is a plain PacketBase: Field(530) alone does not
      // produce GCCreateBuildingAnsPacket.
      EXPECT_EQ(Decode(Field(n))->ModelTypeId(), TypeId::PacketBase);
    }

    // Inside 523 and 524: before the class's field, and after it.
    for (const Level inner : {Level::Answer, Level::Request}) {
      // Picks the wrapper and its known content for this round, so each number is tried inside 523
      // and inside 524 whatever its own level is.
      const int outer = inner == Level::Answer ? AnswerBase : RequestBase;
      const auto& alone = inner == Level::Answer ? answerAlone : requestAlone;
      // Must name the same fields as answerAlone and requestAlone above; it is used to leave out
      // the case where the number under test is that very field.
      const int aloneNumber = inner == Level::Answer ? 652 : 603;
      // The first branch is the number at home. The other one takes root numbers, numbers of the
      // opposite base, and 523 and 524 themselves, which mean nothing inside a base.
      if (!base && level == inner) {
        // For 530 the body is DA 20 03 92 21 00: the outer field holds three bytes, which are the
        // inner header and a zero length.
        EXPECT_EQ(Decode(Field(outer, Field(n)))->PacketId, it->second->id);
        // For the neighbour's own number the joined payload would repeat one field and not name
        // two classes, so the check would ask something else.
        if (n != aloneNumber) {
          // Once the first class is chosen, a second class field in the same base is an error, not
          // a replacement and not something to skip.
          EXPECT_TRUE(Fails(Field(outer, Join(alone, Field(n))))) << "two classes in one base";
        }
      } else {
        // Position decides the outcome. Before the class's field there is no object yet that could
        // pass over the unknown one, so decoding fails; the next check uses the same two fields in
        // reverse order and succeeds.
        EXPECT_TRUE(Fails(Field(outer, Join(Field(n), alone)))) << "an unknown field before the class";
        const auto skipped = Decode(Field(outer, Join(alone, Field(n))));
        // 2311 is the id of GCDeleteUserAnsPacket and 4728 that of CGHeartBeatReqPacket, so the
        // neighbour was decoded as if the extra field were not there. An exception from Decode in
        // the line above would fail the test as well.
        EXPECT_EQ(skipped->PacketId, inner == Level::Answer ? 2311 : 4728) << "skipped after the class";
      }
    }
  }
}
