/*
 * Fetches the scar and arrow templates through one shared load path and hands each to its callback
 * uncopied.
 */
#include "game/shooting/ArrowLoader.h"

#include "game/loading/ResLoaderMgr.h"

engine::Coroutine ArrowLoader::loadScar(Loaded ScarOk) { return LoadTemplate(ScarAbPath, std::move(ScarOk)); }

engine::Coroutine ArrowLoader::LoadAsync(engine::Transform*, Loaded OnLoaded) {
  if (mPrefabPath.empty()) return {};
  return LoadTemplate(mPrefabPath, std::move(OnLoaded));
}

engine::Coroutine ArrowLoader::LoadTemplate(const std::string& path, Loaded done) {
  // Calls done just for a real GameObject, so a failed load gives no answer.
  auto deliver = [done](engine::Object* obj, const std::string&, const std::string&) {
    if (auto* tmpl = dynamic_cast<engine::GameObject*>(obj); tmpl && done) done(tmpl);
  };
  return _loader->LoadAsync(path, "", KT::Loader::ResCacheMode(5), nullptr, deliver);
}
