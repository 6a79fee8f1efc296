// Pictures: PNG files decoded into textures with pixels (the shipped sprite sheets, rasterised
// from their SVG sources by the content build), and what the decoder refuses.
#include <gtest/gtest.h>

#include <string>

#include "engine/Render/Texture.h"
#include "engine/Resources/ImageFile.h"
#include "engine/Resources/Resources.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/SpriteAtlas.h"
#include "support/ShippedContent.h"

using namespace engine;

TEST(Picture, ShippedSheetLoadsAsATextureWithItsPixelsAndHoldsItsSprites) {
  testsupport::ShippedContent shipped;
  auto* sheet = Resources::Load<Texture>("Textures/Battle");
  ASSERT_NE(sheet, nullptr);
  auto* atlas = Resources::Load<SpriteAtlas>("Battle");
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(sheet->pixels.size(), static_cast<std::size_t>(sheet->width) * sheet->height * 4);
  for (const Sprite* s : atlas->GetSprites()) {
    SCOPED_TRACE(s->GetName());
    ASSERT_LE(s->rect.x + s->rect.width, sheet->width);
    ASSERT_LE(s->rect.y + s->rect.height, sheet->height);
    // Each sprite's cell holds a picture: opaque pixels at its middle column.
    int opaque = 0;
    const int x = static_cast<int>(s->rect.x + s->rect.width / 2);
    for (int y = static_cast<int>(s->rect.y); y < static_cast<int>(s->rect.y + s->rect.height); ++y)
      opaque += sheet->pixels[(static_cast<std::size_t>(y) * sheet->width + x) * 4 + 3] > 200;
    EXPECT_GT(opaque, s->rect.height / 4);
  }
  // The bullet is brass: red and green well above blue at its case.
  const Sprite* bullet = atlas->GetSprite("BattleBullet");
  ASSERT_NE(bullet, nullptr);
  const std::size_t at = (static_cast<std::size_t>(bullet->rect.y + bullet->rect.height * 0.6f) * sheet->width +
                          static_cast<std::size_t>(bullet->rect.x + bullet->rect.width / 2)) * 4;
  EXPECT_GT(sheet->pixels[at], sheet->pixels[at + 2] + 80);
  EXPECT_GT(sheet->pixels[at + 1], sheet->pixels[at + 2] + 40);
}

TEST(Picture, DecoderRefusesWhatIsNotAnImage) {
  image::Pixels px;
  std::string error;
  EXPECT_FALSE(image::Decode("", px, error));
  EXPECT_EQ(error, "empty image file");
  EXPECT_FALSE(image::Decode("not a picture at all", px, error));
  EXPECT_NE(error.find("not an image"), std::string::npos) << error;
  // A PNG signature with a header claiming 100000 x 1 pixels: refused before decoding.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\0\0\x01\x08\x06\0\0\0\0\0\0\0", 33);
  EXPECT_FALSE(image::Decode(png, px, error));
  EXPECT_NE(error.find("outside 1..8192"), std::string::npos) << error;
  EXPECT_TRUE(px.rgba.empty());
}
