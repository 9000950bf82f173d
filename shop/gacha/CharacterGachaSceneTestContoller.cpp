#include "shop/gacha/CharacterGachaSceneTestContoller.h"

#ifdef VANTREL_DEV_TOOLS
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "shop/gacha/GachaCutsceneManager.h"

namespace VantrelPuzzle::Shop {

void CharacterGachaSceneTestContoller::Awake() { gameObject()->SetActive(false); }

void CharacterGachaSceneTestContoller::OnEnable() {
  // Awake hides the stand before it ever is enabled by itself.
  if (_made || !gameObject()->activeInHierarchy()) return;
  _made = true;
  for (const std::string* asset : {&dataTableAsset, &soundManagerAsset})
    if (!asset->empty() && !Engine::GameObject::Instantiate(*asset, transform()))
      Engine::Log::Warningf("gacha: the test stand's template \"{}\" is missing", *asset);
}

void CharacterGachaSceneTestContoller::Ready1() {
  GachaCutsceneManager* manager = GachaCutsceneManager::GetOrBuild();
  if (!manager) return;
  manager->Gacha1();
  // After the hook: its reset reserves open-all again when the stored option asks for it.
  manager->SetOpenAll(false);
}

void CharacterGachaSceneTestContoller::Ready10() {
  GachaCutsceneManager* manager = GachaCutsceneManager::GetOrBuild();
  if (!manager) return;
  manager->Gacha10();
  // After the hook: its reset reserves open-all again when the stored option asks for it.
  manager->SetOpenAll(false);
}

}  // namespace VantrelPuzzle::Shop
#endif
