#pragma once
// LEAST FORM, until the aim region polygons land: the two calls the shooter makes.
#include "game/data/Hand.h"

class AimPolygon {
 public:
  static void Reset() {}
  static void OnHandLikeChanged(Hand) {}
};
