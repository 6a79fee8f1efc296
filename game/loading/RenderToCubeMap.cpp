/*
 * Renders a cube map on request through a camera object created and destroyed inside the call.
 */
#include "game/loading/RenderToCubeMap.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/Camera.h"

BOLTMERE_REGISTER_COMPONENT(RenderToCubeMap, "RenderToCubeMap")

bool RenderToCubeMap::renderToCubemap() {
  engine::Transform* target = Target.Get();
  engine::RenderTexture* cube = newOne.Get();
  if (!target || !cube) return false;
  engine::GameObject* go = engine::GameObject::Create("Cubemap_Camera");
  go->GetTransform()->SetPosition(target->GetPosition());
  auto* camera = go->AddComponent<engine::Camera>();
  const bool rendered = camera->RenderToCubemap(cube);
  // The result is read before this, because the camera goes with its object; destroying at once
  // leaves no extra camera in the scene.
  engine::Object::DestroyImmediate(go);
  return rendered;
}
