/*
 * Describes one asynchronous send and carries the callback to run when it completes.
 */
#pragma once
#include <cstdint>
#include <functional>

#include "network/frame/SocketBuffer.h"

namespace PellowServerCore::Network {

// The record of one asynchronous send: which bytes of which buffer.
class SessionAsyncEventArgs {
 public:
  using Completion = std::function<void(SessionAsyncEventArgs&)>;
  explicit SessionAsyncEventArgs(Completion completed) : Completed(std::move(completed)) {}

  // Not owned: Clear only forgets the pointer and leaves the buffer's reference count alone, so
  // the reference has to be released separately.
  Memory::SocketBuffer* BufferBase = nullptr;
  const std::byte* Buffer = nullptr;
  int32_t Offset = 0;
  int32_t Count = 0;
  void* UserToken = nullptr;
  Completion Completed;

  void SetBuffer(const std::byte* buffer, int32_t offset, int32_t count) {
    Buffer = buffer;
    Offset = offset;
    Count = count;
  }
  // Keeps Completed, so the record can be reused with the same callback.
  void Clear() {
    UserToken = nullptr;
    BufferBase = nullptr;
    SetBuffer(nullptr, 0, 0);
  }
};

}  // namespace PellowServerCore::Network
