/*
 * Scales vectors to a given length and uses that to step along a line to a plane.
 */
#include "game/shooting/Math3d.h"

#include <glm/geometric.hpp>

glm::vec3 Math3d::SetVectorLength(glm::vec3 v, float size) {
  const float len = glm::length(v);
  return len > 0.0f ? v / len * size : glm::vec3(0.0f);
}

bool Math3d::LinePlaneIntersection(glm::vec3& intersection, glm::vec3 linePoint, glm::vec3 lineVec,
                                   glm::vec3 planeNormal, glm::vec3 planePoint) {
  intersection = glm::vec3(0.0f);
  const float num = glm::dot(planePoint - linePoint, planeNormal);
  const float den = glm::dot(lineVec, planeNormal);
  if (den == 0.0f) return false;
  // The quotient is a signed distance, so a plane behind linePoint is reached by stepping
  // backwards.
  intersection = linePoint + SetVectorLength(lineVec, num / den);
  return true;
}
