/*
 * Implements the reference counting that sends buffers back to their pool, and the process-wide
 * buffer pool itself. A popped buffer starts with one reference, and the release that brings the
 * count to 0 disposes it, which pushes it back.
 */
#include <cstring>
#include <mutex>

#include "network/frame/GSocketBufferManager.h"

namespace PellowServerCore::Memory {

bool PoolObject::DecreaseRefCount() {
  // fetch_sub returns the old count, so of several threads releasing at once just one sees 0.
  const int32_t now = mRefCount.fetch_sub(1) - 1;
  if (now == 0) {
    Dispose();
    return true;
  }
  if (now < 0) {
    Dispose();
    throw std::logic_error("PoolObject's reference count is negative. type : " + TypeNameForErrors());
  }
  return false;
}

void SocketBuffer::Dispose() {
  int32_t expected = 0;
  // Only the first Dispose after a pop pushes the buffer; a repeat finds the flag at 1. OnPop
  // resets it.
  if (mDisposeFlag.compare_exchange_strong(expected, 1) && OwnerPool) OwnerPool->PushObject(this);
}

void SocketBuffer::Copy(const SocketBuffer& src) {
  std::memcpy(ByteBuffer.get(), src.ByteBuffer.get(), static_cast<size_t>(src.Count()));
  HeadIndex = src.HeadIndex;
  TailIndex = src.TailIndex;
}

namespace {
std::once_flag initOnce;
std::unique_ptr<ObjectPool<SocketBuffer>> bufferPool;
int bufferSize = 0;
}  // namespace

void GSocketBufferManager::Init(int initSize) {
  std::call_once(initOnce, [initSize] {
    bufferSize = initSize;
    // Starts with 5 buffers and adds 5 whenever it runs empty.
    bufferPool = std::make_unique<ObjectPool<SocketBuffer>>([initSize] { return new SocketBuffer(initSize); }, 5, 5,
                                                            2147483647);
  });
}

SocketBuffer* GSocketBufferManager::GetBuffer() {
  Init(0x4000);
  return bufferPool->Pop();
}

void GSocketBufferManager::FreeBuffer(SocketBuffer* buffer) {
  // Through the count, so a buffer still being sent goes back only when that send is done.
  if (buffer) buffer->DecreaseRefCount();
}

// 0 until Init has run.
int GSocketBufferManager::BufferSize() { return bufferSize; }
ObjectPool<SocketBuffer>* GSocketBufferManager::Pool() { return bufferPool.get(); }

}  // namespace PellowServerCore::Memory
