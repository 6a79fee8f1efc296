#pragma once
// Shader repairs for battlefields and environment effects taken from asset bundles: each known
// battlefield or effect lists the objects whose material lost its shader and the shader to bind
// again by name. Stateless; main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"

namespace KT::Missing {

struct MissingFieldSuit {
  std::string GoInHierarchy;  // path of the object (from a scene root, or under an effect object)
  std::string ShaderName;
};

class IField_Missing_Rebuild {
 public:
  virtual ~IField_Missing_Rebuild() = default;
  virtual std::vector<MissingFieldSuit> getMissing() const = 0;
};

class IEnvironment_Missing_Rebuild {
 public:
  virtual ~IEnvironment_Missing_Rebuild() = default;
  virtual std::vector<MissingFieldSuit> getMissing() const = 0;
};

// One battlefield's or effect's suits.
template <class Base>
class SuitList : public Base {
 public:
  explicit SuitList(std::vector<MissingFieldSuit> suits) : suits_(std::move(suits)) {}
  std::vector<MissingFieldSuit> getMissing() const override { return suits_; }

 private:
  std::vector<MissingFieldSuit> suits_;
};

class Archery_Field_Missing : public SuitList<IField_Missing_Rebuild> {
 public:
  Archery_Field_Missing();
};
class City_Field_Missing : public SuitList<IField_Missing_Rebuild> {
 public:
  City_Field_Missing();
};
class Citynight_Field_Missing : public SuitList<IField_Missing_Rebuild> {
 public:
  Citynight_Field_Missing();
};
class Field_Field_Missing : public SuitList<IField_Missing_Rebuild> {
 public:
  Field_Field_Missing();
};
class Forest_Field_Missing : public SuitList<IField_Missing_Rebuild> {
 public:
  Forest_Field_Missing();
};
class London_Field_Missing : public SuitList<IField_Missing_Rebuild> {
 public:
  London_Field_Missing();
};

class Multiply : public SuitList<IEnvironment_Missing_Rebuild> {
 public:
  Multiply();
};
class ParticleSoft : public SuitList<IEnvironment_Missing_Rebuild> {
 public:
  ParticleSoft();
};

class Field_Missing {
 public:
  // The suits of a battlefield by its name in any case; nullopt for other names.
  static std::optional<std::vector<MissingFieldSuit>> getMissing(const std::string& fieldName);
  // Binds each suit's shader on the shared material of the mesh renderer of the object found at
  // the suit's full path; objects not found are skipped. The count of repaired objects.
  static int MakeUp(const std::string& fieldName);
};

class Env_Missing_Rebuild {
 public:
  // By the effect's name in any case; null for an empty or unknown name.
  static std::unique_ptr<IEnvironment_Missing_Rebuild> getHandler(const std::string& environmentName);
  // Binds each suit's shader on the material of the particle renderer at the suit's path
  // under the effect object. The count of repaired renderers.
  static int MakeUp(const std::string& environmentName, engine::GameObject* object);
};

}  // namespace KT::Missing
