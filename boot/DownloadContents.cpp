/*
 * Downloads the boot content and shows its progress on the title. Progress calls only rewrite the
 * status line; the first call with another status ends the step through OnDownloadComplete.
 */
#include "boot/DownloadContents.h"

#include <cstdio>

#include "boot/BootTitle.h"
#include "data/localization/Localization.h"
#include "engine/core/Log.h"
#include "framework/asset/AddressablesManager.h"

namespace VantrelPuzzle::Boot {

void DownloadContents::OnEnter() {
  auto entry = EntryToken();
  auto* assets = Drovane::AddressablesManager::Instance();
  if (!assets) {
    // With no asset manager there is nothing to wait for, so the step counts as done.
    OnDownloadComplete();
    return;
  }
  using Status = Drovane::AddressablesManager::HandleStatus;
  assets->Download(Drovane::AddressablesManager::LabelName::PreDown,
                   [this, entry](Status status, float percent, float downloaded, float total) {
                     if (entry.expired()) return;
                     if (status == Status::Progressive) {
                       char text[64];
                       // `percent` is a fraction: 0.25 with 3 of 12 MiB gives " 25% (3.0/12.0
                       // MiB)". Longer text is cut to fit the buffer.
                       std::snprintf(text, sizeof text, " %.0f%% (%.1f/%.1f MiB)", percent * 100.0f, downloaded, total);
                       if (auto* title = ShownTitle())
                         title->SetDesc(Localization::GetLocalString("SystemInfo/TitleStep_Download") + text);
                       return;
                     }
                     // A download that ends without completing is only logged; the boot still goes
                     // on.
                     if (status != Status::Complete) Engine::Log::Warning("boot: content download did not complete");
                     OnDownloadComplete();
                   });
}

void DownloadContents::OnDownloadComplete() {
  if (IsActive()) downloadComplete.Fire();
}

}  // namespace VantrelPuzzle::Boot
