#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace Quill::Cache {

// Travels with every cached copy: the key of its template, so the cache
// knows its copies and learns when one is destroyed for real.
class CacheKey : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Quill::Cache, CacheKey)
  ENGINE_COMPONENT(CacheKey)

  int m_Id = 0;
  int id() const { return m_Id; }
  void SetId(int v) { m_Id = v; }

  // Records the copy as in use.
  void Start() override;
  // Forgets the copy, wherever the cache holds it.
  void OnDestroy() override;
};

}  // namespace Quill::Cache
