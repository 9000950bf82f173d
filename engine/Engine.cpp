// Anchor so the engine library always has one source.
namespace Engine {
int EngineLibraryAnchor = 0;
}
