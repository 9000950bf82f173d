/*
 * Prefixes messages for the engine log and keeps debug lines in one process-wide list of bounded
 * length. ShowLog is read at each call and gates both: while it is off nothing new is written or
 * kept, but lines kept earlier stay readable until cleared.
 */
#include "framework/asset/AddressableTestLog.h"

#include "engine/Object.h"
#include "engine/core/Log.h"

namespace Drovane {
namespace {

constexpr size_t kMaxLines = 256;

std::vector<AddressableTestLog::DebugLine>& Lines() {
  static std::vector<AddressableTestLog::DebugLine> lines;
  return lines;
}

void Write(Engine::LogType type, std::string_view message, const Engine::Object* context) {
  if (!AddressableTestLog::ShowLog) return;
  std::string line = AddressableTestLog::ToInsertPrefix(message);
  Engine::Log::Write(type, line, context ? std::string_view(context->name()) : std::string_view());
}

void Keep(AddressableTestLog::DebugLine line) {
  if (!AddressableTestLog::ShowLog) return;
  auto& lines = Lines();
  // At 256 lines the oldest is dropped before the new one goes in, so the list stays in drawing
  // order and within the cap.
  if (lines.size() >= kMaxLines) lines.erase(lines.begin());
  lines.push_back(line);
}

}  // namespace

void AddressableTestLog::Log(std::string_view message, const Engine::Object* context) {
  Write(Engine::LogType::Log, message, context);
}
void AddressableTestLog::LogWarning(std::string_view message, const Engine::Object* context) {
  Write(Engine::LogType::Warning, message, context);
}
void AddressableTestLog::LogError(std::string_view message, const Engine::Object* context) {
  Write(Engine::LogType::Error, message, context);
}

std::string AddressableTestLog::ToInsertPrefix(const char* message) {
  // Building a string_view from a null pointer is undefined, so null becomes an empty view first.
  return ToInsertPrefix(message ? std::string_view(message) : std::string_view());
}
std::string AddressableTestLog::ToInsertPrefix(std::string_view message) {
  std::string out(MessagePrefix);
  out.append(message);
  return out;
}

void AddressableTestLog::DrawRay(Engine::Vector3 start, Engine::Vector3 dir) {
  DrawRay(start, dir, Engine::Color::white());
}
void AddressableTestLog::DrawRay(Engine::Vector3 start, Engine::Vector3 dir, Engine::Color color) {
  // The direction is an offset, so its length counts: start (1,0,0) with dir (0,2,0) is kept as a
  // line to (1,2,0).
  Keep({start, start + dir, color});
}
void AddressableTestLog::DrawLine(Engine::Vector3 start, Engine::Vector3 end, Engine::Color color) {
  Keep({start, end, color});
}
// Refers to the live list, so later draws and clears show through it.
const std::vector<AddressableTestLog::DebugLine>& AddressableTestLog::DrawnLines() { return Lines(); }
void AddressableTestLog::ClearDrawnLines() { Lines().clear(); }

}  // namespace Drovane
