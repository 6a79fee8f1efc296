#pragma once
// Points template, resource and scene loads at the built content pack (the shipped content)
// for the life of the guard; the test world keeps its own settings and data folder.
#include "engine/Resources/Resources.h"

namespace testsupport {

struct ShippedContent {
  ShippedContent() { engine::Resources::SetContentRootOverride(BOLTMERE_CONTENT_DIR); }
  ~ShippedContent() { engine::Resources::SetContentRootOverride({}); }
  ShippedContent(const ShippedContent&) = delete;
  ShippedContent& operator=(const ShippedContent&) = delete;
};

}  // namespace testsupport
