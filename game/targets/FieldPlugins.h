#pragma once
// The battlefield plug-ins: each names its default light direction (used as listed, not
// normalised) and shadow colour; the military field ignores the wind. Which field carries
// which plug-in is scene content.
#include "game/targets/BaseField.h"

class MilitaryPlugin : public BaseField {
 public:
  glm::vec3 Default_Main_Light() const override { return {0.6f, -1.0f, 0.6f}; }
  engine::Color Default_Shadow_Color() const override { return {0, 0, 0, 0.58f}; }
  void windTakeEffect(glm::vec3) override {}
};

class GaragePlugin : public BaseField {
 public:
  glm::vec3 Default_Main_Light() const override { return {0.0f, 0.0f, 0.0f}; }
  engine::Color Default_Shadow_Color() const override { return {0, 0, 0, 0.5f}; }
};

class GarageCSPlugin : public BaseField {
 public:
  glm::vec3 Default_Main_Light() const override { return {0.7f, 3.04f, -2.68f}; }
  engine::Color Default_Shadow_Color() const override { return {0, 0, 0, 0.5f}; }
};

class Dust2Plugin : public BaseField {
 public:
  glm::vec3 Default_Main_Light() const override { return {-1.727f, 2.2f, -1.93f}; }
  engine::Color Default_Shadow_Color() const override { return {0, 0, 0, 0.58f}; }
};

class CangkuPlugin : public BaseField {
 public:
  glm::vec3 Default_Main_Light() const override { return {0.27f, -0.94f, 0.95f}; }
  engine::Color Default_Shadow_Color() const override { return {0, 0, 0, 0.58f}; }
};

class OutFactoryPlugin : public BaseField {
 public:
  template <class V>
  void Visit(V& v) {
    v("Daylight", Daylight);
  }
  glm::vec3 Default_Main_Light() const override { return {0.4f, -0.7f, 0.4f}; }
  // Chosen on every read.
  engine::Color Default_Shadow_Color() const override { return {0, 0, 0, Daylight ? 0.67f : 0.42f}; }

  bool Daylight = false;
};

class HarbourPlugin : public BaseField {
 public:
  glm::vec3 Default_Main_Light() const override { return {0.27f, -0.19f, 0.95f}; }
  engine::Color Default_Shadow_Color() const override { return {0, 0, 0, 0.24f}; }
};
