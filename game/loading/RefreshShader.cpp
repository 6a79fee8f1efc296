/*
 * Looks a shader up again by name at Start and sets it on the shared material, so other renderers
 * using that material get it too.
 */
#include "game/loading/RefreshShader.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Shader.h"

BOLTMERE_REGISTER_COMPONENT(RefreshShader, "RefreshShader")

void RefreshShader::Start() {
  auto* renderer = GetGameObject()->GetComponent<engine::Renderer>();
  engine::Material* m = renderer ? renderer->GetSharedMaterial() : nullptr;
  if (m && m->GetShader()) m->SetShader(engine::Shader::Find(m->GetShader()->GetName()));
}
