#pragma once
// A fixed label that reads its words from the Language table: on enable the Text on the same
// object shows row `id` in the device's language (Global::GetLanguage); before the tables are
// read, or for a row the table lacks, the text written in the template stays.
#include <cstdint>

#include "engine/Core/Component.h"

class LanguageText : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("id", id);
  }
  void OnEnable() override;

  std::int32_t id = 0;
};
