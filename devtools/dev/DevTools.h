#pragma once
#include <functional>
#include <string>

namespace VantrelPuzzle::DevTools {

// The developer build's tools: catalogues assets/devtools/ (its own catalog
// file), registers the console's templates and the lobby script's "cheat"
// verb. `print` shows a line as the console presenter does (kind, text).
// Again does nothing more.
void InstallDevTools(std::function<void(const std::string& kind, const std::string& text)> print);

}  // namespace VantrelPuzzle::DevTools
