/*
 * Drives two UI components frame by frame and checks the state they leave behind. The bubble tests
 * show one shared instance over a target, then read back its position, texts and icon. Touches go
 * in through the injected input queue, so a frame must run before the bubble can react. The
 * dimming tests set an amount or a switch on a group, let frames pass and compare the colours of
 * its images.
 */
#include "AddressablesFixture.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "framework/ui/CommonBubblePop.h"
#include "framework/ui/ImageGroupDimmed.h"
#include "framework/ui/UICanvasTemplate.h"

using Drovane::CommonBubblePop;
using VantrelPuzzle::UI::ImageGroupDimmed;

namespace {

class CommonBubblePopTest : public AddressablesTest {
 protected:
  void SetUp() override {
    AddressablesTest::SetUp();
    Drovane::UICanvasTemplate::Build({});
    bubble = CommonBubblePop::Instance();
    target = Engine::GameObject::CreateUI("target");
    target->transform()->SetPosition({100.0f, 300.0f, 0.0f});
  }
  void Show(Engine::RectTransform* icon = nullptr, const std::string& addDesc = {}) {
    bubble->ShowBubblePop(target->transform(), icon, "title", "sub", addDesc, "desc");
  }
  // Press and release each get a frame of their own, so one call costs two frames, about 0.03 s at
  // 1/64 s a frame.
  static void Touch() {
    Engine::Input::InjectPointerDown(Engine::Vector2{5.0f, 5.0f}, 0);
    Frame();
    Engine::Input::InjectPointerUp(Engine::Vector2{5.0f, 5.0f}, 0);
    Frame();
  }
  CommonBubblePop* bubble = nullptr;
  Engine::GameObject* target = nullptr;
};

TEST_F(CommonBubblePopTest, SitsAboveTheTargetWithItsPointerAtTheEdge) {
  ASSERT_FALSE(bubble->IsShowing());
  Show();
  ASSERT_TRUE(bubble->IsShowing());
  Engine::RectTransform* rect = bubble->RectTransform();
  // Where the target's world position puts it, then 80 up and centred.
  Engine::Vector2 atTarget = rect->anchoredPosition() - Engine::Vector2{0.0f, 80.0f};
  // Moves the bubble itself onto the target, so its anchored position can be compared with the one
  // saved above. The next Show must place it again, which is why x is read only after that.
  rect->SetPosition(target->transform()->position());
  EXPECT_NEAR(atTarget.y, rect->anchoredPosition().y, 1e-3f);
  EXPECT_EQ(bubble->bubbleStartTriangleRectTr->anchoredPosition().y, -18.0f);
  Show();
  // The target stands at x = 100, yet the bubble stays centred: only the height follows the
  // target.
  EXPECT_EQ(bubble->RectTransform()->anchoredPosition().x, 0.0f);
  EXPECT_EQ(bubble->titleTxt->text(), "title");
  EXPECT_EQ(bubble->descTxt->text(), "desc");
  EXPECT_FALSE(bubble->titleAddDescBgObj->activeSelf());
  Show(nullptr, "more");
  EXPECT_TRUE(bubble->titleAddDescBgObj->activeSelf());
  EXPECT_EQ(bubble->titleAddDescTxt->text(), "more");
}

TEST_F(CommonBubblePopTest, TouchWithinTheGraceKeepsItAndALaterTouchHidesIt) {
  Show();
  Touch();  // 2 frames: within 0.1 s
  EXPECT_TRUE(bubble->IsShowing());
  // Six frames plus the two of the first touch make 8/64 = 0.125 s since Show, just past the 0.1 s
  // grace.
  Frame(6);
  Touch();
  EXPECT_FALSE(bubble->IsShowing());
}

TEST_F(CommonBubblePopTest, IconIsTakenOverAndTheLastOneGoes) {
  Engine::GameObject* first = Engine::GameObject::CreateUI("icon1");
  Show(first->rectTransform());
  EXPECT_EQ(first->parent(), bubble->detailIconPosRectTr->gameObject());
  Engine::GameObject* second = Engine::GameObject::CreateUI("icon2");
  // Stretched anchors, a size of 40 and an offset of 9 are all non-zero, so the zeros expected
  // below prove that the bubble resets an icon it takes over.
  second->rectTransform()->SetAnchorMin({0, 0});
  second->rectTransform()->SetAnchorMax({1, 1});
  second->rectTransform()->SetSizeDelta({40, 40});
  second->transform()->SetLocalPosition({9, 9, 0});
  // Taken while the first icon still exists; the raw pointer may not be used once the second Show
  // has replaced it.
  Engine::Ref<Engine::GameObject> firstRef(first);
  Show(second->rectTransform());
  Frame();
  EXPECT_FALSE(firstRef.IsAssigned());
  EXPECT_EQ(second->rectTransform()->sizeDelta(), Engine::Vector2(0, 0));
  EXPECT_EQ(second->transform()->localPosition(), Engine::Vector3(0, 0, 0));
}

class ImageGroupDimmedTest : public AddressablesTest {
 protected:
  void SetUp() override {
    AddressablesTest::SetUp();
    Engine::GameObject* root = Engine::GameObject::CreateUI("group");
    Engine::GameObject* child = Engine::GameObject::CreateUI("child");
    child->transform()->SetParent(root->transform(), false);
    child->SetActive(false);  // inactive images count too
    a = root->AddComponent<Engine::Image>();
    b = child->AddComponent<Engine::Image>();
    b->color = Engine::Color(0.5f, 0.5f, 0.5f, 0.5f);
    // Added last, so both images and the grey of b are in place whenever the group gathers them.
    dimmed = root->AddComponent<ImageGroupDimmed>();
  }
  Engine::Image* a = nullptr;
  Engine::Image* b = nullptr;
  ImageGroupDimmed* dimmed = nullptr;
};

TEST_F(ImageGroupDimmedTest, FollowsTheAmountAndTurnsBlackOnRequest) {
  ASSERT_EQ(dimmed->Images().size(), 2u);
  dimmed->amountDimmed = 0.5f;
  Frame();
  // Dimming subtracts the same step from each channel and leaves alpha alone: full dimming takes
  // 0.2, so an amount of 0.5 takes 0.1, giving 1.0 to 0.9 and 0.5 to 0.4.
  EXPECT_EQ(a->color, Engine::Color(0.9f, 0.9f, 0.9f, 1.0f));
  EXPECT_EQ(b->color, Engine::Color(0.4f, 0.4f, 0.4f, 0.5f));
  dimmed->ChangeColorToBlack(true);
  Frame();
  EXPECT_EQ(a->color, Engine::Color::black());
}

TEST_F(ImageGroupDimmedTest, ActivateAnimatesOnlyWithUpdateModeOff) {
  dimmed->Activate(true);
  Frame(40);
  EXPECT_EQ(a->color, Engine::Color::white());
  dimmed->UpdateMode = false;
  dimmed->Activate(true);
  Frame(40);
  EXPECT_EQ(a->color, Engine::Color(0.8f, 0.8f, 0.8f, 1.0f));
  dimmed->Activate(false);  // gathers again: today's colour is the new origin
  Frame(40);
  EXPECT_EQ(a->color, Engine::Color(0.8f, 0.8f, 0.8f, 1.0f));
}

}  // namespace
