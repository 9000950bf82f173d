#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Scene.h"

namespace Engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

// Loaded scenes and the built-in scene list. A scene is built by the function
// registered under its name; objects it creates go into that scene.
// Loads happen at the end of the frame (phase 8 in World.h), never in the
// middle of an update; a single-mode load destroys every object not kept with
// DontDestroyOnLoad, then builds the new scene and makes it active.
class SceneManager {
 public:
  using Builder = std::function<void(Scene)>;

  // Adds to the built-in list (build index = registration order); a second
  // registration of a name replaces the builder.
  static void RegisterScene(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);
  static void ClearRegisteredScenes();

  static int sceneCount();
  static Scene GetSceneAt(int index);
  static Scene GetActiveScene();
  // False (with a log line) for a scene that is not loaded.
  static bool SetActiveScene(Scene scene);
  static Scene GetSceneByName(const std::string& name);
  static Scene GetSceneByBuildIndex(int buildIndex);
  // A new empty loaded scene.
  static Scene CreateScene(const std::string& name);

  // Unknown names are logged and ignored; the returned operation never completes.
  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperation LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperation UnloadSceneAsync(Scene scene);
  static AsyncOperation UnloadSceneAsync(const std::string& name);

  // Called after a scene was built (scene, mode) and after one was unloaded.
  static int AddSceneLoaded(std::function<void(Scene, LoadSceneMode)> cb);
  static int AddSceneUnloaded(std::function<void(Scene)> cb);
  static void RemoveCallback(int token);

  // The hidden scene of kept objects.
  static Scene DontDestroyOnLoadScene();

 private:
  friend class World;
  friend class GameObject;
  friend class Scene;
  static int TargetSceneForNewObjects();
  static void RunPending();
  static void Reset();
  static void NoteRoot(int sceneHandle, GameObject* go, bool isRoot);
  static void SetRootIndex(int sceneHandle, GameObject* go, int index);
  friend class Transform;
};

}  // namespace Engine
