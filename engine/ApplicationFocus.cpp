/*
 * Holds the application's focus state and passes each change to the components that implement the
 * receiver interface. Receivers are collected first and told afterwards, so the list stays valid
 * whatever they do.
 */
#include "engine/ApplicationFocus.h"

#include <exception>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

bool focused = true;

}  // namespace

void ApplicationFocus::SetApplicationFocused(bool value) {
  if (focused == value) return;
  // Set before anyone is told, so a receiver that asks for the state sees the new value.
  focused = value;
  // Handles first: a receiver may destroy others while it is told.
  std::vector<Ref<Component>> receivers;
  for (Component* c : FindObjectsOfType<Component>())
    if (c->enabled() && dynamic_cast<IApplicationFocusReceiver*>(c)) receivers.emplace_back(c);
  for (Ref<Component>& r : receivers) {
    Component* c = r.Get();
    // Checked again here because an earlier receiver may have destroyed or disabled this one.
    if (!c || !c->isActiveAndEnabled()) continue;
    // A standard exception from one receiver is logged and the rest are still told.
    try {
      dynamic_cast<IApplicationFocusReceiver*>(c)->OnApplicationFocus(value);
    } catch (const std::exception& ex) {
      Log::Exception("engine: OnApplicationFocus of " + c->TypeFullName() + " on '" + c->name() +
                     "' threw: " + ex.what());
    }
  }
}

bool ApplicationFocus::IsApplicationFocused() { return focused; }

}  // namespace Engine
