/*
 * Checks the main quest line from one server record up to the window and its popup. The tables
 * chain steps within a chapter and chapters to one another, and the list manager derives the state
 * of each chapter and step from the record. The manager test reads these states directly, while
 * the window tests place a record in the mirror, open the window and read headers and steps back
 * as short strings. Touches change which chapters are open, and the main quest notice rebuilds the
 * rows.
 */
#include <memory>
#include <string>
#include <vector>

#include "QuestFixture.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/DisableStateButton.h"
#include "quest/UIMainQuest.h"

using VantrelPuzzle::Data::QuestProgressState;
using VantrelPuzzle::Quest::MainQuestItemChapter;
using VantrelPuzzle::Quest::MainQuestItemSub;
using VantrelPuzzle::Quest::MainQuestListDataMgr;
using VantrelPuzzle::Quest::QuestSubViewItemData;
using VantrelPuzzle::Quest::UIMainQuest;
using VantrelPuzzle::Quest::UIMainQuestPopUp;

namespace {

constexpr auto L = QuestProgressState::LOCK;
constexpr auto O = QuestProgressState::ONGOING;
constexpr auto R = QuestProgressState::GETITEMREADY;
constexpr auto C = QuestProgressState::COMPLET;

// Three chapters: 101-102, 201-205 (203 has no reward), 301; every step needs 2.
class MainQuestTest : public QuestTest {
 public:
  void SetUp() override {
    QuestTest::SetUp();
    std::vector<Row> rows;
    auto step = [&](int id, int next) {
      Row r{id, OT::SearchBattleWin, OC::None};
      r.count = 2;
      r.questType = 1;
      r.next = next;
      // Reward id 0 leaves 203 without a reward, which makes the popup offer a different button
      // once the step is ready.
      r.rewardId = id == 203 ? 0 : 1;
      r.rewardCount = 5;
      rows.push_back(r);
    };
    step(101, 102), step(102, 0);
    step(201, 202), step(202, 203), step(203, 204), step(204, 205), step(205, 0);
    step(301, 0);
    // A chapter names its first step and the next chapter; 0 ends the chapter chain, as it ends
    // the chain of steps above.
    auto chapter = [](int id, int first, int next) {
      return nlohmann::json{{"Id", id},
                            {"QuestTableId", first},
                            {"ChapterTitleOrder", "Chapter " + std::to_string(id)},
                            {"ChapterTitle", "Title " + std::to_string(id)},
                            {"ChapterMainExplain", "Explain " + std::to_string(id)},
                            {"ChapterIcon", "c" + std::to_string(id)},
                            {"NextId", next},
                            {"IsUse", 1}};
    };
    Load(rows, {{"MainQuestTable", Rows("mainQuestDatas", nlohmann::json::array({chapter(1, 101, 2), chapter(2, 201, 3),
                                                                                 chapter(3, 301, 0)}))}});
    VantrelPuzzle::Localization::ImportSheet(
        "Key,ko,en\n"
        "Quest/Quest_SubItem_ONGOING,doing,doing\n"
        "Quest/Quest_SubItem_GETITEMREADY,ready,ready\n"
        "Quest/Quest_SubItem_COMPLET,done,done\n",
        "MainQuestTest.csv");
  }

  // A record names just one chapter and step. What comes before it counts as done and what comes
  // after as locked, unless IsLastStep marks the line as finished.
  static PellowBase::MainQuestData Record(int chapter, int quest, int64_t value, bool last = false) {
    PellowBase::MainQuestData r;
    r.MainQuestTableId = chapter;
    r.QuestTableId = quest;
    r.Value = value;
    r.IsLastStep = last;
    return r;
  }
};

// Flattens the steps of the chapters in list order: two, five and one make the eight entries
// compared in each case.
std::vector<QuestProgressState> StepStates(const MainQuestListDataMgr& m) {
  std::vector<QuestProgressState> out;
  for (const auto& chapter : m.GetMainQuestLists())
    for (const auto& step : chapter->subQuestListDatas) out.push_back(step->progressState);
  return out;
}

}  // namespace

TEST_F(MainQuestTest, ChaptersAndStepsFollowTheServerRecord) {
  struct Case {
    const char* what;
    PellowBase::MainQuestData record;
    std::vector<QuestProgressState> chapters;
    std::vector<QuestProgressState> steps;
    float currentProgress;
  };
  // Step 203 is the fifth of all, so four C precede it and three L follow. With value 1 of 2 it is
  // ongoing, with 2 of 2 ready, and its chapter stays ongoing in both. In the last case the value
  // is also 2, but the last-step flag turns the step and its chapter to done.
  const Case cases[] = {
      {"third of five, not done", Record(2, 203, 1), {C, O, L}, {C, C, C, C, O, L, L, L}, 2},
      {"third of five, done", Record(2, 203, 2), {C, O, L}, {C, C, C, C, R, L, L, L}, 2},
      {"first step of the line", Record(1, 101, 0), {O, L, L}, {O, L, L, L, L, L, L, L}, 0},
      {"the whole line finished", Record(3, 301, 2, true), {C, C, C}, {C, C, C, C, C, C, C, C}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MainQuestListDataMgr m;
    m.Init(c.record);
    ASSERT_EQ(m.GetItemCount(), 3);
    std::vector<QuestProgressState> chapters;
    for (const auto& chapter : m.GetMainQuestLists()) {
      chapters.push_back(chapter->questState);
      EXPECT_EQ(chapter->expandState, chapter->questState == O);
    }
    EXPECT_EQ(chapters, c.chapters);
    EXPECT_EQ(StepStates(m), c.steps);
    const auto* current = m.GetItemDataById(c.record.MainQuestTableId);
    ASSERT_NE(current, nullptr);
    // For an ongoing chapter this counts the finished steps before the current one: 203 is third
    // in its chapter, so 2 even when it is ready.
    EXPECT_FLOAT_EQ(current->progressCount, c.currentProgress);
  }

  MainQuestListDataMgr m;
  m.Init(Record(2, 203, 1));
  const auto* chapter = m.GetItemDataByIndex(1);
  ASSERT_EQ(chapter->ChildCount(), 5);
  const QuestSubViewItemData* current = chapter->GetChild(2);
  EXPECT_EQ(current->mainChapterOderNum, 2);
  // Step numbers count on over the chapters.
  EXPECT_EQ(current->subOderNum, 5);
  EXPECT_EQ(current->succesCount, 1);
  EXPECT_EQ(current->completeCount, 2);
  // The step after the current one is locked and keeps a goal of 0, although its table row needs
  // 2.
  EXPECT_EQ(chapter->GetChild(3)->completeCount, 0);
  EXPECT_EQ(chapter->GetChild(5), nullptr);
  EXPECT_EQ(chapter->GetChild(-1), nullptr);
  EXPECT_EQ(m.GetItemDataByIndex(3), nullptr);
  EXPECT_EQ(m.GetItemDataById(9), nullptr);
}

namespace {

class MainQuestWindowTest : public MainQuestTest {
 public:
  UIMainQuest* Open(const PellowBase::MainQuestData& record) {
    // The record has to be in the mirror before the window opens, because the rows are built from
    // it.
    mirror->MainQuestInfo = record;
    auto* go = Engine::GameObject::CreateUI("UIMainQuest");
    auto* ui = static_cast<UIMainQuest*>(UIMainQuest::Make(go, nlohmann::json::object()));
    ui->OnOpen();
    return ui;
  }
  // "H<progress>" for a header (with "+" open, "#" locked), "S<state text>" for a step.
  static std::vector<std::string> Shown(UIMainQuest* ui) {
    std::vector<std::string> out;
    for (auto* item : ui->questListScroll->ShownItems()) {
      if (auto* h = item->gameObject()->GetComponent<MainQuestItemChapter>()) {
        std::string s = "H" + h->progressText->text();
        if (h->openGroup->activeSelf()) s += "+";
        if (h->lockObject->activeSelf()) s += "#";
        out.push_back(s);
      } else if (auto* r = item->gameObject()->GetComponent<MainQuestItemSub>()) {
        out.push_back("S" + r->tmpState->text() + (r->lockObject->activeSelf() ? "#" : ""));
      }
    }
    return out;
  }
  template <typename T>
  static T* ShownAt(UIMainQuest* ui, size_t index) {
    auto items = ui->questListScroll->ShownItems();
    // Gives null past the end or when the item is of the other kind, so a test that uses the
    // result at once must know the row's place.
    return index < items.size() ? items[index]->gameObject()->GetComponent<T>() : nullptr;
  }
};

}  // namespace

TEST_F(MainQuestWindowTest, OpensOnTheCurrentChapterAndTogglesTouchedChapters) {
  UIMainQuest* ui = Open(Record(2, 203, 1));
  // Two of the five steps in chapter 2 are done, hence 2 / 5 = 40%. Three headers and the five
  // steps of the open chapter make eight rows.
  EXPECT_EQ(Shown(ui), (std::vector<std::string>{"H100%", "H40%+", "Sdone", "Sdone", "Sdoing", "S#", "S#", "H0%#"}));
  auto* current = ShownAt<MainQuestItemChapter>(ui, 1);
  EXPECT_FLOAT_EQ(current->progressIcon->fillAmount(), 0.4f);
  // tmpTitle takes the ChapterTitleOrder column and tmpTitleOder takes ChapterTitle, the reverse
  // of what their names suggest.
  EXPECT_EQ(current->tmpTitle->text(), "Chapter 2");
  EXPECT_EQ(current->tmpTitleOder->text(), "Title 2");

  // A locked chapter and a locked step ignore touches.
  int popups = 0;
  ShownAt<MainQuestItemSub>(ui, 5)->CallClickEvent.AddListener([&](auto) { ++popups; });
  ShownAt<MainQuestItemSub>(ui, 5)->OnClick();
  ShownAt<MainQuestItemChapter>(ui, 7)->OnClick();
  EXPECT_EQ(popups, 0);
  EXPECT_EQ(ui->questListScroll->ItemTotalCount(), 8);

  // Touching the first chapter opens it, touching the current one closes it.
  ShownAt<MainQuestItemChapter>(ui, 0)->OnClick();
  // Chapter 1 adds its two steps to the eight rows, which moves the header of chapter 2 from index
  // 1 to 3.
  EXPECT_EQ(ui->questListScroll->ItemTotalCount(), 10);
  EXPECT_EQ(Shown(ui)[0], "H100%+");
  ShownAt<MainQuestItemChapter>(ui, 3)->OnClick();
  EXPECT_EQ(Shown(ui), (std::vector<std::string>{"H100%+", "Sdone", "Sdone", "H40%", "H0%#"}));

  // The main quest notice rebuilds the rows and keeps the tree as touched;
  // the looks follow the rebuilt data, open for the current chapter only.
  mirror->MainQuestInfo = Record(2, 203, 2);
  mirror->CallNotifyQuestAction(PellowBase::QuestType::Main);
  EXPECT_EQ(Shown(ui), (std::vector<std::string>{"H100%", "Sdone", "Sdone", "H40%+", "H0%#"}));
  // Chapter 2 was left closed, so it must be opened before its steps can be read; 203 is then at
  // index 6.
  ShownAt<MainQuestItemChapter>(ui, 3)->OnClick();
  EXPECT_EQ(Shown(ui)[6], "Sready");

  // A closed window no longer hears the notice.
  ui->OnDestroy();
  mirror->MainQuestInfo = Record(2, 204, 0);
  mirror->CallNotifyQuestAction(PellowBase::QuestType::Main);
  EXPECT_EQ(Shown(ui)[6], "Sready");
}

TEST_F(MainQuestWindowTest, EachHeaderShowsItsChaptersIconOnceLoaded) {
  // Chapter 3's icon is not in the catalog: its header keeps no sprite.
  for (const char* address : {"FarmUI[c1]", "FarmUI[c2]"}) {
    Engine::CatalogEntry e;
    // The address is the ChapterIcon value inside FarmUI[...], so c1 and c2 resolve and c3
    // doesn't.
    e.address = address;
    e.type = Engine::AssetType::Sprite;
    e.name = address;
    e.width = e.height = 64;
    Engine::AssetCatalog::Register(e);
  }
  Drovane::AddressablesManager::Instance();
  UIMainQuest* ui = Open(Record(2, 203, 1));
  // Sprites arrive some frames after the request, so frames must run before they are read.
  Frame(4);
  auto iconOf = [&](size_t index) -> std::string {
    auto* header = ShownAt<MainQuestItemChapter>(ui, index);
    if (!header) return "no header";
    return header->mainIcon->sprite ? header->mainIcon->sprite->name : "none";
  };
  EXPECT_EQ(iconOf(0), "FarmUI[c1]");
  EXPECT_EQ(iconOf(1), "FarmUI[c2]");
  EXPECT_EQ(iconOf(7), "none");

  // A header filled twice before its first icon arrives shows the second chapter's.
  auto* header = ShownAt<MainQuestItemChapter>(ui, 1);
  // Both fills happen before a frame runs, so the first request may still be open at the second.
  // The result for chapter 2 must not replace the icon of chapter 1, whichever ends last.
  header->SetItemData(ui->_mainQuestDataMgr->GetMainQuestLists()[1]);
  header->SetItemData(ui->_mainQuestDataMgr->GetMainQuestLists()[0]);
  Frame(4);
  EXPECT_EQ(header->mainIcon->sprite->name, "FarmUI[c1]");
}

TEST_F(MainQuestWindowTest, TheFinishedLineShowsEveryChapterDoneAndOpensTheLast) {
  // The last chapter's steps show, though no chapter is ongoing to take the open look.
  UIMainQuest* ui = Open(Record(3, 301, 2, true));
  // No plus sign follows the last header, yet its step is listed: the open look follows the
  // ongoing state, while the list follows its own tree.
  EXPECT_EQ(Shown(ui), (std::vector<std::string>{"H100%", "H100%", "H100%", "Sdone"}));
  // A record naming no chapter opens with every chapter closed.
  UIMainQuest* lost = Open(Record(9, 901, 0));
  EXPECT_EQ(Shown(lost), (std::vector<std::string>{"H100%", "H100%", "H100%"}));
}

TEST_F(MainQuestWindowTest, AnOngoingChapterWithoutStepsShowsNoProgress) {
  auto* header = MainQuestItemChapter::Build(Engine::GameObject::CreateUI("header"));
  auto chapter = std::make_shared<VantrelPuzzle::Quest::MainQuestListItemData>();
  chapter->questState = O;
  chapter->progressCount = 1;
  // One step done out of no steps would divide by zero; the header must give 0 for both text and
  // fill.
  header->SetItemData(chapter);
  EXPECT_EQ(header->progressText->text(), "0%");
  EXPECT_FLOAT_EQ(header->progressIcon->fillAmount(), 0.0f);
}

TEST_F(MainQuestWindowTest, ThePopupShowsTheButtonsOfTheStepsState) {
  auto* go = Engine::GameObject::CreateUI("UIMainQuestPopUp");
  auto* popup = static_cast<UIMainQuestPopUp*>(UIMainQuestPopUp::Make(go, nlohmann::json::object()));
  struct Case {
    const char* what;
    PellowBase::MainQuestData record;
    int chapter, step;
    bool go, get, complet;
    bool brackets;
  };
  // Chapter and step are zero-based indexes. 202 has a reward, so ready shows BtnGet; 203 has
  // none, so it shows BtnComplet. Done and locked steps show no button and no progress in
  // brackets.
  const Case cases[] = {
      {"in progress", Record(2, 203, 1), 1, 2, true, false, false, true},
      {"ready with a reward", Record(2, 202, 2), 1, 1, false, true, false, true},
      {"ready without a reward", Record(2, 203, 2), 1, 2, false, false, true, true},
      {"done", Record(2, 203, 1), 1, 0, false, false, false, false},
      {"locked", Record(2, 203, 1), 2, 0, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MainQuestListDataMgr m;
    m.Init(c.record);
    // One popup serves all the cases, so InitData must also hide the buttons that the case before
    // it showed.
    popup->InitData(
        m.GetMainQuestLists()[static_cast<size_t>(c.chapter)]->subQuestListDatas[static_cast<size_t>(c.step)]);
    EXPECT_EQ(popup->BtnGo->gameObject()->activeSelf(), c.go);
    EXPECT_EQ(popup->BtnGet->gameObject()->activeSelf(), c.get);
    EXPECT_EQ(popup->BtnComplet->gameObject()->activeSelf(), c.complet);
    EXPECT_EQ(popup->TmpDec->text().find('(') != std::string::npos, c.brackets) << popup->TmpDec->text();
    EXPECT_EQ(popup->TmpExplain->text(), "Q/Sub_" + std::to_string(popup->qData->questTData->Id));
  }
}
