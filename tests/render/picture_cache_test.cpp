// Baked sprites kept on disk: what comes back is what was saved, for that version and
// name only; a damaged file is never used; the catalogue bakes once across "runs".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/picture_cache.h"
#include "platform/engine/app_identity.h"
#include "platform/render/sprite_catalogue.h"

namespace pi {
namespace {

// The mark file the cache leaves in each folder of its own, named after the program.
std::string CacheMark() { return "baked-by-" + CurrentAppIdentity().folder; }

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "pi-pictures-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A 5 x 3 picture with a different pixel everywhere, shown from (1, 0) as a 3 x 3 region.
    static Sprite Sample() {
        Image img(5, 3);
        for (int i = 0; i < 15; ++i) img.data()[i] = 0x80000000u | static_cast<std::uint32_t>(i * 0x030201);
        Sprite s = Sprite::FromImage(std::move(img), "sample", 96.0f, {0.25f, 0.75f});
        s.rect = {1, 0, 3, 3};
        s.border = {1, 2, 0, 1};
        s.padding = {4, 0, 2, 3};
        return s;
    }
    std::filesystem::path dir;
};

TEST_F(PictureCacheTest, ASavedSpriteComesBackAsItWasShown) {
    PictureCache cache(dir, "v1");
    const Sprite s = Sample();
    ASSERT_TRUE(cache.Save("ui:sample", s));
    const std::optional<Sprite> back = PictureCache(dir, "v1").Load("ui:sample");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rect, (RectI{0, 0, 3, 3}));
    EXPECT_FLOAT_EQ(back->pixelsPerUnit, 96.0f);
    EXPECT_FLOAT_EQ(back->pivot.x, 0.25f);
    EXPECT_FLOAT_EQ(back->pivot.y, 0.75f);
    EXPECT_EQ(back->border.left, 1);
    EXPECT_EQ(back->border.top, 2);
    EXPECT_EQ(back->border.right, 0);
    EXPECT_EQ(back->border.bottom, 1);
    // A ribbon's text keeps off its tails after a restart as on the first start.
    EXPECT_EQ(back->padding.left, 4);
    EXPECT_EQ(back->padding.top, 0);
    EXPECT_EQ(back->padding.right, 2);
    EXPECT_EQ(back->padding.bottom, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(back->image->at(x, y), s.image->at(x + 1, y)) << x << "," << y;
}

TEST_F(PictureCacheTest, OtherVersionsNamesAndDamagedFilesAreMisses) {
    PictureCache cache(dir, "v1");
    ASSERT_TRUE(cache.Save("ui:sample", Sample()));
    EXPECT_FALSE(PictureCache(dir, "v2").Load("ui:sample"));
    EXPECT_FALSE(cache.Load("ui:other"));

    std::filesystem::path file;
    for (const auto& e : std::filesystem::directory_iterator(cache.folder()))
        if (e.path().extension() == ".pic") file = e.path();
    ASSERT_FALSE(file.empty());
    const auto size = std::filesystem::file_size(file);
    const struct {
        const char* what;
        std::uintmax_t keep;  // bytes kept of the file
        bool extra;           // a byte added at the end
    } damage[] = {
        {"cut short", size - 1, false}, {"header only", 20, false}, {"empty", 0, false}, {"too long", size, true}};
    for (const auto& d : damage) {
        SCOPED_TRACE(d.what);
        ASSERT_TRUE(cache.Save("ui:sample", Sample()));
        EXPECT_TRUE(cache.Holds("ui:sample"));
        std::filesystem::resize_file(file, d.keep);
        if (d.extra) std::ofstream(file, std::ios::binary | std::ios::app) << 'x';
        EXPECT_FALSE(cache.Load("ui:sample"));
        EXPECT_FALSE(cache.Holds("ui:sample"));
    }
    EXPECT_FALSE(cache.Holds("ui:other"));
}

TEST_F(PictureCacheTest, ANewVersionRemovesTheOlderOnesPictures) {
    ASSERT_TRUE(PictureCache(dir, "v1").Save("ui:sample", Sample()));
    PictureCache next(dir, "v2");
    ASSERT_TRUE(next.Save("ui:sample", Sample()));
    std::vector<std::string> folders;
    for (const auto& e : std::filesystem::directory_iterator(dir)) folders.push_back(e.path().filename().string());
    // Saving under v2 has removed the v1 folder, so just one entry is left.
    EXPECT_EQ(folders, std::vector<std::string>{next.folder().filename().string()});
}

// The folder given with --picture-cache may be anyone's: only folders the cache made go.
TEST_F(PictureCacheTest, FoldersTheCacheDidNotMakeSurviveANewVersion) {
    ASSERT_TRUE(PictureCache(dir, "v1").Save("ui:sample", Sample()));
    const auto mine = dir / "art-holiday-photos";
    std::filesystem::create_directories(mine);
    std::ofstream(mine / "beach.jpg") << "a photo";
    std::filesystem::create_directories(dir / "elsewhere");
    std::ofstream(dir / "elsewhere" / CacheMark()) << "not the mark";
    std::filesystem::create_directory_symlink(dir / "elsewhere", dir / "art-link");
    // A folder of pictures made by a build from before the mark goes too; one with anything else in it stays.
    ASSERT_TRUE(PictureCache(dir, "v0").Save("ui:sample", Sample()));
    std::filesystem::remove(dir / "art-v0" / CacheMark());
    ASSERT_TRUE(PictureCache(dir, "v00").Save("ui:sample", Sample()));
    std::filesystem::remove(dir / "art-v00" / CacheMark());
    std::ofstream(dir / "art-v00" / "notes.txt") << "mine";
    PictureCache next(dir, "v2");
    ASSERT_TRUE(next.Save("ui:sample", Sample()));
    EXPECT_FALSE(std::filesystem::exists(dir / "art-v1"));
    EXPECT_FALSE(std::filesystem::exists(dir / "art-v0"));
    EXPECT_TRUE(std::filesystem::exists(dir / "art-v00" / "notes.txt"));
    EXPECT_TRUE(std::filesystem::exists(mine / "beach.jpg"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "art-link"));
    EXPECT_TRUE(std::filesystem::exists(dir / "elsewhere" / CacheMark()));
}

TEST_F(PictureCacheTest, TheCatalogueBakesARecipeOnceAcrossRuns) {
    // The catalogue is shared by the whole process, which is why the test takes its disk cache
    // away again and clears it at the end.
    SpriteCatalogue& cat = SpriteCatalogue::Instance();
    int baked = 0;
    cat.Add("test:cached", [&] {
        ++baked;
        return Sample();
    });
    for (int run = 0; run < 2; ++run) {
        cat.Clear();  // a new run: nothing baked in memory
        cat.SetDiskCache(std::make_unique<PictureCache>(dir, "v1"));
        // The first run finds no file, bakes and saves; the second finds the file, so the recipe
        // runs once and there is one cache hit.
        const Sprite& s = cat.Get("test:cached");
        EXPECT_EQ(s.rect.w, 3);
        // Read through the rectangle, because the region starts at (1, 0) in the recipe's sprite
        // and at (0, 0) in a loaded one.
        EXPECT_EQ(s.image->at(s.rect.x, s.rect.y), Sample().image->at(1, 0));
    }
    EXPECT_EQ(baked, 1);
    EXPECT_EQ(cat.cacheHits(), 1u);
    cat.SetDiskCache(nullptr);
    cat.Clear();
}

// A picture baked ahead to disk is not held in memory, is baked once, and comes back
// from the disk as it was; where there is no disk to keep it on, it is held instead.
TEST_F(PictureCacheTest, BakingToDiskKeepsThePictureOnDiskNotInMemory) {
    SpriteCatalogue& cat = SpriteCatalogue::Instance();
    int baked = 0;
    cat.Add("test:backdrop", [&] {
        ++baked;
        return Sample();
    });
    const auto samePixels = [](const Sprite& s) {
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                if (s.image->at(s.rect.x + x, s.rect.y + y) != Sample().image->at(x + 1, y)) return false;
        return s.rect.w == 3 && s.rect.h == 3;
    };
    cat.Clear();
    cat.SetDiskCache(std::make_unique<PictureCache>(dir, "v1"));
    const std::size_t hits = cat.cacheHits();
    cat.BakeToDisk("test:backdrop");
    cat.BakeToDisk("test:backdrop");
    EXPECT_EQ(baked, 1);
    EXPECT_EQ(cat.bakedCount(), 0u);
    EXPECT_TRUE(PictureCache(dir, "v1").Holds("test:backdrop"));

    const Sprite copy = cat.Get("test:backdrop");  // read back, not baked again
    EXPECT_EQ(baked, 1);
    EXPECT_EQ(cat.cacheHits(), hits + 1);
    EXPECT_TRUE(samePixels(copy));
    cat.BakeToDisk("test:backdrop");  // held: let go, the copy keeps its picture
    EXPECT_EQ(cat.bakedCount(), 0u);
    EXPECT_TRUE(samePixels(copy));

    // No disk cache, or one that cannot be written (its folder is under a file): held.
    std::ofstream(dir / "blocker") << "x";
    for (const bool noCache : {true, false}) {
        SCOPED_TRACE(noCache ? "no cache" : "unwritable cache");
        cat.Clear();
        cat.SetDiskCache(noCache ? nullptr : std::make_unique<PictureCache>(dir / "blocker" / "sub", "v1"));
        baked = 0;
        cat.BakeToDisk("test:backdrop");
        EXPECT_EQ(baked, 1);
        EXPECT_EQ(cat.bakedCount(), 1u);
        EXPECT_TRUE(samePixels(cat.Get("test:backdrop")));
        EXPECT_EQ(baked, 1);
    }
    cat.SetDiskCache(nullptr);
    cat.Clear();
}

// Pieces cut from one drawing, baked to disk together: the drawing is made once for all
// of them, none is held afterwards, and the drawing goes with the last piece.
TEST_F(PictureCacheTest, PiecesOfOneDrawingBakedToDiskTogetherDrawItOnce) {
    SpriteCatalogue& cat = SpriteCatalogue::Instance();
    int drawings = 0;
    std::weak_ptr<const Image> shared;
    const auto drawing = [&] {
        std::shared_ptr<const Image> d = shared.lock();
        if (!d) {
            ++drawings;
            d = Sample().image;
            shared = d;
        }
        return d;
    };
    const std::vector<std::string> names = {"test:piece1", "test:piece2", "test:piece3"};
    for (const std::string& name : names)
        cat.Add(name, [&] {
            Sprite s = Sample();
            s.image = drawing();
            return s;
        });
    cat.Clear();
    cat.SetDiskCache(std::make_unique<PictureCache>(dir, "v1"));
    cat.BakeToDisk(names);
    EXPECT_EQ(drawings, 1);
    EXPECT_EQ(cat.bakedCount(), 0u);
    EXPECT_TRUE(shared.expired()) << "the drawing is let go with its last piece";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(PictureCache(dir, "v1").Holds(name));
        const Sprite& s = cat.Get(name);  // read back, not drawn again
        ASSERT_EQ(s.rect.w, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(s.image->at(s.rect.x + x, s.rect.y + y), Sample().image->at(x + 1, y));
    }
    EXPECT_EQ(drawings, 1);
    cat.BakeToDisk(names);  // held now: let go, not drawn again
    EXPECT_EQ(cat.bakedCount(), 0u);
    EXPECT_EQ(drawings, 1);
    cat.SetDiskCache(nullptr);
    cat.Clear();
}

}  // namespace
}  // namespace pi
