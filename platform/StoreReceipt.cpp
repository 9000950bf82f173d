/*
 * Writes and reads the receipt one JSON level at a time. Each FromJson opens only its own level
 * and hands the next one back as plain text, so a full read goes StoreReceipt, then its Payload
 * through StoreReceiptPayload, then its json through AndroidReceiptJson. The helpers Text, Integer
 * and Flag share one contract: false means a wrong type, and any such result makes the whole level
 * nullopt.
 */
#include "platform/StoreReceipt.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace VantrelPuzzle::Platform {

namespace {

using Json = nlohmann::json;

// Parsing runs with exceptions off, so broken text yields a discarded value. That is no object
// either, so one test turns away both bad syntax and valid JSON such as [1].
std::optional<Json> Object(const std::string& text) {
  Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  return j;
}

// False when the member is there with another type; a missing one keeps `out`.
bool Text(const Json& j, const char* name, std::string& out) {
  auto it = j.find(name);
  // An explicit null counts as missing, so the struct's default stays.
  if (it == j.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

template <class Int>
bool Integer(const Json& j, const char* name, Int& out) {
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return true;
  // Strict about the number's form too: 1.0 is held as a float and refused.
  if (!it->is_number_integer()) return false;
  const auto value = it->get<int64_t>();
  // Checked while still 64 bits wide: a quantity of 2147483648 is refused here, where the cast to
  // int32_t would change its value.
  if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) return false;
  out = static_cast<Int>(value);
  return true;
}

bool Flag(const Json& j, const char* name, bool& out) {
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return true;
  if (!it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

}  // namespace

std::string AndroidReceiptJson::ToJson() const {
  return Json{{"orderId", orderId},         {"packageName", packageName},     {"productId", productId},
              {"purchaseTime", purchaseTime}, {"purchaseState", purchaseState}, {"purchaseToken", purchaseToken},
              {"quantity", quantity},       {"acknowledged", acknowledged}}
      .dump();
}

std::optional<AndroidReceiptJson> AndroidReceiptJson::FromJson(const std::string& text) {
  auto j = Object(text);
  if (!j) return std::nullopt;
  AndroidReceiptJson r;
  if (!Text(*j, "orderId", r.orderId) || !Text(*j, "packageName", r.packageName) ||
      !Text(*j, "productId", r.productId) || !Integer(*j, "purchaseTime", r.purchaseTime) ||
      !Integer(*j, "purchaseState", r.purchaseState) || !Text(*j, "purchaseToken", r.purchaseToken) ||
      !Integer(*j, "quantity", r.quantity) || !Flag(*j, "acknowledged", r.acknowledged))
    return std::nullopt;
  return r;
}

// The inner text goes in as a string, so dump() escapes its quotes, and reading gives back the
// same text.
std::string StoreReceiptPayload::ToJson() const { return Json{{"json", json}, {"signature", signature}}.dump(); }

std::optional<StoreReceiptPayload> StoreReceiptPayload::FromJson(const std::string& text) {
  auto j = Object(text);
  if (!j) return std::nullopt;
  StoreReceiptPayload p;
  if (!Text(*j, "json", p.json) || !Text(*j, "signature", p.signature)) return std::nullopt;
  return p;
}

std::string StoreReceipt::ToJson() const {
  return Json{{"Store", Store}, {"TransactionID", TransactionID}, {"Payload", Payload}}.dump();
}

std::optional<StoreReceipt> StoreReceipt::FromJson(const std::string& text) {
  auto j = Object(text);
  if (!j) return std::nullopt;
  StoreReceipt r;
  if (!Text(*j, "Store", r.Store) || !Text(*j, "TransactionID", r.TransactionID) || !Text(*j, "Payload", r.Payload))
    return std::nullopt;
  return r;
}

}  // namespace VantrelPuzzle::Platform
