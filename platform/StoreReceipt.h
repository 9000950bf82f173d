#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace VantrelPuzzle::Platform {

// The store's receipt of a purchase, as the store publishes it: a JSON object
// whose "Payload" is a JSON text, whose "json" is a JSON text again. Member
// names are the store's. Reading is strict about the shape (each level an
// object, each text member a string) and leaves a missing member empty.
struct AndroidReceiptJson {
  std::string orderId;
  std::string packageName;
  std::string productId;
  int64_t purchaseTime = 0;
  int32_t purchaseState = 0;
  std::string purchaseToken;
  int32_t quantity = 0;
  bool acknowledged = false;

  std::string ToJson() const;
  // Nullopt when the text is no JSON object or a member has the wrong type.
  static std::optional<AndroidReceiptJson> FromJson(const std::string& text);
};

struct StoreReceiptPayload {
  std::string json;  // an AndroidReceiptJson text
  std::string signature;

  std::string ToJson() const;
  static std::optional<StoreReceiptPayload> FromJson(const std::string& text);
};

struct StoreReceipt {
  std::string Store;
  std::string TransactionID;
  std::string Payload;  // a StoreReceiptPayload text

  std::string ToJson() const;
  static std::optional<StoreReceipt> FromJson(const std::string& text);
};

}  // namespace VantrelPuzzle::Platform
