// Every class of both models, filled by the generated sample filler, parses with
// libprotobuf through the schema-derived .proto with no unknown field at any level.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "CGPacketSerializer.h"
#include "CLPacketSerializer.h"
#include "Hex.h"
#include "PellowSamples.h"

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

namespace {

// Walks the message tree depth first and stops at the first unknown field. ListFields returns only
// fields that are set, so absent submessages are never entered.
bool HasUnknown(const Message& m) {
  const auto* reflection = m.GetReflection();
  if (!reflection->GetUnknownFields(m).empty()) return true;
  std::vector<const FieldDescriptor*> fields;
  reflection->ListFields(m, &fields);
  for (const auto* f : fields) {
    // Scalars, strings and enums hold no nested message, so they have nothing further to search.
    if (f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (f->is_repeated()) {
      for (int i = 0; i < reflection->FieldSize(m, f); ++i) {
        if (HasUnknown(reflection->GetRepeatedMessage(m, f, i))) return true;
      }
    } else if (HasUnknown(reflection->GetMessage(m, f))) {
      return true;
    }
  }
  return false;
}

void CheckAll(const std::vector<Packets::Pellow::SampleBody>& samples) {
  // Without this check an empty sample list would pass with nothing parsed.
  ASSERT_FALSE(samples.empty());
  for (const auto& s : samples) {
    SCOPED_TRACE(s.className);
    const auto* descriptor = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(s.protoMessage);
    // A null descriptor would crash GetPrototype, so the assertion leaves the function at the
    // first name the pool does not know.
    ASSERT_NE(descriptor, nullptr) << s.protoMessage;
    // New() hands ownership to the caller, hence the unique_ptr.
    std::unique_ptr<Message> m(google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor)->New());
    // Parsing succeeds even when fields are unknown, so success alone proves little and HasUnknown
    // must follow.
    ASSERT_TRUE(m->ParseFromArray(s.body.data(), static_cast<int>(s.body.size()))) << Hex(s.body);
    EXPECT_FALSE(HasUnknown(*m)) << m->DebugString();
  }
}

}  // namespace

TEST(SchemaProto, EveryGameClassParsesWithLibprotobuf) { CheckAll(Packets::Pellow::SampleBodies_game()); }
TEST(SchemaProto, EveryLobbyClassParsesWithLibprotobuf) { CheckAll(Packets::Pellow::SampleBodies_lobby()); }
