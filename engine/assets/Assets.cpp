/*
 * Turns a key, either an address or a GUID, into an operation that steps queued on OperationPump
 * carry to success or failure. Loads of one address share a counted record: a successful load
 * takes a reference, and the operation's onLastRelease gives it back. Instantiating puts a second
 * operation on top of a template load and tracks the built object until it is released or
 * destroyed. Queued steps and release callbacks carry the epoch they started in, so those from
 * before a reset do nothing.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/InstanceTracker.h"
#include "engine/assets/OperationPump.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/ui/Material.h"
#include "engine/ui/Sprite.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Status = AsyncOperationStatus;
using StatePtr = std::shared_ptr<Detail::OperationState>;

// Text assets are tables and sheets; anything this large is not ours.
constexpr std::uintmax_t MaxTextBytes = 64u * 1024u * 1024u;

// The record outlives its asset: when refs reaches 0 the asset is dropped, but loads and unloads
// keep counting. For scenes the asset stays null.
struct Record {
  std::shared_ptr<void> asset;
  std::type_index type = typeid(void);
  int refs = 0;
  int loads = 0;
  int unloads = 0;
};

// `type` is compared with the requested type before `make` runs. `make` reports failure by
// returning null, with the reason in its string argument.
struct MakerEntry {
  std::type_index type = typeid(void);
  std::function<std::shared_ptr<void>(const CatalogEntry&, std::string&)> make;
};

// Holds the template load along with the instance, so that GiveBackInstance can end both together.
struct Tracked {
  Ref<GameObject> instance;
  StatePtr op;
  AsyncOperationHandle<TemplateAsset> load;
};

struct State {
  // Bumped by ResetForTests so releases of older handles touch nothing new.
  uint64_t epoch = 1;
  std::map<std::string, Record, std::less<>> records;
  std::map<std::string, std::string, std::less<>> failures;
  std::map<std::string, int, std::less<>> delays;
  std::map<int32_t, Tracked> tracked;
  bool sweeping = false;
  std::map<AssetType, MakerEntry> makers;
};

// Inline text never touches the disk. On failure it returns null and puts the reason in `error`.
std::shared_ptr<void> MakeText(const CatalogEntry& e, std::string& error) {
  auto asset = std::make_shared<TextAsset>();
  asset->name = e.name;
  if (e.text) {
    asset->text = *e.text;
    return asset;
  }
  std::error_code ec;
  // Both paths are made canonical, which resolves links and requires them to exist; otherwise the
  // comparison below would compare mere spellings.
  fs::path root = fs::canonical(AssetCatalog::Root(), ec);
  fs::path file = ec ? fs::path() : fs::canonical(root / e.file, ec);
  if (ec) {
    error = "text file '" + e.file + "' cannot be opened: " + ec.message();
    return nullptr;
  }
  // The entry's path was checked when read; links inside the folder must not lead out of it.
  auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  // The comparison goes part by part. With root /a/assets and file /a/assets2/x it stops at
  // \"assets\" against \"assets2\", so `r` is not at the end and the file is refused; a plain
  // string prefix would have matched.
  if (r != root.end() || !fs::is_regular_file(file, ec)) {
    error = "text file '" + e.file + "' is not a file inside the assets folder";
    return nullptr;
  }
  if (fs::file_size(file, ec) > MaxTextBytes || ec) {
    error = "text file '" + e.file + "' is larger than 64 MiB";
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (!in && !in.eof()) {
    error = "text file '" + e.file + "' cannot be read";
    return nullptr;
  }
  // An empty file sets the fail flag on `buffer`, not on `in`, and loads as empty text.
  asset->text = buffer.str();
  return asset;
}

// The built-in makers are installed once, on first use. ResetForTests leaves `makers` alone, so a
// maker set by SetMaker survives it. Scenes have no maker because they load through
// LoadSceneAsync.
State& S() {
  static State s = [] {
    State init;
    init.makers[AssetType::Template] = {typeid(TemplateAsset), [](const CatalogEntry& e, std::string&) {
                                          return std::static_pointer_cast<void>(std::make_shared<TemplateAsset>(e.address));
                                        }};
    init.makers[AssetType::Text] = {typeid(TextAsset), MakeText};
    init.makers[AssetType::Sprite] = {typeid(Sprite), [](const CatalogEntry& e, std::string&) {
                                        auto s = Sprite::Create(e.name, Rect{0, 0, e.width, e.height});
                                        auto sprite = std::make_shared<Sprite>(*s);
                                        // The id is set on a copy, leaving the object from Create
                                        // unchanged. The GUID is preferred, with the address as
                                        // fallback.
                                        sprite->id = e.guid.empty() ? e.address : e.guid;
                                        return std::static_pointer_cast<void>(sprite);
                                      }};
    init.makers[AssetType::Audio] = {typeid(AudioClip), [](const CatalogEntry& e, std::string&) {
                                       auto clip = std::make_shared<AudioClip>();
                                       clip->name = e.name;
                                       clip->length = e.length;
                                       return std::static_pointer_cast<void>(clip);
                                     }};
    init.makers[AssetType::Material] = {typeid(Material), [](const CatalogEntry& e, std::string&) {
                                          auto material = std::make_shared<Material>();
                                          material->name = e.name;
                                          material->shaderName = e.shader;
                                          return std::static_pointer_cast<void>(material);
                                        }};
    return init;
  }();
  return s;
}

// An address wins over a GUID, so an entry whose address happens to be 32 hex digits is found by
// that address first.
std::optional<CatalogEntry> Resolve(const std::string& key) {
  if (auto e = AssetCatalog::Find(key)) return e;
  if (AssetCatalog::IsGuid(key)) return AssetCatalog::FindByGuid(key);
  return std::nullopt;
}

// With two loads held, the first release takes refs from 2 to 1 and the second from 1 to 0, which
// drops the asset and counts one unload. A further call finds refs at 0 and returns. Callers that
// copied the shared pointer keep the object itself alive.
void GiveBack(const std::string& address, uint64_t epoch) {
  auto& s = S();
  if (epoch != s.epoch) return;
  auto it = s.records.find(address);
  if (it == s.records.end() || it->second.refs <= 0) return;
  if (--it->second.refs == 0 && it->second.asset) {
    it->second.asset.reset();
    ++it->second.unloads;
  } else if (it->second.refs == 0) {
    ++it->second.unloads;  // scenes hold no asset object
  }
}

// Takes one reference on the address's asset, making it when not loaded.
bool TakeReference(const CatalogEntry& entry, std::type_index expected, const std::string& expectedName,
                   Detail::OperationState& op, std::string& error) {
  auto& s = S();
  // This creates the record even if the load then fails; its counts simply stay 0.
  Record& rec = s.records[entry.address];
  if (!rec.asset) {
    auto maker = s.makers.find(entry.type);
    if (maker == s.makers.end() || !maker->second.make) {
      error = std::string("no maker of ") + AssetTypeName(entry.type) + " assets is registered";
      return false;
    }
    // Checked before the maker runs, so a wrong type costs no file read. An expected type of void
    // accepts whatever the maker produces.
    if (expected != typeid(void) && expected != maker->second.type) {
      error = "'" + entry.address + "' is a " + AssetTypeName(entry.type) + " asset, not " + expectedName;
      return false;
    }
    std::shared_ptr<void> made;
    // A maker's exception becomes the operation's error text instead of escaping into the pump.
    try {
      made = maker->second.make(entry, error);
    } catch (const std::exception& ex) {
      error = ex.what();
    }
    if (!made) {
      if (error.empty()) error = "its maker made nothing";
      return false;
    }
    rec.asset = std::move(made);
    rec.type = maker->second.type;
    // Counts makes, not requests: three loads held together give refs 3 and loads 1. Once they are
    // all released, the next load makes the asset again and loads becomes 2.
    ++rec.loads;
  } else if (expected != typeid(void) && expected != rec.type) {
    error = "'" + entry.address + "' is a " + AssetTypeName(entry.type) + " asset, not " + expectedName;
    return false;
  }
  // Nothing below can refuse the load, so each counted reference is paired with the callback that
  // returns it.
  ++rec.refs;
  op.asset = rec.asset;
  op.assetType = rec.type;
  op.onLastRelease = [address = entry.address, epoch = s.epoch] { GiveBack(address, epoch); };
  return true;
}

// Counts the frames of an injected delay; true once the operation may complete.
struct Delay {
  int frames = 1;
  int passed = 0;
  // With frames = 4 the first three calls return false and set percent to 0.25, 0.5 and 0.75; the
  // fourth returns true. The default of 1 is due at the first call.
  bool Due(Detail::OperationState& op) {
    if (++passed >= frames) return true;
    op.percent = static_cast<float>(passed) / static_cast<float>(frames);
    return false;
  }
};

// Injections are looked up by the resolved address, so one also applies to loads by GUID; an
// unresolved key is looked up as it stands. Zero or negative frames act as no delay.
Delay DelayOf(const std::string& key, const std::optional<CatalogEntry>& entry) {
  auto& s = S();
  Delay d;
  auto it = s.delays.find(entry ? entry->address : key);
  if (it != s.delays.end()) d.frames = std::max(1, it->second);
  return d;
}

// The injection is not used up: it fails each matching load until ClearInjections. An empty
// message is replaced by a default one.
std::optional<std::string> InjectedFailure(const std::string& key, const std::optional<CatalogEntry>& entry) {
  auto& s = S();
  auto it = s.failures.find(entry ? entry->address : key);
  if (it == s.failures.end()) return std::nullopt;
  return it->second.empty() ? "injected failure of '" + it->first + "'" : it->second;
}

// The common end for released, destroyed and swept instances. An unknown id is ignored, so
// destroying the object here may lead back through NoteInstanceDestroyed without a second release.
void GiveBackInstance(int32_t instanceId, bool destroy) {
  auto& s = S();
  auto it = s.tracked.find(instanceId);
  if (it == s.tracked.end()) return;
  Tracked t = std::move(it->second);
  s.tracked.erase(it);
  // Exactly once: the entry is gone before anything else can run.
  t.op->onLastRelease = nullptr;
  // The count is forced to 0 because the instance's end closes the operation, however many handles
  // are still held.
  t.op->refs = 0;
  t.load.Release();
  GameObject* go = t.instance.Get();
  if (destroy && go && !go->IsDestroyRequested()) Object::Destroy(go);
}

// Catches instances destroyed without their tracker's OnDestroy (objects that
// never woke); runs once per frame while instances are tracked.
void EnsureSweep() {
  auto& s = S();
  if (s.sweeping) return;
  s.sweeping = true;
  OperationPump::Add([epoch = s.epoch] {
    auto& st = S();
    // Leaves `sweeping` alone: the reset has already cleared it, and a newer sweep may have set it
    // since.
    if (epoch != st.epoch) return true;
    // The ids are collected first because GiveBackInstance erases from the map being walked.
    std::vector<int32_t> gone;
    for (auto& [id, t] : st.tracked) {
      if (!t.instance.Get()) gone.push_back(id);
    }
    for (int32_t id : gone) GiveBackInstance(id, false);
    // Clearing the flag lets the next tracked instance start a new sweep.
    if (st.tracked.empty()) {
      st.sweeping = false;
      return true;
    }
    return false;
  });
}

}  // namespace

namespace Detail {

// The key is resolved and the delay read at the call, while the outcome is decided in the pump
// step. The step holds a copy of the entry, so later catalog changes do not affect a load under
// way.
std::shared_ptr<OperationState> StartAssetLoad(const std::string& key, std::type_index expected,
                                               const std::string& expectedName) {
  StatePtr op = NewOperation(key);
  std::optional<CatalogEntry> entry = Resolve(key);
  OperationPump::Add([op, key, entry, expected, expectedName, delay = DelayOf(key, entry),
                      epoch = S().epoch]() mutable {
    // An operation released before it is due ends here without having taken a reference, so there
    // is nothing to give back.
    if (op->refs <= 0 || op->done || epoch != S().epoch) return true;
    if (!delay.Due(*op)) return false;
    // Tested first, so an injected failure also hides a missing address. It is read when the load
    // is due, so one injected after the start still counts.
    if (auto failure = InjectedFailure(key, entry)) {
      op->Finish(Status::Failed, *failure);
    } else if (!entry) {
      op->Finish(Status::Failed, "no asset at address '" + key + "'");
    } else if (entry->type == AssetType::Scene) {
      op->Finish(Status::Failed, "'" + entry->address + "' is a scene; load it with LoadSceneAsync");
    } else {
      std::string error;
      if (TakeReference(*entry, expected, expectedName, *op, error)) {
        op->Finish(Status::Succeeded);
      } else {
        op->Finish(Status::Failed, "cannot load '" + key + "': " + error);
      }
    }
    return true;
  });
  return op;
}

std::shared_ptr<OperationState> StartInstantiate(const std::string& key, Transform* parentTransform) {
  StatePtr op = NewOperation(key);
  Ref<Transform> parent(parentTransform);
  // A parent that was destroyed while loading and one that was never given both read as null
  // later; this flag tells them apart.
  bool hadParent = parentTransform != nullptr;
  AsyncOperationHandle<TemplateAsset> load(StartAssetLoad(key, typeid(TemplateAsset), "TemplateAsset"));
  // The operation's callback holds the load, and the load's callback refers to the operation. A
  // strong pointer here would close that circle and keep both alive.
  std::weak_ptr<OperationState> weak = op;
  // Until the template arrives, releasing the instantiation releases the load.
  op->onLastRelease = [load] { load.Release(); };
  // The callback reaches the load through `h` only: capturing it would tie the
  // load's state to itself.
  load.Completed([weak, parent, hadParent, epoch = S().epoch](const AsyncOperationHandle<TemplateAsset>& h) {
    AsyncOperationHandle<TemplateAsset> load = h;
    StatePtr self = weak.lock();
    if (!self || self->refs <= 0 || epoch != S().epoch) {
      load.Release();
      return;
    }
    if (h.Status() != Status::Succeeded) {
      // Cleared before the release below, so that letting go of the outer operation later does not
      // release the load again.
      self->onLastRelease = nullptr;
      std::string error = h.ErrorText();
      load.Release();
      self->Finish(Status::Failed, error);
      return;
    }
    Transform* under = parent.Get();
    GameObject* go = nullptr;
    // If the requested parent has gone, nothing is built, rather than leaving the object without a
    // parent.
    if (!hadParent || under) go = h.Result()->Instantiate(under);
    if (!go) {
      self->onLastRelease = nullptr;
      load.Release();
      self->Finish(Status::Failed, hadParent && !under ? "the parent of '" + self->key + "' was destroyed"
                                                        : "template '" + self->key + "' built nothing");
      return;
    }
    go->AddComponent<InstanceTracker>()->Track();
    int32_t id = go->GetInstanceID();
    // Tracking and the release callback are set up before Finish, so code that reacts to the
    // completion can already release the instance.
    S().tracked[id] = Tracked{Ref<GameObject>(go), self, load};
    EnsureSweep();
    self->instance = Ref<GameObject>(go);
    self->onLastRelease = [id] { GiveBackInstance(id, true); };
    self->Finish(Status::Succeeded);
  });
  return op;
}

bool ReleaseTrackedInstance(GameObject* instance) { return Assets::ReleaseInstance(instance); }

}  // namespace Detail

AsyncOperationHandle<GameObject> Assets::InstantiateAsync(const std::string& key, Transform* parent) {
  return AsyncOperationHandle<GameObject>(Detail::StartInstantiate(key, parent));
}

// Returns false and leaves the object alone when it is null or not tracked, which includes one
// that has already been released.
bool Assets::ReleaseInstance(GameObject* instance) {
  if (!instance || !S().tracked.count(instance->GetInstanceID())) return false;
  GiveBackInstance(instance->GetInstanceID(), true);
  return true;
}

bool Assets::IsTrackedInstance(const GameObject* instance) {
  return instance && S().tracked.count(instance->GetInstanceID()) > 0;
}

// Passes false because the object is already being destroyed; just the bookkeeping and the
// template load remain to be ended.
void Assets::NoteInstanceDestroyed(int32_t instanceId) { GiveBackInstance(instanceId, false); }

// The checks run at the call, but a failure is still reported from the pump step, so callers
// receive it the same way as a success.
AsyncOperationHandle<SceneInstance> Assets::LoadSceneAsync(const std::string& key, LoadSceneMode mode) {
  StatePtr op = Detail::NewOperation(key);
  std::optional<CatalogEntry> entry = Resolve(key);
  std::string error;
  if (auto failure = InjectedFailure(key, entry)) error = *failure;
  else if (!entry) error = "no asset at address '" + key + "'";
  else if (entry->type != AssetType::Scene) error = "'" + key + "' is a " + AssetTypeName(entry->type) + " asset, not a scene";
  else if (!SceneManager::IsRegistered(entry->scene)) error = "scene '" + entry->scene + "' is not in the built-in list";

  std::optional<AsyncOperation> load;
  if (error.empty()) {
    // The scene starts loading at once; an injected delay holds back just the completion.
    load = SceneManager::LoadSceneAsync(entry->scene, mode);
    op->progress = [l = *load] { return l.progress(); };
  }
  OperationPump::Add([op, entry, load, error, delay = DelayOf(key, entry), epoch = S().epoch]() mutable {
    if (op->refs <= 0 || op->done || epoch != S().epoch) return true;
    // Stepped before the other tests, so failures wait out the delay too, and the delay runs
    // alongside the load. With a delay of 3 and a scene ready at step 5, the operation finishes at
    // step 5, not 8.
    bool due = delay.Due(*op);
    if (!error.empty()) {
      if (!due) return false;
      op->Finish(Status::Failed, error);
      return true;
    }
    if (!due || !load->isDone()) return false;
    op->progress = nullptr;
    op->scene.scene = SceneManager::GetSceneByName(entry->scene);
    // Scenes share no asset, so each load counts: two held loads give refs 2 and loads 2, yet one
    // unload when the last is released.
    Record& rec = S().records[entry->address];
    ++rec.refs;
    ++rec.loads;
    op->onLastRelease = [address = entry->address, epoch] { GiveBack(address, epoch); };
    op->Finish(Status::Succeeded);
    return true;
  });
  return AsyncOperationHandle<SceneInstance>(op);
}

AsyncOperation Assets::UnloadSceneAsync(const AsyncOperationHandle<SceneInstance>& handle) {
  if (!handle.IsValid() || handle.Status() != Status::Succeeded) {
    Log::Error("assets: UnloadSceneAsync needs a succeeded scene load");
    return AsyncOperation();
  }
  // The scene is read before the release, which gives up the handle's hold on the result.
  Scene scene = handle.Result().scene;
  handle.Release();
  return SceneManager::UnloadSceneAsync(scene);
}

// Affects assets made from now on; one already loaded keeps its object and type until its last
// reference goes. An empty `make` causes loads to fail as having no maker.
void Assets::SetMaker(AssetType type, std::type_index produced, Maker make) {
  S().makers[type] = MakerEntry{produced, std::move(make)};
}

std::shared_ptr<Detail::OperationState> Assets::StartLoad(const std::string& key, std::type_index expected,
                                                          const std::string& expectedName) {
  return Detail::StartAssetLoad(key, expected, expectedName);
}

void Assets::InjectFailure(const std::string& address, std::string error) { S().failures[address] = std::move(error); }
void Assets::InjectDelay(const std::string& address, int frames) { S().delays[address] = frames; }
void Assets::ClearInjections() {
  S().failures.clear();
  S().delays.clear();
}

// Records are keyed by address, so a GUID gives 0 here even while its asset is loaded.
int Assets::ReferenceCount(const std::string& address) {
  auto it = S().records.find(address);
  return it == S().records.end() ? 0 : it->second.refs;
}
bool Assets::IsLoaded(const std::string& address) { return ReferenceCount(address) > 0; }
int Assets::LoadCount(const std::string& address) {
  auto it = S().records.find(address);
  return it == S().records.end() ? 0 : it->second.loads;
}
int Assets::UnloadCount(const std::string& address) {
  auto it = S().records.find(address);
  return it == S().records.end() ? 0 : it->second.unloads;
}
size_t Assets::TrackedInstanceCount() { return S().tracked.size(); }

// The epoch is raised first, so a release set off by the clearing below is ignored by GiveBack.
void Assets::ResetForTests() {
  auto& s = S();
  ++s.epoch;
  s.records.clear();
  s.failures.clear();
  s.delays.clear();
  // Moved to a local so that anything set off while the entries are torn down finds an empty
  // table. The clear is needed because a moved-from map has no guaranteed content.
  auto tracked = std::move(s.tracked);
  s.tracked.clear();
  for (auto& [id, t] : tracked) {
    // Without its callback the operation can no longer destroy its instance; the reset forgets the
    // objects but does not destroy them.
    t.op->onLastRelease = nullptr;
    t.op->refs = 0;
  }
  s.sweeping = false;
  OperationPump::Clear();
  AssetCatalog::ResetForTests();
  ContentDelivery::ResetForTests();
}

}  // namespace Engine
