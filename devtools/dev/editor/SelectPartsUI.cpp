/*
 * Registers a UI element type with a creator and an attribute reader, so that documents can
 * declare it by name.
 */
#include "devtools/dev/editor/SelectPartsUI.h"

#include "engine/ui/elements/VisualTreeAsset.h"

namespace VantrelPuzzle::Editor {

void SelectPartsUI::Declare() {
  using namespace Engine::UIElements;
  // Makes repeated calls harmless.
  if (VisualElementFactories::Find(TypeName)) return;
  VisualElementFactories::Register(TypeName, {[] { return std::make_unique<SelectPartsUI>(); },
                                              [](VisualElement& e, const AttributeBag& bag) {
                                                // The reader is handed the base type, so the element
                                                // is cast back and any other type is ignored.
                                                auto* ui = dynamic_cast<SelectPartsUI*>(&e);
                                                if (!ui) return;
                                                // Replaces the whole map, so nothing from an earlier
                                                // read remains.
                                                ui->attributes = {{"asset-path", bag.String("asset-path", "")}};
                                                ui->Init();
                                              }});
}

}  // namespace VantrelPuzzle::Editor
