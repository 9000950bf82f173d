/*
 * Declares a component that hands a difficulty to a selector, which does the showing.
 */
#pragma once
#include "PellowFwd.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/ui/ComponentSelector.h"

namespace VantrelPuzzle {

// Shows the one object of a total-war difficulty.
class TotalWarDifficultViewer : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, TotalWarDifficultViewer)
  ENGINE_COMPONENT(TotalWarDifficultViewer)

  Engine::Ref<Drovane::TransformSelector> difficultSelector;

  // The difficulty is not kept here, so a call made while the selector is unset has no later
  // effect.
  void SetDifficult(PellowBase::TotalWarDifficult difficult);
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle
