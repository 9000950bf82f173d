#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/ButtonEx.h"

namespace VantrelPuzzle {

enum class MessageBoxType : int32_t { OK = 0, YesCancel = 1, YesNoCancel = 2, YesNo = 3 };

// The general modal box. Callers use only the static entry points, never
// hold the window, and learn the answer through the callbacks. Each call
// opens a new window; its contents are set once the window exists.
class UIMessageBox : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, UIMessageBox)
  ENGINE_COMPONENT(UIMessageBox)

  using Callback = std::function<void()>;
  using CallbackList = std::vector<Callback>;

  static constexpr const char* TitleKey_알림 = "SystemInfo/Notification";
  static constexpr const char* _YesKey = "SystemInfo/YES";
  static constexpr const char* _NoKey = "SystemInfo/NO";
  static constexpr const char* _OKKey = "SystemInfo/OK";

  // Null or empty title and button texts use the box's defaults.
  static void ShowOK(const std::string& dec, const std::string* title = nullptr, Callback callbackOk = {},
                     const std::string* okButton = nullptr);
  static void ShowYesCancel(const std::string& dec, Callback callbackYes, const std::string& title = {},
                            const std::string& yesButton = {}, Callback callbackCancel = {});
  static void ShowYesNoCancel(const std::string& dec, Callback callbackYes, Callback callbackNo,
                              const std::string& title = {}, const std::string& yesButton = {},
                              const std::string& noButton = {}, Callback callbackCancel = {});
  // The Cancel button is hidden; the Cancel list still answers the back key.
  static void ShowYesNo(const std::string& dec, Callback callbackYes, Callback callbackNo,
                        const std::string& title = {}, const std::string& yesButton = {},
                        const std::string& noButton = {}, Callback callbackCancel = {});

  // The text of the last box asked for (tests and the console).
  static const std::string& LastMessage() { return _last; }
  // Every box asked for, as (title, text), for the console presenter.
  static std::function<void(const std::string& title, const std::string& text)>& OnShowRequested() {
    static std::function<void(const std::string&, const std::string&)> hook;
    return hook;
  }

  // Layout (built by Build, or set by a scene).
  Engine::Ref<Drovane::ButtonEx> bgClick;
  Engine::Ref<Engine::Text> title;
  Engine::Ref<Engine::Text> description;
  Engine::Ref<Drovane::ButtonEx> buttonYes;
  Engine::Ref<Drovane::ButtonEx> buttonNo;
  Engine::Ref<Drovane::ButtonEx> buttonCancel;
  Engine::Ref<Engine::Text> textYes;
  Engine::Ref<Engine::Text> textNo;

  CallbackList OnYes;
  CallbackList OnNo;
  CallbackList OnCancel;

  void SetData(const std::string& _title, const std::string& _dec, MessageBoxType popupType, const std::string& yes,
               const std::string& no);
  MessageBoxType Type() const { return _type; }

  void OnClickYes();
  void OnClickNo();
  void OnClickCancel();
  // OK: runs nothing; other kinds act as Cancel. Always handled.
  bool OnBackButton() override;

  void RemapReferences(const Engine::CloneMap& map) override;
  // The built-in layout under `go`, buttons wired.
  static Drovane::BaseUI* Build(Engine::GameObject* go, const nlohmann::json& params);

 private:
  static void _Show(const std::string& title, const std::string& dec, MessageBoxType type, const std::string& yes,
                    const std::string& no, Callback yesCb, Callback noCb, Callback cancelCb);
  static void _Run(const CallbackList& list);

  MessageBoxType _type = MessageBoxType::OK;
  static inline std::string _last;
};

}  // namespace VantrelPuzzle
