#pragma once
#include <climits>
#include <functional>
#include <string>

#include "engine/core/TypeName.h"
#include "framework/ui/RectTransformObject.h"
#include "framework/ui/UILayer.h"

namespace Drovane {

// A window: opened, registered and closed through UIManager, under the root
// of its layer. Its class name (without namespace) is its asset address.
class BaseUI : public RectTransformObject {
 public:
  ENGINE_TYPE_NAME(Drovane, BaseUI)
  // No copy hook here: each window class declares its own
  // ENGINE_COMPONENT, so its run-time name stays its own.

  static constexpr int NotRegistered = INT_MIN;
  static constexpr int ReservedIdle = -1;

  UILayer layer = UILayer::Default;
  std::function<void(BaseUI*)> CloseAction;
  bool alwaysIgnoreAllClose = false;

  int UniqueID() const { return _uniqueID; }
  void SetUniqueID(int id) { _uniqueID = id; }
  bool NowShowing() const;
  // The simple name of the run-time class: the key and address of the window.
  std::string ClassName() const;

  virtual void OnOpen() {}
  // Runs CloseAction.
  virtual void OnClose();
  virtual void Hide(bool hide);
  virtual void OnReserve() {}
  // Closes an active window and takes the key; an inactive one leaves it.
  virtual bool OnBackButton();
  // Nothing while _blockClose is set.
  virtual void Close();

 protected:
  bool _blockClose = false;

 private:
  int _uniqueID = NotRegistered;
};

}  // namespace Drovane
