#pragma once
// Small 3D helpers shared by the aim and flight code. Pure functions.
#include <glm/vec3.hpp>

class Math3d {
 public:
  // normalise(v) × size; zero for a zero v.
  static glm::vec3 SetVectorLength(glm::vec3 v, float size);
  // Where the line through linePoint along the unit vector lineVec meets the plane; false (and
  // intersection zero) when the line is parallel to it.
  static bool LinePlaneIntersection(glm::vec3& intersection, glm::vec3 linePoint, glm::vec3 lineVec,
                                    glm::vec3 planeNormal, glm::vec3 planePoint);
};
