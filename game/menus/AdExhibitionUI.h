#pragma once
// The backdrop behind the banner ad ("Unpack/AdExhibitionUI"): made and kept across scene
// loads by the menu component when the persistent banner is switched on.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"

class AdExhibitionUI : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Unpack/AdExhibitionUI";
  static constexpr float BannerHeight = 90.0f;

  engine::Ref<engine::Image> AdBgImg;

  template <class V>
  void Visit(V& v) {
    v("AdBgImg", AdBgImg);
  }

  // Shows the backdrop, `height` pixels high over the full width.
  void OnShowBanner(float height);
  // Makes the backdrop, keeps it across scene loads and shows it (null when it does not load).
  static AdExhibitionUI* Create();
};
