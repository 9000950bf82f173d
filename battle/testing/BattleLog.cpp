/*
 * Collects numbered text lines from two sources: callbacks on the network session, battle manager,
 * UI manager and sound manager, and values polled once a frame by AfterFrame. Both end in Add,
 * which drops lines until Start and stamps the rest with the frame counter. The packet callback is
 * set in the constructor, the others by _Hook as their objects appear. Polled values are kept as
 * last seen, so a line is written when one changes. The query methods search the stored text, so
 * the line format matters to them too.
 */
#include "battle/testing/BattleLog.h"

#include <fmt/format.h>

#include <fstream>

#include "PellowCore.h"
#include "PellowGameRequestsA.h"
#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "battle/UserTeam.h"
#include "battle/modes/BattleMode_MountCapture.h"
#include "battle/staging/CaptureSceneManager.h"
#include "battle/staging/MountCapturePlayerHolder.h"
#include "battle/ui/CaptureFail.h"
#include "battle/ui/StageResultUI.h"
#include "engine/Camera.h"
#include "engine/RenderTexture.h"
#include "engine/Time.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"
#include "network/BaseSession.h"
#include "network/PacketDump.h"
#include "story/DialogueManager.h"

namespace VantrelPuzzle::Battle::Testing {

BattleLog::BattleLog() {
  // onSend is one static slot: a second log alive at the same time would take it over, and the
  // first one destroyed clears it for both.
  Network::BaseSession::onSend = [this](const PellowBase::PacketBase& packet) {
    // Heartbeats depend on wall-clock waits; they are not part of a battle.
    if (packet.PacketId == static_cast<int>(PellowShare::Packet::CGPacket::CGHeartBeatReqPacket::kId) || packet.PacketId == static_cast<int>(PellowShare::Packet::CGPacket::CGUpdateServerTimeReqPacket::kId)) return;
    Add("send " + Network::DumpPacket(packet));
  };
}

BattleLog::~BattleLog() {
  Network::BaseSession::onSend = nullptr;
  // The callbacks capture this, so they must go before the log does. The Ref gives null when its
  // object is already destroyed.
  if (auto* sound = _hookedSound.Get()) sound->onRequest = nullptr;
  if (BattleManager* battle = _hookedManager.Get()) battle->onObserve = nullptr;
}

void BattleLog::Start() {
  // Without a Clear in between, a second Start changes nothing, so several battles can share one
  // log with a running frame count.
  if (_started) return;
  _started = true;
  _frame = 0;
  // Skips dialogues triggered earlier: with 3 already listed, the first one logged is triggers[3].
  if (Story::DialogueManager::IsAssigned()) _dialogueTriggers = Story::DialogueManager::Instance()->Triggers().size();
  Add("start");
}

void BattleLog::Add(const std::string& line) {
  if (!_started) return;
  // Frame 42 gives "000042 start". FrameOf reads the number back from the first six characters, so
  // change the width in both places.
  _lines.push_back(fmt::format("{:06d} {}", _frame, line));
}

void BattleLog::_Hook() {
  BattleManager* battle = BattleManager::Instance();
  if (battle && battle != _hookedManager.Get()) {
    _hookedManager = battle;
    // -1 makes the new battle's first state count as a change, even if the last battle ended in
    // the same one.
    _state = -1;
    battle->onObserve = [this](const std::string& line) { Add(line); };
  }
  auto* ui = Drovane::UIManager::TryInstance();
  if (ui && ui != _hookedUi.Get()) {
    _hookedUi = ui;
    // Added once per UI manager; without the comparison above, a listener would be added each
    // frame and window lines would repeat.
    _uiToken = ui->OnUIOpen.AddListener([this](Drovane::BaseUI* window) {
      if (window) Add("window " + window->ClassName());
    });
  }
  auto* sound = Drovane::SoundManager::Instance.Get();
  if (sound && sound != _hookedSound.Get()) {
    _hookedSound = sound;
    sound->onRequest = [this](const Drovane::SoundManager::Request& r) {
      Add(fmt::format("sound {} cache {}", r.audioEventNum, static_cast<int>(r.cacheType)));
    };
  }
}

void BattleLog::AfterFrame() {
  // Hooks go in even before Start, so that events are caught from its first frame on; Add drops
  // the earlier ones.
  _Hook();
  if (!_started) return;
  // Counted after the frame has run: right after Start, a packet sent during the first frame is
  // stamped 000000, and a state polled at its end 000001.
  ++_frame;
  if (BattleManager* battle = BattleManager::Instance()) {
    if (static_cast<int>(battle->State) != _state) {
      _state = static_cast<int>(battle->State);
      Add(fmt::format("state {}", _state));
    }
    // While a team has no stats its HP is not stored either, so the first value after they arrive
    // is logged. The comparison is exact: a change below 0.001 can repeat the same printed number.
    if (battle->userTeam && battle->userTeam->HP() != _userHp && !battle->userTeam->Stats().empty()) {
      _userHp = battle->userTeam->HP();
      Add(fmt::format("hp user {:.3f}", _userHp));
    }
    if (battle->enemyTeam && battle->enemyTeam->HP() != _enemyHp && !battle->enemyTeam->Stats().empty()) {
      _enemyHp = battle->enemyTeam->HP();
      Add(fmt::format("hp enemy {:.3f}", _enemyHp));
    }
  }
  if (Story::DialogueManager::IsAssigned()) {
    const auto& triggers = Story::DialogueManager::Instance()->Triggers();
    // Logs the entries added since the last frame. If the list has become shorter, nothing is
    // logged and the count follows it down.
    for (size_t i = _dialogueTriggers; i < triggers.size(); ++i) Add("dialogue " + triggers[i]);
    _dialogueTriggers = triggers.size();
  }
  _ObserveEndWindows();
  _ObserveCapture();
  if (Engine::Time::timeScale() != _timeScale) {
    _timeScale = Engine::Time::timeScale();
    Add(fmt::format("timescale {:.4f}", _timeScale));
  }
}

void BattleLog::_ObserveCapture() {
  BattleManager* battle = BattleManager::Instance();
  auto* mode = battle ? dynamic_cast<BattleMode_MountCapture*>(battle->CurrentMode.Get()) : nullptr;
  std::string showing;
  auto playing = [](Engine::PlayableDirector* d) {
    return d && d->gameObject()->activeInHierarchy() && d->state() == Engine::PlayableDirector::PlayState::Playing;
  };
  if (mode) {
    if (MountCapturePlayerHolder* holder = mode->PlayerHolder.Get())
      for (MountCaptureTimelinePlayer* player : {holder->Success.Get(), holder->Failure.Get()})
        if (player && playing(player->Director.Get())) showing = "capture timeline " + player->name();
    if (CaptureSceneManager* scene = mode->CaptureScene.Get())
      if (CaptureScene* result = scene->CaptureResultScene.Get())
        if (playing(result->Director.Get())) showing = "capture celebration " + result->Director->name();
  }
  // A switch within one frame writes "ends" for the old name and then "plays" for the new one. If
  // several directors play at once, the last one checked wins, so the celebration goes before the
  // timelines.
  if (showing == _captureShowing) return;
  if (!_captureShowing.empty()) Add(_captureShowing + " ends");
  _captureShowing = showing;
  if (!showing.empty()) Add(showing + " plays");
}

void BattleLog::_ObserveEndWindows() {
  auto* ui = Drovane::UIManager::TryInstance();
  StageResultUI* result = ui ? ui->GetUI<StageResultUI>() : nullptr;
  CaptureFail* fail = ui ? ui->GetUI<CaptureFail>() : nullptr;
  // Another window, or none, restarts the trigger count and forgets the slots, so equal rewards in
  // the next window are logged again.
  if (result != _resultWindow.Get()) {
    _resultWindow = result;
    _resultTriggers = 0;
    _resultSlots.clear();
  }
  if (result) {
    const auto& triggers = result->Triggers();
    for (size_t i = _resultTriggers; i < triggers.size(); ++i) Add("result trigger " + triggers[i]);
    _resultTriggers = triggers.size();
    std::string slots;
    for (const auto& slot : result->rewardItems) {
      GameItem::RewardItemComponent* item = slot.Get();
      const bool shown = item && item->gameObject()->activeInHierarchy();
      // Three slots with item 12 in the first and the others hidden give "result slots 12 - -".
      slots += shown ? " " + std::to_string(item->ItemId()) : std::string(" -");
    }
    if (slots != _resultSlots) {
      _resultSlots = slots;
      Add("result slots" + slots);
    }
  }
  FullScreenRenderTargetUI* target =
      result ? result->fullScreenRenderTarget.Get() : fail ? fail->fullScreenRenderTarget.Get() : nullptr;
  std::shared_ptr<Engine::RenderTexture> texture = target ? target->RenderTexture() : nullptr;
  // The weak pointer does not keep the texture alive, and once it is released it locks to null, so
  // a new texture at the same address still counts as new.
  if (texture == _renderTarget.lock()) return;
  _renderTarget = texture;
  if (!texture) return;
  BattleManager* battle = BattleManager::Instance();
  Engine::Camera* camera = battle ? battle->worldCamera.Get() : nullptr;
  const bool drawn = camera && Engine::RenderTexture::CameraTarget(*camera) == texture;
  Add(fmt::format("render target {}x{}, world camera {}", texture->width(), texture->height(),
                  drawn ? "draws into it" : "elsewhere"));
}

std::string BattleLog::Text() const {
  std::string out;
  for (const auto& line : _lines) {
    out += line;
    out += '\n';
  }
  return out;
}

bool BattleLog::Has(const std::string& needle) const { return FrameOf(needle) >= 0; }

int64_t BattleLog::FrameOf(const std::string& needle) const {
  // The frame prefix is searched as well, so a needle of digits may match it. stoll reads base ten
  // despite the leading zeros: "000042 state 3" gives 42.
  for (const auto& line : _lines)
    if (line.find(needle) != std::string::npos) return std::stoll(line.substr(0, 6));
  return -1;
}

int64_t BattleLog::LineOf(const std::string& needle) const {
  for (size_t i = 0; i < _lines.size(); ++i)
    if (_lines[i].find(needle) != std::string::npos) return static_cast<int64_t>(i);
  return -1;
}

bool BattleLog::WriteTo(const std::string& path) const { return WriteText(path, Text()); }

bool BattleLog::WriteText(const std::string& path, const std::string& text) {
  const std::string tmp = path + ".tmp";
  {
    // The inner scope closes the stream, which flushes the text, before the rename puts it in
    // place. When this returns false, a file already at path keeps its old content.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    if (!out) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace VantrelPuzzle::Battle::Testing
