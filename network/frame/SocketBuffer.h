#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "network/frame/PoolObject.h"

namespace PellowServerCore::Memory {

// A byte array with a consumed head and a written tail:
// 0 <= HeadIndex <= TailIndex <= Size.
class SocketBuffer : public PoolObject {
 public:
  explicit SocketBuffer(int32_t size) : ByteBuffer(std::make_unique<std::byte[]>(size)), Size(size) {}

  std::unique_ptr<std::byte[]> ByteBuffer;
  const int32_t Size;
  int32_t HeadIndex = 0;
  int32_t TailIndex = 0;
  int32_t Count() const { return TailIndex - HeadIndex; }
  std::byte* Data() { return ByteBuffer.get(); }

  void Init() override { IncreaseRefCount(); }
  void Clear() override { HeadIndex = TailIndex = 0; }
  void Dispose() override;
  void Copy(const SocketBuffer& src);
  std::string TypeNameForErrors() const override { return "SocketBuffer"; }
};

}  // namespace PellowServerCore::Memory
