#pragma once

namespace Drovane {

// Groups of cached assets, released together with the part of the game that loaded them.
enum class AssetCacheType : int { OutGame = 0, Loading = 1, Ingame = 2, Overall = 3, COUNT = 4 };

}  // namespace Drovane
