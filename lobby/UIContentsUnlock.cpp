/*
 * Shows unlock banners in one window, fed by a static queue of content types or by single requests
 * with their own sprite and text. _ResumeQueue opens the window for waiting types when none is
 * open or opening. _Opening covers the time between a Show call and its callback, and _WindowOpen
 * the time after it. _QueueLoop and _OneBanner each close the window when done, and closing a
 * single banner resumes the queue.
 */
#include "lobby/UIContentsUnlock.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "data/DataTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/Wait.h"
#include "engine/core/Log.h"
#include "framework/core/Utils.h"
#include "framework/scene/BaseSceneManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/WindowParts.h"
#include "lobby/LobbyCommands.h"
#include "scenenav/ISceneNavigator.h"
#include "scenenav/LobbyCommandQueue.h"

namespace VantrelPuzzle::Lobby {

namespace {

bool InLobby() {
  return Drovane::BaseSceneManager::IsAssigned() && Drovane::SceneNavigation::InLobbyScene();
}

// Empty when the table or the row is missing; the banner then still takes its full time, without a
// name.
std::string ContentsName(Data::ContentsType type) {
  Data::DataTable* root = Data::DataTable::Instance();
  const Data::ContentsUnlockData* row =
      root && root->contentsUnlockTable ? root->contentsUnlockTable->GetData(type) : nullptr;
  return row ? Localization::GetLocalString(row->LocalKey) : std::string();
}

}  // namespace

bool UIContentsUnlock::_WindowOpen() {
  return Drovane::UIManager::IsAssigned() && Drovane::UIManager::Instance()->GetUI<UIContentsUnlock>() != nullptr;
}

void UIContentsUnlock::ShowContentsUnlock(Data::ContentsType contentsType) {
  // Only waiting entries count. The type on screen has already left the queue, so a new request
  // for it is queued again.
  if (std::find(_UnlockQueue.begin(), _UnlockQueue.end(), contentsType) != _UnlockQueue.end()) return;
  if (!InLobby()) {
    Drovane::LobbyCommandQueue::Commands.push_back(std::make_shared<Lobby::ShowContentsUnlock>(contentsType));
    return;
  }
  _UnlockQueue.push_back(contentsType);
  // An open window's loop reaches the new entry.
  _ResumeQueue();
}

void UIContentsUnlock::ShowContentsUnlock(Engine::SpritePtr contentSprite, const std::string& unlockText,
                                          std::function<void()> endCall) {
  if (_Opening || _WindowOpen()) {
    // Dropped; the caller still hears that its banner is over.
    Engine::Log::Info("contents unlock: banner \"" + unlockText + "\" dropped, another banner is showing");
    if (endCall) endCall();
    return;
  }
  Drovane::UIManager* ui = Drovane::UIManager::Instance();
  if (!ui) {
    if (endCall) endCall();
    return;
  }
  // Set before Show, because the callbacks clear it; if one ran inside the call, setting it
  // afterwards would leave it stuck.
  _Opening = true;
  // Shared, because the close callback and the failure callback both need the function.
  auto end = std::make_shared<std::function<void()>>(std::move(endCall));
  ui->Show<UIContentsUnlock>(
      [contentSprite, unlockText](UIContentsUnlock* window) {
        _Opening = false;
        window->StartCoroutine(window->_OneBanner(contentSprite, unlockText));
      },
      [end](Drovane::BaseUI*) {
        // The caller's function runs first; if it gets another banner opening, _ResumeQueue sees
        // _Opening and leaves the queue waiting.
        if (*end) (*end)();
        _ResumeQueue();
      },
      false,
      [end] {
        _Opening = false;
        Engine::Log::Error("contents unlock: the banner window could not be shown");
        if (*end) (*end)();
      });
}

void UIContentsUnlock::_ResumeQueue() {
  // Unlocks that arrived while a free-form banner was up still need a window.
  if (_UnlockQueue.empty() || _Opening || _WindowOpen() || !InLobby()) return;
  Drovane::UIManager* ui = Drovane::UIManager::Instance();
  if (!ui) return;
  _Opening = true;
  ui->Show<UIContentsUnlock>([](UIContentsUnlock* window) { window->ShowUnlock(); }, {}, false,
                             [] {
                               // The types stay queued, and with the flag cleared a later request
                               // can try again.
                               _Opening = false;
                               Engine::Log::Error("contents unlock: the unlock window could not be shown");
                             });
}

void UIContentsUnlock::ShowUnlock() {
  _Opening = false;
  StartCoroutine(_QueueLoop());
}

void UIContentsUnlock::_SetRoot(bool shown) { Drovane::Utils::SetObjectActive(contentRoot, shown); }

// Two waiting types keep the window up for about 7 seconds, 3.5 for each.
Engine::Routine UIContentsUnlock::_QueueLoop() {
  if (unlockContentImg) unlockContentImg->sprite = basicUnlockIconSprite;
  for (;;) {
    _SetRoot(false);
    // Tested again after each wait, so types added meanwhile appear in the same window. StopShow
    // ends the loop but leaves the remaining types in the queue.
    if (_UnlockQueue.empty() || StopShow) break;
    Data::ContentsType type = _UnlockQueue.front();
    _UnlockQueue.pop_front();
    _SetRoot(true);
    if (contentsName) contentsName->SetText(ContentsName(type));
    co_yield Engine::WaitForSeconds(_UnlockPlayTime);
  }
  Close();
}

// Sprite and text are taken by value because the routine is still running after the call that
// started it has returned.
Engine::Routine UIContentsUnlock::_OneBanner(Engine::SpritePtr sprite, std::string text) {
  if (unlockContentImg) unlockContentImg->sprite = std::move(sprite);
  _SetRoot(true);
  if (contentsName) contentsName->SetText(text);
  co_yield Engine::WaitForSeconds(_UnlockPlayTime);
  _SetRoot(false);
  Close();
}

// The queue and the flags are static and outlive the window, so one test would otherwise affect
// the next.
void UIContentsUnlock::ResetForTests() {
  _UnlockQueue.clear();
  _Opening = false;
  StopShow = false;
}

void UIContentsUnlock::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(unlockContentImg);
  map.Remap(contentRoot);
  map.Remap(contentsName);
}

Drovane::BaseUI* UIContentsUnlock::Build(Engine::GameObject* go, const nlohmann::json&) {
  using namespace WindowParts;
  auto* window = go->AddComponent<UIContentsUnlock>();
  window->layer = Drovane::UILayer::Upper;
  // The banner loop finishes its queue whatever page the lobby shows meanwhile.
  window->alwaysIgnoreAllClose = true;
  Engine::GameObject* root = Child(go, "ContentRoot");
  window->contentRoot = root;
  window->unlockContentImg = AddImage(root, "UnlockContentImg");
  window->contentsName = AddText(root, "ContentsName");
  window->basicUnlockIconSprite = Engine::Sprite::Create("icon_unlock_basic", {0, 0, 128, 128});
  return window;
}

}  // namespace VantrelPuzzle::Lobby
