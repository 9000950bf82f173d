#pragma once
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace PellowBase {

// Word search and masking in chat-like texts, and the logon-time check.
class Util {
 public:
  // The search text is matched literally (every regex metacharacter escaped),
  // inside word boundaries when checkCompleteWord.
  static bool ContainsString(const std::string& sourceString, const std::string& findString, bool ignoreCase,
                             bool checkCompleteWord);
  // Every match replaced by as many hearts as the escaped search text has
  // characters, at most 10.
  static std::string ReplaceAsteriskString(const std::string& sourceString, const std::string& findString,
                                           bool ignoreCase, bool checkCompleteWord);
  static bool CheckLogonByUpdateTime(const Engine::DateTime& currTime, const Engine::DateTime& lastUpdateTime);

  // findString with a backslash before each of . * + ? ^ $ ( ) [ ] { } | and \ .
  static std::string EscapeRegex(std::string_view text);
};

}  // namespace PellowBase
