#pragma once
#include <string>

#include "engine/assets/AssetReference.h"

namespace Engine {

// The catalog name of the asset a reference's own load brought; empty until
// that load has succeeded.
std::string AssetNameOf(const AssetReference& ref);

}  // namespace Engine
