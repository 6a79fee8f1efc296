#pragma once
// The two aim regions around the crosshair centre with hysteresis: a finger must first reach
// the small inner polygon and may then move anywhere inside the larger outer one. Shaped for
// the right hand, mirrored for the left. Lives for the battle; the shooter resets it on
// release and cancel.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "game/data/Hand.h"
#include "game/shooting/Polygon2D.h"

enum class PolygonStatus { None = 0, Enter_Small = 1, Enter_Big = 2 };

class AimPolygon {
 public:
  AimPolygon(float crosshair_radius, Hand handLike);

  void OnHandLikeChanged(Hand handLike);
  PolygonStatus inPolygon(glm::vec2 pos);
  void Reset() { status = PolygonStatus::None; }
  // Debug lines of both polygons' edges, offset by v's x and y.
  void drawPolygon(glm::vec3 v) const;

  std::unique_ptr<KT::Util::Polygon2D> righthandPolygonIn, righthandPolygonOut;
  std::unique_ptr<KT::Util::Polygon2D> lefthandPolygonIn, lefthandPolygonOut;
  KT::Util::Polygon2D* mPolygonIn = nullptr;
  KT::Util::Polygon2D* mPolygonOut = nullptr;
  PolygonStatus status = PolygonStatus::None;
};
