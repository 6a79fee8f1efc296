/*
 * Places one cell along the progress bar and switches it between its coloured and grey images.
 * Init has to run first, as it looks up the four images that InitData shows or hides.
 */
#include "game/menus/progressCellUICtrl.h"

#include "game/menus/PanelChild.h"

namespace kelvo {

namespace {

engine::Image* ImageAt(engine::GameObject* root, const char* path) {
  return menus::PanelChild<engine::Image>(root, path, "progressCellUICtrl").Get();
}

void Show(engine::Image* image, bool show) {
  if (!image) return;
  engine::GameObject* go = image->GetGameObject();
  if (go->GetActiveSelf() != show) go->SetActive(show);
}

}  // namespace

void progressCellUICtrl::Init(engine::GameObject* root) {
  UISubController::Init(root);
  cellIconBg = ImageAt(root, "cellIconBg");
  cellIconBgGray = ImageAt(root, "cellIconBgGray");
  cellIcon = ImageAt(root, "cellIcon");
  cellIconGray = ImageAt(root, "cellIconGray");
}

void progressCellUICtrl::InitData(std::int32_t index, std::int32_t curLevel, const WeaponPartDefine* part,
                                  std::int32_t count, float sliderWidth, engine::Sprite* sprite,
                                  engine::Sprite* graySprite) {
  if (engine::GameObject* root = p_root.Get()) {
    // Each cell sits at the end of its step, measured from the bar's centre and moved 30 left.
    // With width 600 and 3 cells, index 0 lands at -130 and index 2 at 270; a count of 0 avoids
    // the division.
    const float x = count > 0 ? sliderWidth / static_cast<float>(count) * static_cast<float>(index + 1) -
                                    sliderWidth / 2.0f - 30.0f
                              : 0.0f;
    root->GetTransform()->SetLocalPosition(glm::vec3(x, 0.0f, 0.0f));
  }
  if (!part) {
    for (engine::Image* image : {cellIconBg.Get(), cellIconBgGray.Get(), cellIcon.Get(), cellIconGray.Get()})
      Show(image, false);
    return;
  }
  // With curLevel 2, cells 0 and 1 are earned and cell 2 is grey.
  const bool earned = index < curLevel;
  Show(cellIconBg.Get(), earned);
  Show(cellIcon.Get(), earned);
  Show(cellIconBgGray.Get(), !earned);
  Show(cellIconGray.Get(), !earned);
  if (earned) {
    if (engine::Image* icon = cellIcon.Get()) icon->overrideSprite = sprite;
  } else if (engine::Image* icon = cellIconGray.Get()) {
    icon->overrideSprite = graySprite;
  }
}

}  // namespace kelvo
