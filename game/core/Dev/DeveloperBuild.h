#pragma once
// The developer tools run only in developer builds: the setting "developer.enabled" (off by
// default). A tool placed in a scene of another build removes itself when created.
#include "engine/Core/Component.h"
#include "engine/Platform/Settings.h"

inline bool IsDeveloperBuild() { return engine::Settings::GetBool("developer.enabled", false); }

// For a tool's Awake: true in a developer build; otherwise destroys the tool and returns false.
inline bool KeepInDeveloperBuild(engine::Component* tool) {
  if (IsDeveloperBuild()) return true;
  engine::Object::Destroy(tool);
  return false;
}
