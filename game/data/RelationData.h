#pragma once
// A record file name paired with the type of the record stored in it.
#include <string>
#include <typeindex>
#include <utility>

namespace KT::Data {

struct RelationData {
  RelationData(std::string fileName, std::type_index typeOfData)
      : fileName(std::move(fileName)), typeOfData(typeOfData) {}
  std::string fileName;
  std::type_index typeOfData;
};

}  // namespace KT::Data
