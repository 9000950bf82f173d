/*
 * Instantiate passes the stored address and the parent straight on to GameObject::Instantiate.
 */
#include "engine/assets/TemplateAsset.h"

#include "engine/GameObject.h"

namespace Engine {

GameObject* TemplateAsset::Instantiate(Transform* parent) const { return GameObject::Instantiate(address_, parent); }

}  // namespace Engine
