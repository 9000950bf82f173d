#pragma once
#include "packets/model/ModelSupport.h"
#include "packets/model/Timestamp.h"

namespace Packets {

// The time-count tuple: field 1 the time, field 2 the count, both always written.
inline void WrTimeCount(WireWriter& w, const TimeCount& v) {
  Timestamp::Write<1>(w, std::get<0>(v));
  w.EncodeInt32Field<2>(std::get<1>(v));
}

// Starts from the given values; a new tuple comes back.
inline TimeCount RdTimeCount(WireReader& r, TimeCount start) {
  while (const uint32_t f = r.DecodeFieldHeader()) {
    switch (f) {
      case 1: std::get<0>(start) = Timestamp::Read(r); break;
      case 2: std::get<1>(start) = r.DecodeInt32(); break;
      default: r.SkipFieldValue(); break;
    }
  }
  return start;
}

}  // namespace Packets

namespace Packets {

// The current length-delimited field as a tuple.
inline TimeCount RdTimeCountField(WireReader& r, TimeCount start) {
  const auto sub = r.BeginSubMessageRead();
  TimeCount v = RdTimeCount(r, start);
  r.EndSubMessageRead(sub);
  return v;
}

}  // namespace Packets
