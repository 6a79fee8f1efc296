#include "game/core/CameraMoveController.h"

#include <cmath>

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(CameraMoveController, "CameraMoveController")

void CameraMoveController::Awake() { engine::Object::Destroy(this); }

float CameraMoveController::GetAspectFromFov(std::int32_t destFov) {
  if (destFov == 0) return 1.0f;
  // 9.326154 = 20 tan 25°; the degree factor is kept at the precision the tables were made with.
  return 9.326154f / (20.0f * std::tan(static_cast<float>(destFov) * 0.5f * 0.017453292f));
}

bool CameraMoveController::IsDistancesign(std::string_view name) {
  return name.find('@') != std::string_view::npos;
}
