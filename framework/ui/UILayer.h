#pragma once

namespace Drovane {

// The four window roots of the UI canvas.
enum class UILayer : int { Default = 0, Base = 1, BottomCategory = 2, Upper = 3 };

}  // namespace Drovane
