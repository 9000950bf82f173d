/*
 * Turns events from the boot flow, UI, dialogue, battle and platform layers into single console
 * lines. Attach puts callbacks holding this object's address into shared hooks, and Detach empties
 * those hooks again. Window events and scene loads are picked up through Frame instead, so they
 * depend on its regular calls. Everything ends in Print, which also feeds onLine.
 */
#include "ConsolePresenter.h"

#include "PellowCore.h"
#include "battle/modes/ProloguePlayer.h"
#include "boot/LoginBootGraph.h"
#include "engine/core/Log.h"
#include "framework/scene/BaseSceneManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/common/TitleUI.h"
#include "network/BaseSession.h"
#include "network/PacketDump.h"
#include "platform/PlatformCalls.h"
#include "shop/gacha/GachaCutsceneManager.h"
#include "story/DialogueManager.h"
#include "story/trigger/TriggerManager.h"

namespace VantrelPuzzle::App {

ConsolePresenter::~ConsolePresenter() { Detach(); }

void ConsolePresenter::Print(const std::string& kind, const std::string& text) {
  // The kind and its colon are padded to nine columns, so "box:" gets five extra spaces; onLine
  // receives the unpadded "box: text" and does not depend on the column width.
  std::fprintf(_out, "%-9s %s\n", (kind + ":").c_str(), text.c_str());
  std::fflush(_out);
  if (onLine) onLine(kind + ": " + text);
}

void ConsolePresenter::Attach() {
  Boot::LoginBootGraph::OnTransition = [this](const Engine::Fsm::FsmRunner::Transition& t) {
    // The starting state gets its own line only when it does not continue the last one. With
    // _lastState "-", a move from A to B by slot s prints "A", then "A -s-> B"; a following move
    // from B prints one line.
    if (_lastState != t.from) Print("state", t.from);
    _lastState = t.to;
    Print("state", t.from + " -" + t.slot + "-> " + t.to);
  };
  Lobby::TitleUI::OnDescChanged = [this](const std::string& d) { Print("title", d); };
  UIMessageBox::OnShowRequested() = [this](const std::string& title, const std::string& text) {
    std::string oneLine = text;
    for (auto& c : oneLine)
      if (c == '\n') c = '|';
    // Title "Note" with the two text lines a and b comes out as "[Note] a|b".
    Print("box", (title.empty() ? "" : "[" + title + "] ") + oneLine);
  };
  UIToastMessage::OnShowRequested() = [this](const std::string& text) { Print("toast", text); };
  Dialogue::DialogueManager::OnPresent() = [this](const std::string& line) { Print("dialogue", line); };
  Trigger::TriggerManager::OnTriggerChanged() = [this](Trigger::TriggerEventId id, bool registered) {
    Print("trigger", std::string(registered ? "start " : "end ") + Trigger::TriggerEventIdText(id));
  };
  Battle::ProloguePlayer::OnPresent() = [this](const std::string& line) { Print("battle", line); };
  Shop::GachaCutsceneManager::OnPresent() = [this](const std::string& line) { Print("gacha", line); };
  Platform::PlatformCalls::SetListener([this](const std::string& call) { Print("platform", call); });
  // Names and ids only: no member of a packet reaches the console.
  Network::BaseSession::OnPacket = [this](const char* session, bool outgoing, const PellowBase::PacketBase& packet) {
    Print("packet", std::string(session) + (outgoing ? " > " : " < ") + Network::PacketName(packet));
  };
}

void ConsolePresenter::Detach() {
  Boot::LoginBootGraph::OnTransition = nullptr;
  Lobby::TitleUI::OnDescChanged = nullptr;
  UIMessageBox::OnShowRequested() = nullptr;
  UIToastMessage::OnShowRequested() = nullptr;
  Dialogue::DialogueManager::OnPresent() = nullptr;
  Trigger::TriggerManager::OnTriggerChanged() = nullptr;
  Battle::ProloguePlayer::OnPresent() = nullptr;
  Shop::GachaCutsceneManager::OnPresent() = nullptr;
  Platform::PlatformCalls::SetListener(nullptr);
  Network::BaseSession::OnPacket = nullptr;
}

void ConsolePresenter::Frame() {
  if (Drovane::UIManager::IsAssigned()) {
    auto* ui = Drovane::UIManager::Instance();
    // Comparing pointers adds the listeners once per manager instead of on every frame, which
    // would repeat each window line.
    if (ui != _hookedManager) {
      _hookedManager = ui;
      ui->OnUIOpen.AddListener([this](Drovane::BaseUI* w) {
        if (w) Print("window", "open " + w->ClassName());
      });
      ui->OnUIClose.AddListener([this](Drovane::BaseUI* w) {
        if (w) Print("window", "close " + w->ClassName());
      });
    }
  } else {
    // Forgotten while none is assigned, so a later manager is hooked even if it has the same
    // address.
    _hookedManager = nullptr;
  }
  const auto& loads = Drovane::BaseSceneManager::LoadHistory().loads;
  // A history shorter than the count already printed has started afresh: with 3 seen and 1
  // present, counting restarts at 0 and that load is printed.
  if (loads.size() < _loadsSeen) _loadsSeen = 0;
  for (; _loadsSeen < loads.size(); ++_loadsSeen) Print("scene", "load " + loads[_loadsSeen]);
}

}  // namespace VantrelPuzzle::App
