#pragma once
#include <memory>

#include "network/frame/ObjectPool.h"
#include "network/frame/SocketBuffer.h"

namespace PellowServerCore::Memory {

// The one buffer pool of the process.
class GSocketBufferManager {
 public:
  // Creates the pool on the first call only; later sizes are ignored.
  static void Init(int initSize);
  // Pops a buffer with its reference count raised; Init(0x4000) first if nobody did.
  static SocketBuffer* GetBuffer();
  static void FreeBuffer(SocketBuffer* buffer);
  static int BufferSize();
  static int Count() { return 0; }
  static ObjectPool<SocketBuffer>* Pool();
};

}  // namespace PellowServerCore::Memory
