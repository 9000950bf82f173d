/*
 * Keeps the copied text in one function-local static string; the getter returns a reference, so
 * later sets show through.
 */
#include "engine/device/GUIUtility.h"

namespace Engine {
namespace {

std::string& Buffer() {
  static std::string buffer;
  return buffer;
}

}  // namespace

const std::string& GUIUtility::SystemCopyBuffer() { return Buffer(); }
void GUIUtility::SetSystemCopyBuffer(std::string text) { Buffer() = std::move(text); }
void GUIUtility::ResetForTests() { Buffer().clear(); }

}  // namespace Engine
