#include <gtest/gtest.h>

#include "Hex.h"
#include "packets/model/Timestamp.h"
#include "packets/wire/CodecError.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using Packets::CodecError;
using Packets::CodecErrorKind;
using Packets::Timestamp;

namespace {

constexpr int64_t Epoch = Timestamp::EpochTicks;
constexpr int64_t Day = 864000000000;

std::string Content(const DateTime& value) {
  std::vector<std::byte> buffer;
  {
    Packets::WireWriter w(buffer);
    Timestamp::WriteMessage(w, value);
  }
  return Hex(std::span(buffer).subspan(1));  // without the length byte
}

DateTime ReadMember(const std::string& hex) {
  const auto bytes = Bytes(hex);
  Packets::WireReader r(bytes);
  r.DecodeFieldHeader();
  return Timestamp::Read(r);
}

// The bytes of a time sub-message holding `content` as member 1.
std::string AsMember(const std::string& content) {
  const auto bytes = Bytes(content);
  char len[8];
  std::snprintf(len, sizeof len, "%02x ", static_cast<unsigned>(bytes.size()));
  return "0a " + std::string(len) + content;
}

}  // namespace

TEST(Timestamp, EncodesInTheLargestUnitThatDividesTheOffset) {
  struct Case {
    const char* name;
    int64_t ticks;
    const char* content;
  };
  const Case cases[] = {
      {"tick 0 (unset)", 0, "08 01 10 0f"},
      {"largest", DateTime::MaxTicks, "08 02 10 0f"},
      {"1970-01-01", Epoch, ""},
      {"1970-01-02", Epoch + Day, "08 02"},
      {"1969-12-31", Epoch - Day, "08 01"},
      {"1969-12-31T23:00", Epoch - Day / 24, "08 01 10 01"},
      {"2000-01-01", Epoch + 10957 * Day, "08 9a ab 01"},
      {"2024-05-01", Epoch + 19844 * Day, "08 88 b6 02"},
      {"01:00", Epoch + 36000000000, "08 02 10 01"},
      {"00:01:30", Epoch + 900000000, "08 b4 01 10 03"},
      {"00:00:01.500", Epoch + 15000000, "08 b8 17 10 04"},
      {"00:00:00.001", Epoch + 10000, "08 02 10 04"},
      {"one tick", Epoch + 1, "08 02 10 05"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DateTime value(c.ticks);
    EXPECT_EQ(Content(value), c.content);
    // UTC and unspecified with equal ticks encode alike; both read back unspecified.
    EXPECT_EQ(Content(DateTime(c.ticks, DateTimeKind::Utc)), c.content);
    const DateTime back = ReadMember(AsMember(c.content));
    EXPECT_EQ(back.Ticks(), c.ticks);
    EXPECT_EQ(back.Kind(), DateTimeKind::Unspecified);
  }
}

TEST(Timestamp, AsMemberFourOfARecord) {
  std::vector<std::byte> buffer;
  {
    Packets::WireWriter w(buffer);
    Timestamp::Write(w, 4, DateTime(Epoch + 10957 * Day));
  }
  EXPECT_EQ(Hex(buffer), "22 04 08 9a ab 01");
}

TEST(Timestamp, ReadsKindRangeAndFailures) {
  struct Case {
    const char* name;
    const char* content;
    bool fails;
    int64_t ticks;
    const char* message;
  };
  const Case cases[] = {
      {"field 3 = 1 reads as UTC", "18 01", false, Epoch, nullptr},
      {"kind 3", "18 03", true, 0, "Invalid date/time kind: 3"},
      {"scale 15 value 2", "08 04 10 0f", true, 0, "Unknown min/max value: 2"},
      {"scale 7", "08 02 10 07", true, 0, "Unknown timescale: 7"},
      {"scale 6", "08 02 10 06", true, 0, "Unknown timescale: 6"},
      {"days -719162 give tick 0", "08 f3 e4 57", false, 0, nullptr},
      {"days -719163 fail", "08 f5 e4 57", true, 0, nullptr},
      {"days 2932896 pass", "08 c0 82 e6 02", false, Epoch + 2932896 * Day, nullptr},
      {"days 2932897 fail", "08 c2 82 e6 02", true, 0, nullptr},
      {"2^62 days wrap to the epoch", "08 80 80 80 80 80 80 80 80 80 01", false, Epoch, nullptr},
      {"2^61 + 1 hours wrap to one hour", "08 82 80 80 80 80 80 80 80 40 10 01", false, Epoch + 36000000000, nullptr},
      {"10^15 days wrap out of range", "08 80 80 b4 cc d4 df c6 03", true, 0, nullptr},
      {"-(2^63) ms wraps to the epoch", "08 ff ff ff ff ff ff ff ff ff 01 10 04", false, Epoch, nullptr},
      {"unknown fields skipped", "20 05 08 02", false, Epoch + Day, nullptr},
      {"field 1 as wire type 2", "0a 01 02", true, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fails) {
      try {
        ReadMember(AsMember(c.content));
        ADD_FAILURE() << "read";
      } catch (const CodecError& e) {
        if (c.message) {
          EXPECT_STREQ(e.what(), c.message);
        }
        if (std::string(c.name) != "field 1 as wire type 2") {
          EXPECT_EQ(e.Kind(), CodecErrorKind::Time);
        }
      }
    } else {
      const DateTime t = ReadMember(AsMember(c.content));
      EXPECT_EQ(t.Ticks(), c.ticks);
      if (std::string(c.content) == "18 01") {
        EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
      }
    }
  }
}

TEST(Timestamp, WireTypeOneMemberIsATickOffsetFromTheEpoch) {
  EXPECT_EQ(ReadMember("09 00 00 00 00 00 00 00 00").Ticks(), Epoch);
  EXPECT_EQ(ReadMember("09 ff ff ff ff ff ff ff ff").Ticks(), Epoch - 1);
  EXPECT_THROW(ReadMember("09 ff ff ff ff ff ff ff 7f"), CodecError);  // far beyond the range
  EXPECT_THROW(ReadMember("08 01"), CodecError);                       // varint is no timestamp
}
