/*
 * Builds game object trees in code and registers the builders under three kind names, so that a
 * template spec can ask for a whole ranch, a building model or an agent. The ranch builder makes a
 * root, hangs lights, weather and wanderers under it, then lines up one object per building id
 * along x. The model and agent builders read optional JSON params and use defaults where these are
 * absent. Many components find each other by their place in the tree, so the nesting matters as
 * much as the fields set here. RegisterKinds must run before a spec of these kinds is built.
 */
#include "ranch/world/RanchWorldTemplates.h"

#include <string>

#include "PellowEnums.h"
#include "battle/staging/MaterialLoader.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Renderer.h"
#include "engine/TemplateRegistry.h"
#include "engine/Terrain.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/navigation/AgentController.h"
#include "engine/navigation/NavGrid.h"
#include "engine/navigation/PathSeeker.h"
#include "framework/core/Waypoints.h"
#include "gameui/character/CharacterPartsHolder.h"
#include "ranch/building/RanchBuildingTemplates.h"
#include "ranch/world/AgentGroundBase.h"
#include "ranch/world/BuildingCharacterController.h"
#include "ranch/world/BuildingFocus.h"
#include "ranch/world/BuildingManager.h"
#include "ranch/world/BuildingModel.h"
#include "ranch/world/RanchAgentBase.h"
#include "ranch/world/RanchBuildingBase.h"
#include "ranch/world/RanchLightManager.h"
#include "ranch/world/RanchWeatherManager.h"
#include "ranch/world/ResidentDeciders.h"
#include "ranch/world/WanderingAgent.h"
#include "sprite/SpriteAnimator.h"

namespace VantrelPuzzle::Ranch {

namespace {

using Engine::GameObject;
using Engine::Vector3;

// BuildWorld casts each id to PellowBase::BuildingType and keeps this order along x. With 12
// entries the last building stands at 11 * 40 = 440, so a longer list has to be checked against
// the grid width there.
constexpr int kBuildings[] = {1, 2, 3, 9, 10, 11, 12, 13, 14, 15, 16, 17};
constexpr float kSpacing = 40.0f;

// The position is set after parenting, so `at` is an offset from the parent and not a world
// position.
GameObject* Child(GameObject* parent, const std::string& name, Vector3 at = Vector3::zero()) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->SetLocalPosition(at);
  return go;
}

// The ground is a square of side 2 * half centred on the parent. The NavGround and its Waypoints
// share one object, and callers may rename that object because the link between them is a pointer.
GameObject* SquareGround(GameObject* parent, AgentBase::AGENT_TYPE userType, float half) {
  GameObject* go = Child(parent, "NavGround");
  auto* ground = go->AddComponent<NavGround>();
  ground->userType = userType;
  auto* corners = go->AddComponent<Drovane::Waypoints>();
  // The corners follow the outline, each sharing an edge with the next. For half = 3 they run (-3,
  // -3), (3, -3), (3, 3), (-3, 3) in x and z, and swapping two of them would make the outline
  // cross itself.
  corners->points = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
  ground->wps = corners;
  return go;
}

// Every preset points at the same sun, so a preset holds only colours and the light itself exists
// once.
TimeLight* Preset(GameObject* parent, Engine::Light* sun, const char* name, Engine::Color light,
                  Engine::Color ambient) {
  auto* preset = Child(parent, name)->AddComponent<TimeLight>();
  preset->mainLight = sun;
  preset->lightColor = light;
  preset->ambientColor = ambient;
  return preset;
}

// Light presets, two weather groups, decorations, shaded objects, both
// terrains and the terrain cover.
void BuildLightAndWeather(GameObject* root) {
  GameObject* lights = Child(root, "Lights");
  auto* sun = Child(lights, "Sun")->AddComponent<Engine::Light>();
  auto* lightManager = lights->AddComponent<RanchLightManager>();
  lightManager->dawn = Preset(lights, sun, "Dawn", {1.0f, 0.8f, 0.7f, 1.0f}, {0.6f, 0.5f, 0.5f, 1.0f});
  lightManager->afternoon = Preset(lights, sun, "Afternoon", Engine::Color::white(), {0.8f, 0.8f, 0.8f, 1.0f});
  lightManager->night = Preset(lights, sun, "Night", {0.3f, 0.3f, 0.5f, 1.0f}, {0.2f, 0.2f, 0.3f, 1.0f});

  GameObject* weather = Child(root, "Weather");
  auto* manager = weather->AddComponent<RanchWeatherManager>();
  manager->weatherOBJs.push_back({"defalut", {}, {0, 0, 0}, {1, 0, 0.5f}, {0, 1, 0}});
  manager->weatherOBJs.push_back({"ground", {}, {0, 0, 0}, {0.8f, 0, 0.3f}, {0, 0.7f, 0}});
  GameObject* effect = Child(weather, "SnowEffect");
  // The effect starts hidden and stays reachable through testSnowEff.
  effect->SetActive(false);
  manager->testSnowEff = effect;
  // Fence and Well get the same material instance, so a change made to it shows on both.
  auto snowWet = std::make_shared<Engine::Material>();
  snowWet->name = "RanchSnowWet";
  snowWet->shaderName = "Shader Graphs/SnowWet";
  for (const char* name : {"Fence", "Well"}) {
    GameObject* go = Child(weather, name);
    go->AddComponent<Engine::Renderer>()->SetMaterials({snowWet});
    go->AddComponent<WeatherObject>();
  }
  auto* tree = Child(weather, "Tree")->AddComponent<WeatherDecoration>();
  tree->sunnyRef = "ranch_deco_tree_sunny";
  tree->snowRef = "ranch_deco_tree_snow";
  tree->wetRef = "ranch_deco_tree_wet";
  // The rock sets no wet reference, unlike the tree, so its wetRef keeps the component's default.
  auto* rock = Child(weather, "Rock")->AddComponent<WeatherDecoration>();
  rock->sunnyRef = "ranch_deco_rock_sunny";
  rock->snowRef = "ranch_deco_rock_snow";
  auto* land = Child(weather, "Terrain")->AddComponent<WeatherTerrain>();
  land->sunnyRef = "ranch_terrain_sunny";
  land->snowRef = "ranch_terrain_snow";
  manager->terrains = land;
  GameObject* hiderObject = Child(weather, "TerrainHider");
  auto* hider = hiderObject->AddComponent<TerrainHider>();
  hider->terrain = Child(hiderObject, "Land")->AddComponent<Engine::Terrain>();
  GameObject* cover = Child(hiderObject, "Cover");
  cover->AddComponent<Engine::Renderer>()->SetMaterials({std::make_shared<Engine::Material>()});
  // The cover starts inactive, and the hider keeps a pointer to it for switching.
  cover->SetActive(false);
  hider->hideObject = cover;
}

// The wanderers' look: a sprite character of the catalog with these animators.
constexpr const char* kWandererTemplate = "ranch_wanderer";

// One wanderer's sprite character: the catalog's, else bare animators whose
// frames would come with baked sets.
GameObject* Wanderer(GameObject* group, int i) {
  const std::string name = "Wanderer_" + std::to_string(i);
  // Index 0 lands at x = -1 and index 1 at x = 1, on either side of the group's centre.
  const Vector3 at{i * 2.0f - 1.0f, 0.0f, 0.0f};
  if (Engine::TemplateRegistry::Has(kWandererTemplate)) {
    // Build can still yield null for a registered template, in which case control drops to the
    // bare version below.
    if (GameObject* go = Engine::TemplateRegistry::Build(kWandererTemplate)) {
      go->SetName(name);
      go->transform()->SetParent(group->transform(), false);
      go->transform()->SetLocalPosition(at);
      return go;
    }
  }
  GameObject* go = Child(group, name, at);
  // WanderingAgent finds its animators by these exact strings. A name missing here makes its
  // PlayAnimation return 0 and show nothing new.
  for (const char* animation : {"Idle1", "Idle2", "Social", "Move", "Turn_Right", "Turn_Left"}) {
    auto* animator = go->AddComponent<Quill::TwoD::SpriteAnimator>();
    animator->m_AnimationName = animation;
    // rfind with start 0 tests for a prefix, so the two turns last 0.25 seconds and the others 1
    // second. WanderingAgent waits for the turn's duration before it walks.
    animator->m_AnimationDuration = std::string(animation).rfind("Turn", 0) == 0 ? 0.25f : 1.0f;
    animator->directionSprites.resize(4);  // the four drawn directions
  }
  // WanderingAgent mirrors a pose by flipping the x scale of its children, so the picture belongs
  // on a child and not on the agent's own object.
  Child(go, "Sprite");
  return go;
}

// Two 2D wanderers under a group whose parent carries their ground.
void BuildWanderers(GameObject* root) {
  GameObject* ground = SquareGround(root, AgentBase::AGENT_TYPE::RIDER, 6.0f);
  ground->SetName("WandererGround");
  GameObject* group = Child(ground, "Wanderers");
  for (int i = 0; i < 2; ++i) {
    GameObject* go = Wanderer(group, i);
    auto* wanderer = go->AddComponent<WanderingAgent>();
    wanderer->agentType = AgentBase::AGENT_TYPE::RIDER;
    // The curve is flat at 1, so a wanderer keeps its plain speed from start to goal.
    wanderer->speedCurve = Engine::AnimationCurve({{0.0f, 1.0f}, {1.0f, 1.0f}});
  }
}

GameObject* BuildWorld() {
  GameObject* root = GameObject::Create("Ranch");
  root->AddComponent<BuildingManager>();
  root->AddComponent<BuildingFocus>();
  auto* grid = root->AddComponent<Engine::NavGrid>();
  grid->origin = {-40.0f, 0.0f, -40.0f};
  grid->cellSize = 1.0f;
  // With 1-unit cells this gives 40 * 14 = 560 columns. Counted from x = -40 they reach x = 520,
  // which is 80 past the last building at 440.
  grid->columns = static_cast<int>(kSpacing) * 14;
  grid->rows = 80;
  grid->blocked.push_back({-2.0f, 10.0f, 2.0f, 14.0f});
  BuildLightAndWeather(root);
  BuildWanderers(root);
  float x = 0.0f;
  for (int id : kBuildings) {
    GameObject* go = Child(root, "Building_" + std::to_string(id), {x, 0.0f, 0.0f});
    x += kSpacing;
    // The building component goes on before the resident controllers below, whose Awake looks for
    // it on the same object.
    auto* building = go->AddComponent<RanchBuildingBase>();
    building->buildingType = static_cast<PellowBase::BuildingType>(id);
    GameObject* modelHolder = Child(go, "Model");
    auto* models = modelHolder->AddComponent<BuildingModelController>();
    GameObject* placeholder = Child(modelHolder, "Placeholder");
    placeholder->AddComponent<BuildingModel>();
    // The placeholder is the default model and carries a bare BuildingModel with no ground or
    // spawn points of its own.
    models->defalutModel = placeholder;
    GameObject* road = SquareGround(go, AgentBase::AGENT_TYPE::RIDER, 3.0f);
    road->SetName("Road");
    // The road ground belongs to the building object and not to a model, so it does not depend on
    // which model is shown.
    models->roadAgentGround = road->GetComponent<NavGround>();
    building->modelController = models;
    building->characterController = Child(go, "Residents")->AddComponent<BuildingCharacterController>();
    // Only these two building types get a controller that decides their residents. It must sit on
    // the building's own object, since it uses GetComponent and does not search parents.
    if (id == static_cast<int>(PellowBase::BuildingType::TownHall)) go->AddComponent<TownHallRiderController>();
    if (id == static_cast<int>(PellowBase::BuildingType::Grassland)) go->AddComponent<GrasslandMountController>();
  }
  return root;
}

GameObject* BuildModel(const Engine::TemplateSpec& spec) {
  const nlohmann::json& p = spec.params;
  // value() throws on JSON that is not an object, hence the is_object test first. Without params
  // the model gets a nav ground for mounts.
  const std::string ground = p.is_object() ? p.value("ground", "nav") : "nav";
  // Only the exact text "RIDER" selects riders, and any other string means MOUNT.
  const auto userType = p.is_object() && p.value("userType", "MOUNT") == "RIDER" ? AgentBase::AGENT_TYPE::RIDER
                                                                                 : AgentBase::AGENT_TYPE::MOUNT;
  GameObject* root = GameObject::Create(spec.address);
  root->AddComponent<Engine::Animator>();
  auto* model = root->AddComponent<BuildingModel>();
  // "spawn" gives two spheres of radius 2 at x = -4 and x = 4, while any other value gives a
  // square of side 10.
  if (ground == "spawn") {
    GameObject* g = Child(root, "AgentGround");
    g->AddComponent<AgentGround>()->userType = userType;
    Child(g, "Spawn_0", {-4.0f, 0.0f, 4.0f})->AddComponent<SpawnSphere>()->radius = 2.0f;
    Child(g, "Spawn_1", {4.0f, 0.0f, 4.0f})->AddComponent<SpawnSphere>()->radius = 2.0f;
  } else {
    SquareGround(root, userType, 5.0f);
  }
  // The three points stand at x = -2, 0 and 2, all at z = -3, and are stored in that order.
  for (int i = 0; i < 3; ++i)
    model->spawnPoint.emplace_back(
        Child(root, "SpawnPoint_" + std::to_string(i), {i * 2.0f - 2.0f, 0, -3})->transform());
  return root;
}

// The root carries the movement components and the parts holder, while the Animator sits on a
// "Model" child. The spec's address becomes the object's name.
GameObject* BuildAgent(const Engine::TemplateSpec& spec) {
  const bool rider = spec.params.is_object() && spec.params.value("class", "mount") == "rider";
  GameObject* root = GameObject::Create(spec.address);
  root->AddComponent<Engine::PathSeeker>();
  root->AddComponent<Engine::AgentController>();
  Child(root, "Model")->AddComponent<Engine::Animator>();
  auto* parts = root->AddComponent<GameItem::CharacterPartsHolder>();
  // One hidden mesh per part name of the look rows, each with its material loader.
  const nlohmann::json* sets =
      spec.params.is_object() && spec.params.contains("parts") ? &spec.params["parts"] : nullptr;
  // Without a parts array no "Parts" child is made and the holder's preset list is left as it was.
  if (sets && sets->is_array()) {
    GameObject* holder = Child(root, "Parts");
    for (const nlohmann::json& set : *sets) {
      // A malformed set is skipped whole, but below a bad name costs only itself: names ["a", 5,
      // "b"] yield two meshes. An empty names array still adds a preset with no parts.
      if (!set.is_object() || !set.contains("names") || !set["names"].is_array()) continue;
      GameItem::PartsPresetData preset;
      preset.type = static_cast<GameItem::CHARACTER_PARTS_TYPE>(set.value("type", 0));
      for (const nlohmann::json& name : set["names"]) {
        if (!name.is_string()) continue;
        GameObject* mesh = Child(holder, name.get<std::string>());
        mesh->AddComponent<Engine::Renderer>();
        mesh->AddComponent<Battle::MaterialLoader>();
        mesh->SetActive(false);
        // The preset refers to the mesh object directly, so it can be shown later without a search
        // by name.
        preset.partsData.push_back({name.get<std::string>(), {Engine::Ref<GameObject>(mesh)}});
      }
      parts->partsPreset.push_back(std::move(preset));
    }
  }
  if (rider)
    root->AddComponent<RanchRiderAgent>()->agentType = AgentBase::AGENT_TYPE::RIDER;
  else
    root->AddComponent<RanchMountAgent>();
  return root;
}

}  // namespace

// The pointer leads to static storage with no end marker, so read exactly `count` entries and do
// not free it.
const int* RanchWorldTemplates::SampleBuildings(int& count) {
  count = static_cast<int>(std::size(kBuildings));
  return kBuildings;
}

void RanchWorldTemplates::RegisterKinds() {
  // BuildWorld takes no spec, so the lambda drops it and params have no effect on this kind.
  Engine::TemplateBuilders::Register("RanchWorld", [](const Engine::TemplateSpec&) { return BuildWorld(); });
  Engine::TemplateBuilders::Register("RanchBuildingModel", &BuildModel);
  Engine::TemplateBuilders::Register("RanchAgent", &BuildAgent);
  Building::UI::RanchBuildingTemplates::RegisterKinds();
}

}  // namespace VantrelPuzzle::Ranch
