#pragma once
// A player record with no fields, kept for the record format: it reads from and writes to
// JSON like every other record.
#include <string>
#include <string_view>

namespace KT::Data {

class PlayerData {
 public:
  template <class V>
  void Visit(V&) {}

  // The record in text; a text that does not parse gives a fresh record.
  static PlayerData ParseFrom(std::string_view text);
  std::string ToString() const;
};

}  // namespace KT::Data
