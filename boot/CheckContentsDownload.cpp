/*
 * Decides whether the boot has content to download by asking the asset manager for its size. Each
 * failed query calls CheckDownloadAvailable again with a higher count, until the count reaches
 * MaxTries and an error box takes over.
 */
#include "boot/CheckContentsDownload.h"

#include "engine/core/Log.h"
#include "framework/asset/AddressablesManager.h"
#include "gameui/common/UIMessageBox.h"

namespace VantrelPuzzle::Boot {

void CheckContentsDownload::OnEnter() {
  CheckDownloadAvailable(0);
}

void CheckContentsDownload::CheckDownloadAvailable(int tryCount) {
  auto entry = EntryToken();
  // Counts 0 to 3 each send a query; count 4 shows the box instead.
  if (tryCount >= MaxTries) {
    Engine::Log::Error("boot: content size unknown after " + std::to_string(MaxTries) + " queries");
    const std::string title = "CDN Error";
    UIMessageBox::ShowOK("Can not connect to cdn server\nCheck your network connection status.", &title,
                         [this, entry] {
                           if (!entry.expired()) CheckDownloadAvailable(0);
                         });
    return;
  }
  auto* assets = Drovane::AddressablesManager::Instance();
  // Without an asset manager nothing can be downloaded, so the boot goes on as if nothing were
  // needed.
  if (!assets) {
    noNeed.Fire();
    return;
  }
  assets->GetDownloadSize(Drovane::AddressablesManager::LabelName::PreDown,
                          [this, entry, tryCount](bool success, float sizeMiB) {
                            // An answer that arrives after the step was left must not fire its
                            // events.
                            if (entry.expired()) return;
                            if (!success) {
                              CheckDownloadAvailable(tryCount + 1);
                              return;
                            }
                            Engine::Log::Info("boot: content to download: " + std::to_string(sizeMiB) + " MiB");
                            if (sizeMiB > 0) needDownload.Fire();
                            else noNeed.Fire();
                          });
}

}  // namespace VantrelPuzzle::Boot
