/*
 * Awake builds a list of toggles by cloning one hidden template, and each toggle's change comes
 * back through SetSlot or SetChild. The ground textures are read into texsMap before any toggle
 * can clear them, and that map is what SetSlot restores from. The edits go to the renderer's
 * shared material, so everything drawn with that material changes too.
 */
#include "game/core/Dev/StatuimProfilerTest.h"

#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/Material.h"
#include "engine/Resources/Instantiate.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "game/core/Dev/DeveloperBuild.h"

BOLTMERE_REGISTER_COMPONENT(StatuimProfilerTest, "StatuimProfilerTest")

namespace {
engine::Material* MaterialOf(engine::Renderer* renderer) {
  return renderer ? renderer->GetSharedMaterial() : nullptr;
}
}  // namespace

void StatuimProfilerTest::Awake() {
  if (!KeepInDeveloperBuild(this)) return;
  // Static batching of the meshes under `root` is the render back end's; headless there is
  // nothing to combine.
  if (!goToggle) return;
  // The template itself stays hidden; AddToggle switches each copy back on.
  goToggle->SetActive(false);
  engine::Material* ground = MaterialOf(groundRender.Get());
  for (const std::string& slot : texs) {
    engine::Toggle* toggle = AddToggle(slot);
    if (ground) texsMap[slot] = ground->GetTexture(slot);
    if (!toggle) continue;
    // The slot name is captured by value because the callback outlives this loop pass.
    engine::Action<bool> onChange(this, [this, slot](bool on) { SetSlot(slot, on); });
    toggle->onValueChanged.AddListener(onChange);
  }
  // The separator is an ordinary copy without a listener, so switching it changes nothing.
  AddToggle(SEPARATOR);
  if (!root) return;
  for (int i = 0; i < root->GetChildCount(); ++i) {
    std::string child = root->GetChild(i)->GetName();
    engine::Toggle* toggle = AddToggle(child);
    if (!toggle) continue;
    engine::Action<bool> onChange(this, [this, child](bool on) { SetChild(child, on); });
    toggle->onValueChanged.AddListener(onChange);
  }
}

engine::Toggle* StatuimProfilerTest::AddToggle(const std::string& label) {
  engine::GameObject* copy = engine::Instantiate(goToggle.Get(), goToggle->GetTransform()->GetParent());
  if (!copy) return nullptr;
  copy->SetName(label);
  copy->SetActive(true);
  if (auto* text = copy->GetComponentInChildren<engine::Text>(true)) text->SetText(label);
  return copy->GetComponent<engine::Toggle>();
}

void StatuimProfilerTest::SetSlot(const std::string& slot, bool on) {
  engine::Material* ground = MaterialOf(groundRender.Get());
  if (!ground) return;
  // operator[] adds an empty entry for a slot that was never recorded, so switching such a slot on
  // sets no texture.
  ground->SetTexture(slot, on ? texsMap[slot].Get() : nullptr);
}

void StatuimProfilerTest::SetChild(const std::string& child, bool on) {
  if (!root) return;
  if (engine::Transform* t = root->Find(child)) t->GetGameObject()->SetActive(on);
}

void StatuimProfilerTest::OnDeleteClick() {
  // texsMap keeps its entry, so switching the "_MainTex" toggle off and on again brings the
  // texture back.
  if (engine::Material* ground = MaterialOf(groundRender.Get())) ground->SetTexture("_MainTex", nullptr);
}
