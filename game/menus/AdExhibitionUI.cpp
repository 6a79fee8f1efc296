/*
 * Builds the banner backdrop from its template and gives it its height. Create finds the component
 * on the fresh copy, marks the copy to outlive scene loads and then hands over to OnShowBanner,
 * which activates it and resizes the image. A missing template or component ends in a logged error
 * and null.
 */
#include "game/menus/AdExhibitionUI.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "engine/UI/RectTransform.h"
#include "game/loading/ResLoaderMgr.h"

BOLTMERE_REGISTER_COMPONENT(AdExhibitionUI, "AdExhibitionUI")

void AdExhibitionUI::OnShowBanner(float height) {
  GetGameObject()->SetActive(true);
  if (engine::Image* image = AdBgImg.Get())
    if (auto* rect = dynamic_cast<engine::RectTransform*>(image->GetTransform())) rect->SetSizeDelta({0.0f, height});
}

AdExhibitionUI* AdExhibitionUI::Create() {
  auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(TemplatePath, "",
                                                                             KT::Loader::ResCacheMode(5));
  engine::GameObject* copy = tmpl ? engine::Instantiate(tmpl) : nullptr;
  AdExhibitionUI* ui = copy ? copy->GetComponent<AdExhibitionUI>() : nullptr;
  if (!ui) {
    engine::Log::Error(std::string("AdExhibitionUI: the banner backdrop \"") + TemplatePath + "\" did not load");
    // A copy that lacks the component is already a live object, so it is destroyed here.
    if (copy) engine::Object::Destroy(copy);
    return nullptr;
  }
  engine::Object::DontDestroyOnLoad(copy);
  ui->OnShowBanner(BannerHeight);
  return ui;
}
