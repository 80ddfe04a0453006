#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/icon.h"
#include "platform/render/picture_cache.h"
#include "platform/render/sprite_catalogue.h"
#include "platform/render/image.h"
#include "tests/storage/store_test_util.h"

namespace pi {
namespace {

TEST(GameIconTest, EverySizeIsASquareTileWithTransparentCornersAndAPaintedMiddle) {
    for (int size : content::kIconSizes) {
        SCOPED_TRACE(size);
        const Image icon = content::GameIcon(size);
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        EXPECT_LT(icon.Pixel(0, 0).a, 0.05f);  // rounded corners
        EXPECT_LT(icon.Pixel(size - 1, size - 1).a, 0.05f);
        EXPECT_GT(icon.Pixel(size / 2, size / 2).a, 0.95f);
    }
    // The chief's cheeks are pink at the top centre, not the sky's blue.
    const Color cheek = content::GameIcon(512).Pixel(165, 255);
    EXPECT_GT(cheek.r, cheek.b + 0.2f);
}

// The window's icon is a named picture so that the picture cache keeps it; baked or
// read back from the cache, it is the 64-pixel icon, pixel for pixel.
TEST(GameIconTest, TheWindowsIconPictureIsTheIconBakedOrKept) {
    test::TempDir dir;
    const Image expected = content::GameIcon(content::kWindowIconSize);
    SpriteCatalogue& cat = SpriteCatalogue::Instance();
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "read back from the cache" : "baked");
        cat.Clear();  // a new run: nothing in memory
        cat.SetDiskCache(std::make_unique<PictureCache>(dir / "pictures", "v1"));
        const std::size_t hits = cat.cacheHits();
        const Sprite& icon = cat.Get(content::kWindowIconSprite);
        EXPECT_EQ(cat.cacheHits(), hits + (kept ? 1 : 0));
        ASSERT_TRUE(icon);
        const Image shown = icon.image->Cropped(icon.rect);
        ASSERT_EQ(shown.width(), expected.width());
        ASSERT_EQ(shown.height(), expected.height());
        EXPECT_TRUE(
            std::equal(shown.data(), shown.data() + std::size_t(shown.width()) * shown.height(), expected.data()));
    }
    cat.SetDiskCache(nullptr);
    cat.Clear();
}

TEST(GameIconTest, WriteIconsWritesOnePngPerSizeOrSaysWhy) {
    test::TempDir dir;
    std::string error;
    const auto written = content::WriteIcons(dir / "icons", error);
    ASSERT_EQ(written.size(), std::size(content::kIconSizes)) << error;
    // The size list has to end with 512, because the last path returned is compared with that
    // name.
    EXPECT_EQ(written.back(), dir / "icons/poopisland-512.png");
    // A PNG starts with the byte 0x89, so the letters begin at index 1.
    EXPECT_EQ(test::ReadBytes(written.front()).substr(1, 3), "PNG");

    // A plain file stands where a parent folder is needed, so the folder cannot be made.
    test::WriteBytes(dir / "file", "not a folder");
    EXPECT_TRUE(content::WriteIcons(dir / "file/icons", error).empty());
    EXPECT_NE(error.find("file/icons"), std::string::npos) << error;
}

}  // namespace
}  // namespace pi
