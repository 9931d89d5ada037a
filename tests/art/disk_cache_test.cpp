/*
 * Draws templates through a disk cache and checks that a cached picture matches a freshly drawn
 * one, and that a damaged, outdated or unusable cache still ends in a correct picture. The fixture
 * makes a new temporary folder for each test, and the tests put their cache folders beneath it. In
 * most of them draw fills the cache, and load then shows whether a valid file is there, since load
 * does not draw. The last test needs no folder and checks how the default location follows the
 * environment.
 */
#include "art/disk_cache.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace gd::art {
namespace {

namespace fs = std::filesystem;

struct CacheDir : ::testing::Test {
  fs::path root;
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the string must be writable and root can only
    // be taken from it afterwards.
    std::string tmpl = (fs::temp_directory_path() / "gd-art-cache-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
  }
  void TearDown() override { fs::remove_all(root); }
  // ASSERT macros cannot be used in a function that returns a value, so a wrong count is recorded
  // as a failure and an empty folder gives an empty path.
  fs::path onlyFile(const fs::path& dir) const {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? fs::path{} : files.front();
  }
};

TEST_F(CacheDir, SecondDrawReadsTheSamePixelsBack) {
  const DiskCache cache(root / "v1");
  const auto drawn = cache.draw("j5_2", 20);
  ASSERT_TRUE(drawn);
  const auto loaded = cache.load("j5_2", 20);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->width, drawn->width);
  EXPECT_EQ(loaded->pixels, drawn->pixels);
  // Comparing with an uncached drawing also catches a cache that returns the same wrong pixels
  // both times.
  EXPECT_EQ(loaded->pixels, drawTemplate("j5_2", 20)->pixels);
  // Another density or template is not that file.
  EXPECT_FALSE(cache.load("j5_2", 21));
  EXPECT_FALSE(cache.load("j6_2", 20));
}

// A damaged file is never trusted: it is drawn again and written over.
TEST_F(CacheDir, DamagedFilesAreRedrawn) {
  const DiskCache cache(root / "v1");
  const auto good = cache.draw("ui_coin", 40);
  ASSERT_TRUE(good);
  const fs::path file = onlyFile(root / "v1");
  const auto size = fs::file_size(file);
  struct Damage {
    const char* what;
    void (*apply)(const fs::path&, std::uintmax_t);
  };
  const Damage damages[] = {
      {"cut short", [](const fs::path& f, std::uintmax_t n) { fs::resize_file(f, n - 7); }},
      {"one pixel changed",
       [](const fs::path& f, std::uintmax_t n) {
         // Opening for both reading and writing keeps the existing bytes; out alone would truncate
         // the file.
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(static_cast<std::streamoff>(n - 40));
         io.put('\x5a');
       }},
      {"header garbled",
       [](const fs::path& f, std::uintmax_t) {
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(1);
         io.put('?');
       }},
      {"grown", [](const fs::path& f, std::uintmax_t n) { fs::resize_file(f, n + 4); }},
  };
  // The rounds share one file, so each needs the previous round's redraw to have restored it; the
  // size check below confirms that before the next damage.
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    d.apply(file, size);
    EXPECT_FALSE(cache.load("ui_coin", 40));
    const auto again = cache.draw("ui_coin", 40);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels, good->pixels);
    EXPECT_EQ(fs::file_size(file), size);
    ASSERT_TRUE(cache.load("ui_coin", 40));
  }
}

// A new version of the art code leaves the old pictures behind, and removes them.
TEST_F(CacheDir, OtherVersionsAreRemoved) {
  // Both caches have root as their parent, so drawing through the second is what makes its sibling
  // "old" disappear.
  ASSERT_TRUE(DiskCache(root / "old").draw("ui_star", 30));
  ASSERT_TRUE(DiskCache(root / "new").draw("ui_star", 30));
  EXPECT_FALSE(fs::exists(root / "old"));
  EXPECT_TRUE(fs::exists(root / "new"));
}

TEST_F(CacheDir, UnwritableOrMissingCacheStillDraws) {
  EXPECT_TRUE(DiskCache(fs::path{}).draw("ui_star", 30));
  // A plain file takes the place of the parent folder, so "v1" cannot be created beneath it.
  std::ofstream(root / "plain") << "x";
  EXPECT_TRUE(DiskCache(root / "plain" / "v1").draw("ui_star", 30));
  EXPECT_FALSE(DiskCache(fs::path{}).load("ui_star", 30));
}

TEST(DiskCacheDir, FollowsXdgCacheHome) {
  const char* old = std::getenv("XDG_CACHE_HOME");
  // The value is copied because setenv may invalidate the pointer that getenv returned.
  const std::string saved = old ? old : "";
  ::setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
  const fs::path dir = DiskCache::defaultDir();
  EXPECT_EQ(dir.parent_path(), fs::path("/somewhere/cache/glimmerdeep/art"));
  ::setenv("XDG_CACHE_HOME", "relative", 1);
  // rfind with position 0 matches only at the start, so a result of 0 would mean the relative path
  // had been used.
  EXPECT_NE(DiskCache::defaultDir().string().rfind("relative", 0), 0u);
  if (old) {
    ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_CACHE_HOME");
  }
}

}  // namespace
}  // namespace gd::art
