/*
 * Checks the animator by running it for a counted number of 1/64 s frames and then reading its
 * state, its events and its recorded calls. Two controllers built from JSON feed the tests: one
 * with a looping idle and a one-shot start state, the other with shared clips, an any-state
 * trigger and a state behaviour. The tests that run frames use the Animating fixture, whose event
 * log notes the frame in which an event arrived. Since 64 frames make one second, the frame counts
 * follow directly from the clip times.
 */
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "VisualFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/core/Error.h"

using namespace Engine;

namespace {

AnimatorControllerPtr GaugeController() {
  // idle loops every 64 frames with Tick at its 16th. start lasts 32 frames and has an event on
  // both of its ends, so a step that misses either boundary shows up. The go transition leaves
  // from idle only, and the second layer serves the per-layer query and the clip list.
  return AnimatorController::FromJson(nlohmann::json::parse(R"({
    "name": "Gauge",
    "layers": [{
      "name": "Base Layer", "default": "idle",
      "states": [
        {"name": "idle", "length": 1.0, "loop": true, "events": [{"time": 0.25, "function": "Tick"}]},
        {"name": "start", "length": 0.5, "next": "idle",
         "events": [{"time": 0.0, "function": "Begin"}, {"time": 0.5, "function": "End", "int": 7}]}
      ],
      "transitions": [{"trigger": "go", "from": "idle", "to": "start"}]
    }, {
      "name": "Face", "states": [{"name": "blink", "length": 0.25, "loop": true}]
    }]
  })"));
}

// Stores the frame number beside the function name, so a test can check when an event was
// delivered and not just that it was.
struct EventLog : Component, IAnimationEventReceiver {
  std::vector<std::pair<int, std::string>> seen;
  void OnAnimationEvent(const AnimationEvent& e) override { seen.emplace_back(Time::frameCount(), e.functionName); }
};

class Animating : public VisualTest {
 protected:
  // The log sits on the same object as the animator, which is how it receives the events. Setting
  // the controller puts the animator in idle at time 0, so tests count their frames from this
  // call.
  Animator* Make() {
    GameObject* go = GameObject::Create("gauge");
    log = go->AddComponent<EventLog>();
    Animator* a = go->AddComponent<Animator>();
    a->SetController(GaugeController());
    return a;
  }
  // Points at the log of the latest Make call; a test that builds its own object has to set it
  // itself.
  EventLog* log = nullptr;
};

}  // namespace

TEST(AnimatorHash, IsCrc32OfTheUtf8Bytes) {
  struct Case {
    const char* text;
    uint32_t crc;
  };
  for (Case c : {Case{"", 0u}, Case{"a", 0xE8B7BE43u}, Case{"123456789", 0xCBF43926u},
                 Case{"The quick brown fox jumps over the lazy dog", 0x414FA339u}}) {
    // The hash is a signed int, so the cast matters: 0xE8B7BE43 is above the int range and is
    // expected as a negative number with the same bits.
    EXPECT_EQ(Animator::StringToHash(c.text), static_cast<int>(c.crc)) << c.text;
  }
}

TEST_F(Animating, EventsFireInTheFrameTheirTimePassesAndEveryLoop) {
  Animator* a = Make();
  // 15/64 s is about 0.234 s, one frame short of Tick at 0.25 s.
  Frames(15);
  EXPECT_TRUE(log->seen.empty());
  // Taken before the step, so it names the frame that is about to run.
  int first = Time::frameCount() + 1;
  Frames(1);  // 16/64 s = 0.25 s
  ASSERT_EQ(log->seen.size(), 1u);
  EXPECT_EQ(log->seen[0], std::make_pair(first, std::string("Tick")));
  // One whole loop of the 1 s clip brings the time back to Tick, 80 frames after the start.
  Frames(64);
  ASSERT_EQ(log->seen.size(), 2u);
  EXPECT_EQ(log->seen[1].first, first + 64);
  AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("idle"));
  // normalizedTime keeps counting over loops instead of wrapping: 80 frames of a 64-frame clip
  // give 1.25.
  EXPECT_FLOAT_EQ(info.normalizedTime, 80.0f / 64.0f);
  EXPECT_FLOAT_EQ(info.length, 1.0f);
}

TEST_F(Animating, PlayStartsAStateFromItsBeginningAndItsNextStateFollows) {
  Animator* a = Make();
  std::vector<std::string> heard;
  int token = a->onEvent.AddListener([&](const AnimationEvent& e) { heard.push_back(e.functionName); });
  // Ten frames stay below Tick's time, so the listener has heard nothing when start begins.
  Frames(10);
  a->Play("start");
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("start"));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  // An event at time 0 is not raised by Play itself; it comes with the first frame that advances
  // the state.
  Frames(1);
  EXPECT_EQ(heard, std::vector<std::string>{"Begin"});
  // With the frame before, 32 frames make 0.5 s. The event on the very end must still fire before
  // the state hands over to idle.
  Frames(31);
  EXPECT_EQ(heard, (std::vector<std::string>{"Begin", "End"}));
  EXPECT_EQ(a->currentStateName(), "idle") << "a finished state moves on to its next state";
  a->onEvent.RemoveListener(token);
  // The offset is a fraction of the length, so 0.5 means 0.25 s into the 0.5 s clip.
  a->Play(Animator::StringToHash("start"), 0, 0.5f);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  // The state passes its end again after 16 of these frames, but the listener is gone, so the
  // heard list stays at two.
  Frames(20);
  EXPECT_EQ(heard.size(), 2u);
  a->Play("missing");
  EXPECT_EQ(a->currentStateName(), "idle") << "unknown states change nothing";
}

TEST_F(Animating, TriggersFollowTransitionsAndAreRecorded) {
  Animator* a = Make();
  a->SetTrigger("go");
  EXPECT_TRUE(a->IsTriggerSet("go"));
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "start");
  EXPECT_FALSE(a->IsTriggerSet("go")) << "the transition used the trigger up";
  // Set again while in start, which has no transition for it. An unused trigger is kept, not
  // dropped at the end of the frame.
  a->SetTrigger("go");
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "start") << "no transition from start: the trigger waits";
  EXPECT_TRUE(a->IsTriggerSet("go"));
  a->ResetTrigger("go");
  a->SetBool("open", true);
  a->SetFloat("blend", 0.5f);
  a->SetInteger("step", 3);
  EXPECT_TRUE(a->GetBool("open"));
  EXPECT_FLOAT_EQ(a->GetFloat("blend"), 0.5f);
  EXPECT_EQ(a->GetInteger("step"), 3);
  std::vector<std::string> names;
  for (const auto& c : a->calls()) names.push_back(c.name);
  // Setters and ResetTrigger are recorded in call order, while the IsTriggerSet and Get reads
  // leave no entry. The three go entries are set, set and reset.
  EXPECT_EQ(names, (std::vector<std::string>{"go", "go", "go", "open", "blend", "step"}));
  EXPECT_EQ(a->calls()[2].kind, Animator::Call::Kind::ResetTrigger);
}

TEST_F(Animating, SpeedScalesTimeAndDisabledAnimatorsStandStill) {
  Animator* a = Make();
  a->speed = 2.0f;
  // 16 frames at speed 2 are 0.5 s of a 1 s clip.
  Frames(16);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  a->SetEnabled(false);
  Frames(16);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  a->SetEnabled(true);
  // 8 frames at speed 2 add 0.25 to the 0.5 held while disabled.
  Frames(8);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f) << "enabling keeps the state";
  a->speed = 0.0f;
  Frames(8);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
  // Speed is still 0 here, so a hand step of 0.125 s moves nothing; the same step at speed 1 below
  // adds the full 0.125.
  a->Update(0.125f);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f) << "hand steps scale by speed too";
  a->speed = 1.0f;
  a->Update(0.125f);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.875f);
  // A state also answers to its name with the layer in front, here for the second layer.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Face.blink"));
}

TEST_F(Animating, DeactivationResetsToTheDefaultStateUnlessKept) {
  for (bool keep : {false, true}) {
    // Both rounds run in one test, so the first round's objects are cleared before the second.
    World::Reset();
    Animator* a = Make();
    a->keepAnimatorStateOnDisable = keep;
    // Leaves the default state first; otherwise a reset and a kept state would look the same.
    a->Play("start");
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(a->currentStateName(), keep ? "start" : "idle");
  }
}

TEST_F(Animating, HumanoidBonesAreFoundByNameBelowTheAnimator) {
  Animator* a = Make();
  EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Head), nullptr) << "not a humanoid";
  GameObject* hips = GameObject::Create("mixamorig:Hips");
  // Head becomes a grandchild of the animator, so the lookup has to search the whole subtree and
  // not just direct children.
  hips->transform()->SetParent(a->transform());
  GameObject* head = GameObject::Create("mixamorig:Head");
  head->transform()->SetParent(hips->transform());
  a->SetHumanBone(HumanBodyBones::Hips, std::string("mixamorig:Hips"));
  a->SetHumanBone(HumanBodyBones::Head, std::string("mixamorig:Head"));
  // Mapped to a name that no object below the animator has: the lookup gives null, as it does for
  // the LastBone end marker.
  a->SetHumanBone(HumanBodyBones::Jaw, std::string("mixamorig:Jaw"));
  EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Head), head->transform());
  EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Hips), hips->transform());
  EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Jaw), nullptr);
  EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::LastBone), nullptr);
}

TEST(AnimatorControllerData, MalformedDocumentsAreRefusedByName) {
  // Each text is valid JSON with a wrong shape: the parse would otherwise throw the JSON library's
  // own exception and not Error. The cases are a root that is no object, layers that are no list,
  // a state without a name, a length of the wrong type and a negative length.
  for (const char* doc : {R"([])", R"({"layers": 3})", R"({"layers": [{"states": [{"length": 1}]}]})",
                          R"({"layers": [{"states": [{"name": "a", "length": "long"}]}]})",
                          R"({"layers": [{"states": [{"name": "a", "length": -1}]}]})"}) {
    EXPECT_THROW(AnimatorController::FromJson(nlohmann::json::parse(doc)), Error) << doc;
  }
  auto clips = GaugeController()->animationClips();
  // The clips run through the layers in state order: idle, start, blink.
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(clips[1].name, "start");
  EXPECT_FLOAT_EQ(clips[1].length, 0.5f);
}

namespace {

// The enemy's graph: shared clips with hit signals, an attack entered from
// any state by trigger, back to idle at its exit time, and a behaviour on idle.
AnimatorControllerPtr MountController() {
  // At speed 2 the 0.5 s attack lasts 16 frames and its HitSignal, at 0.25 s of clip time, comes
  // after 8. The states take length, loop and events from the clip they name.
  return AnimatorController::FromJson(nlohmann::json::parse(R"({
    "name": "Mount",
    "clips": [
      {"name": "Idle01", "length": 1.0, "loop": true},
      {"name": "Attack01", "length": 0.5, "events": [{"time": 0.25, "function": "HitSignal", "value": 0.5}]}
    ],
    "layers": [{
      "default": "idle",
      "states": [
        {"name": "idle", "clip": "Idle01", "behaviours": ["CountEntries"]},
        {"name": "attack", "clip": "Attack01", "speed": 2}
      ],
      "transitions": [
        {"from": "*", "to": "attack", "trigger": "attack"},
        {"from": "attack", "to": "idle", "exitTime": 1.0}
      ]
    }]
  })"));
}

// A global because the animator creates the behaviour through a factory, so the test holds no
// pointer to it. The test sets it to 0 before use.
int g_entries = 0;
struct CountEntries final : StateMachineBehaviour {
  void OnStateEnter(Animator&, const AnimatorStateInfo& info, int layer) override {
    if (info.IsName("idle") && layer == 0) ++g_entries;
  }
};

}  // namespace

TEST_F(Animating, SharedClipsTriggersFromAnyStateExitTimesAndBehaviours) {
  // Registered before SetController, since the controller's idle state names this behaviour and
  // entering idle has to find it.
  StateMachineBehaviour::Register("CountEntries", [] { return std::make_unique<CountEntries>(); });
  g_entries = 0;
  GameObject* go = GameObject::Create("mount");
  log = go->AddComponent<EventLog>();
  std::vector<float> values;
  Animator* a = go->AddComponent<Animator>();
  a->onEvent.AddListener([&](const AnimationEvent& e) { values.push_back(e.floatParameter); });
  a->SetController(MountController());
  // Setting the controller enters the default state at once, without a frame having run.
  EXPECT_EQ(g_entries, 1);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 1.0f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).loop);

  a->SetTrigger("attack");
  Frames(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("attack"));
  Frames(8);  // speed 2: 0.25 s of clip in 8 frames
  ASSERT_EQ(log->seen.size(), 1u);
  EXPECT_EQ(log->seen[0].second, "HitSignal");
  // The number under "value" in the JSON event arrives as floatParameter.
  EXPECT_EQ(values, (std::vector<float>{0.5f}));
  Frames(8);  // clip end: exit time 1 takes it back
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  // Coming back through the exit-time transition counts as a second entry into idle.
  EXPECT_EQ(g_entries, 2);
}

TEST_F(Animating, EachAnimatorOwnsItsClipEvents) {
  const AnimatorControllerPtr shared = MountController();
  GameObject* one = GameObject::Create("one");
  GameObject* two = GameObject::Create("two");
  Animator* a = one->AddComponent<Animator>();
  Animator* b = two->AddComponent<Animator>();
  a->SetController(shared);
  b->SetController(shared);
  // Adds a second event to the attack clip of one animator. The checks below show that the other
  // animator and the shared controller still have one event, so the rewrite works on a controller
  // of its own.
  ASSERT_TRUE(a->RewriteClipEvents("Attack01", [](std::vector<AnimationEvent>& events) {
    events.push_back({0.4f, "HitSignal", "", 1.0f, 1});
  }));
  EXPECT_FALSE(a->RewriteClipEvents("NoSuchClip", [](std::vector<AnimationEvent>&) {}));
  // Looks at states[1], the attack state, which carries the clip's events.
  auto count = [](const AnimatorControllerPtr& c) { return c->layers[0].states[1].events.size(); };
  EXPECT_EQ(count(a->runtimeAnimatorController()), 2u);
  EXPECT_EQ(count(b->runtimeAnimatorController()), 1u);
  EXPECT_EQ(count(shared), 1u);

  Animator* copy = GameObject::Instantiate(one)->GetComponent<Animator>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(count(copy->runtimeAnimatorController()), 2u) << "a copy starts from the original's events";
  // Equal events but a different controller object, so a later rewrite on the copy does not reach
  // the original.
  EXPECT_NE(copy->runtimeAnimatorController(), a->runtimeAnimatorController());
}

TEST(AnimatorControllerData, SharedClipDocumentsAreChecked) {
  // The cases are a shared clip without a name, a negative clip length, a transition that gives
  // nothing but its target, and an event value that is a list.
  for (const char* doc : {R"({"clips": [{"length": 1}], "layers": []})",
                          R"({"clips": [{"name": "a", "length": -2}], "layers": []})",
                          R"({"layers": [{"states": [{"name": "a"}], "transitions": [{"to": "a"}]}]})",
                          R"({"layers": [{"states": [{"name": "a", "events": [{"value": [1]}]}]}]})"}) {
    EXPECT_THROW(AnimatorController::FromJson(nlohmann::json::parse(doc)), Error) << doc;
  }
  auto clips = MountController()->animationClips();
  ASSERT_EQ(clips.size(), 2u);
  // With a shared clip list the names are those of the clips, Idle01, and not of the states that
  // play them.
  EXPECT_EQ(clips[0].name, "Idle01");
}
