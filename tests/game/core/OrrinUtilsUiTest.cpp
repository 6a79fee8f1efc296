/*
 * Places images on overlay canvases, moves a simulated pointer and asks what it hits by tag, name
 * and canvas; further tests cover rect sizes, attached canvases and projecting world points. Each
 * pointer change is followed by a world step before the queries that read it. The queries given a
 * canvas and a point use that point and not the pointer.
 */
#include <gtest/gtest.h>

#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiTestScene.h"
#include "game/core/OrrinUtils.h"
#include "game/core/Vanto/Utils.h"
#include "support/InputDriver.h"
#include "support/TestWorld.h"

namespace {
// Canvas units to screen pixels (1.5 per unit, origin at the canvas centre).
glm::vec2 Px(glm::vec2 canvasPoint) { return glm::vec2(960, 540) + canvasPoint * 1.5f; }
}  // namespace

TEST(OrrinUtils, UiHitsAtThePointer) {
  testsupport::TestWorld world;
  testsupport::InputDriver input(world);
  engine::Canvas* canvas = uitest::MakeCanvas(world);
  engine::Canvas* other = uitest::MakeCanvas(world, "Other", 1);
  auto* hit = uitest::MakeImage(world, canvas, "Hit", {-200, 0}, {200, 100});
  hit->GetGameObject()->SetTag("Enemy");
  uitest::MakeImage(world, other, "Plain", {200, 0}, {200, 100});

  // Px({-200, 0}) is (960 - 300, 540) = (660, 540), the middle of "Hit".
  input.Down(Px({-200, 0}));
  world.Step();
  EXPECT_TRUE(OrrinUtils::IsPointerOverUIObject());
  EXPECT_FALSE(OrrinUtils::IsPointerOverUIObject("Enemy"));  // the only hit has the excepted tag
  EXPECT_TRUE(OrrinUtils::IsTouchTaggedUI("Enemy"));
  EXPECT_TRUE(OrrinUtils::IsTouchNameedUI("Hit"));
  EXPECT_FALSE(OrrinUtils::IsTouchNameedUI("Plain"));
  // An empty tag matches nothing, even with a tagged image under the pointer.
  EXPECT_FALSE(OrrinUtils::IsTouchTaggedUI(""));

  input.Move(Px({200, 0}));
  world.Step();
  // The pointer is now over "Plain", which does not have the excepted tag, so the hit counts.
  EXPECT_TRUE(OrrinUtils::IsPointerOverUIObject("Enemy"));
  EXPECT_TRUE(OrrinUtils::IsTouchNameedUI("Plain"));
  // Both images reach only 50 units above the centre line, so a point 300 units up misses them.
  input.Move(Px({0, 300}));
  world.Step();
  EXPECT_FALSE(OrrinUtils::IsPointerOverUIObject());

  // Only the named canvas's graphics count.
  EXPECT_TRUE(OrrinUtils::IsPointerOverUIObject(canvas, Px({-200, 0})));
  // An image does lie at this point, but it belongs to the other canvas.
  EXPECT_FALSE(OrrinUtils::IsPointerOverUIObject(canvas, Px({200, 0})));
  EXPECT_TRUE(OrrinUtils::IsPointerOverUIObject(other, Px({200, 0})));
  EXPECT_FALSE(OrrinUtils::IsPointerOverUIObject(nullptr, Px({200, 0})));
}

TEST(OrrinUtils, RectSizesAndCanvases) {
  testsupport::TestWorld world;
  engine::Canvas* canvas = uitest::MakeCanvas(world);
  auto* img = uitest::MakeImage(world, canvas, "Box", {0, 0}, {50, 60});
  auto* rect = dynamic_cast<engine::RectTransform*>(img->GetTransform());
  ASSERT_NE(rect, nullptr);
  OrrinUtils::Set_Size(img, 120, 80);
  EXPECT_EQ(rect->GetSizeDelta(), glm::vec2(120, 80));
  // The single-axis setters keep the other axis: 120 x 80 becomes 10 x 80, then 10 x 20.
  OrrinUtils::Set_Width(img->GetGameObject(), 10);
  EXPECT_EQ(rect->GetSizeDelta(), glm::vec2(10, 80));
  OrrinUtils::Set_Height(img, 20);
  EXPECT_EQ(rect->GetSizeDelta(), glm::vec2(10, 20));
  OrrinUtils::Set_Size(world.Create("NoRect"), 1, 1);  // no rect transform: nothing

  auto* panel = world.Create("Panel");
  // The flag chooses between adding a canvas and removing it; the number is the sorting order of
  // an added one.
  Vanto::Utils::AttachCavnvas(panel, true, 7);
  auto* added = panel->GetComponent<engine::Canvas>();
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(added->overrideSorting);
  EXPECT_EQ(added->sortingOrder, 7);
  Vanto::Utils::AttachCavnvas(panel, true, 9);  // has one already
  // An existing canvas is left untouched, so the order stays 7 and does not become 9.
  EXPECT_EQ(panel->GetComponent<engine::Canvas>()->sortingOrder, 7);
  Vanto::Utils::AttachCavnvas(panel, false, 0);
  // The component is gone as soon as the call returns, without a world step.
  EXPECT_EQ(panel->GetComponent<engine::Canvas>(), nullptr);
}

#include "engine/Render/Camera.h"

TEST(VantoUtils, WorldPointsOntoAnOverlayCanvas) {
  testsupport::TestWorld world;
  auto* camObject = world.Create("Main Camera");
  camObject->SetTag("MainCamera");
  camObject->AddComponent<engine::Camera>();
  // From here the camera looks along +z, so the world origin falls at the screen centre and +x
  // points to the right.
  camObject->GetTransform()->SetPosition({0, 0, -10});
  // World2Canvas is passed no camera, so a main one has to exist before it is called.
  ASSERT_NE(engine::Camera::GetMain(), nullptr);
  engine::Canvas* canvas = uitest::MakeCanvas(world);
  world.Step();

  EXPECT_EQ(Vanto::Utils::World2Canvas(canvas, {0, 0, 0}), glm::vec3(0));  // the screen centre
  const glm::vec3 right = Vanto::Utils::World2Canvas(canvas, {1, 0, 0});
  // Only the direction is checked, since the exact distance depends on the camera's view settings.
  EXPECT_GT(right.x, 0.f);
  EXPECT_NEAR(right.y, 0.f, 1e-3f);
  EXPECT_EQ(right.z, 0.f);
  EXPECT_EQ(Vanto::Utils::World2Canvas(nullptr, {1, 0, 0}), glm::vec3(0));
}
