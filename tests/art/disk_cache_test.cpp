#include "art/disk_cache.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <zlib.h>

#if defined(__SANITIZE_ADDRESS__)
#define GD_WATCH_ALLOCATIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GD_WATCH_ALLOCATIONS 1
#endif
#endif

#if GD_WATCH_ALLOCATIONS
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
#endif

namespace gd::art {
namespace {

namespace fs = std::filesystem;

#if GD_WATCH_ALLOCATIONS
std::atomic<bool> watching{false};
std::atomic<size_t> largest{0};
void onMalloc(const volatile void*, size_t size) {
  if (!watching) return;
  size_t seen = largest;
  while (size > seen && !largest.compare_exchange_weak(seen, size)) {
  }
}
void onFree(const volatile void*) {}
#endif

// The largest single allocation `run` makes, as the sanitizer's allocator sees it (0 in a build
// without it, where nothing can be watched).
size_t largestAllocation(const std::function<void()>& run) {
#if GD_WATCH_ALLOCATIONS
  static const int installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
  EXPECT_NE(installed, 0);
  largest = 0;
  watching = true;
  run();
  watching = false;
  return largest;
#else
  run();
  return 0;
#endif
}

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void spill(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Everything under `dir`, links unfollowed, with each file's text and each link's target: equal
// snapshots mean nothing there was touched.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string at = fs::relative(e.path(), dir).string();
    if (e.is_symlink()) {
      out[at] = "-> " + fs::read_symlink(e.path()).string();
    } else if (e.is_regular_file()) {
      out[at] = slurp(e.path());
    } else {
      out[at] = "folder";
    }
  }
  return out;
}

// A player's folder that a link in the cache could lead to.
fs::path makeDecoy(const fs::path& at) {
  fs::create_directories(at / "dir");
  fs::create_directories(at / "art");
  std::ofstream(at / "file.txt") << "the player's notes";
  std::ofstream(at / "dir" / "keep.txt") << "kept";
  std::ofstream(at / "art" / "sketch.txt") << "a sketch";
  return at;
}

void expectDrawn(const std::optional<Image>& got, std::string_view name, int pixelsPerUnit) {
  ASSERT_TRUE(got);
  const auto fresh = drawTemplate(name, pixelsPerUnit);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(got->width, fresh->width);
  EXPECT_EQ(got->height, fresh->height);
  EXPECT_EQ(got->pixels, fresh->pixels);
}

struct DiskCacheFolder : ::testing::Test {
  fs::path root;
  std::vector<std::string> warnings;
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "gd-art-cache-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
  }
  void TearDown() override { fs::remove_all(root); }
  // The art folder under a cache home `home`, laid out as the game lays it out.
  static fs::path artIn(const fs::path& home) { return home / "glimmerdeep" / "art"; }
  fs::path art() const { return artIn(root / "home"); }
  DiskCache cacheAt(const fs::path& dir) {
    return DiskCache(dir, [this](std::string_view line) { warnings.emplace_back(line); });
  }
  DiskCache open(const std::string& version) { return cacheAt(art() / version); }
  fs::path onlyFile(const fs::path& dir) const {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? fs::path{} : files.front();
  }
  // The bytes of a good cache file for the template, stored in a cache of its own.
  fs::path goodFile(std::string_view name, int pixelsPerUnit) {
    const fs::path dir = artIn(root / "good" / name / std::to_string(pixelsPerUnit)) / "v1";
    EXPECT_TRUE(cacheAt(dir).draw(name, pixelsPerUnit));
    return onlyFile(dir);
  }
};

TEST_F(DiskCacheFolder, SecondDrawReadsTheSamePixelsBack) {
  const DiskCache cache = open("v1");
  const auto drawn = cache.draw("j5_2", 20);
  ASSERT_TRUE(drawn);
  const auto loaded = cache.load("j5_2", 20);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->width, drawn->width);
  EXPECT_EQ(loaded->pixels, drawn->pixels);
  EXPECT_EQ(loaded->pixels, drawTemplate("j5_2", 20)->pixels);
  // Another density or template is not that file.
  EXPECT_FALSE(cache.load("j5_2", 21));
  EXPECT_FALSE(cache.load("j6_2", 20));
  // Kept for the player alone, and nothing beside the picture.
  EXPECT_EQ(fs::status(onlyFile(art() / "v1")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(warnings.empty());
}

// A damaged file is never trusted: it is drawn again and written over.
TEST_F(DiskCacheFolder, DamagedFilesAreRedrawn) {
  const DiskCache cache = open("v1");
  const auto good = cache.draw("ui_coin", 40);
  ASSERT_TRUE(good);
  const fs::path file = onlyFile(art() / "v1");
  const auto size = fs::file_size(file);
  struct Damage {
    const char* what;
    void (*apply)(const fs::path&, std::uintmax_t);
  };
  const Damage damages[] = {
      {"cut short", [](const fs::path& f, std::uintmax_t n) { fs::resize_file(f, n - 7); }},
      {"a packed byte changed",
       [](const fs::path& f, std::uintmax_t n) {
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
      {"emptied", [](const fs::path& f, std::uintmax_t) { fs::resize_file(f, 0); }},
  };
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
  EXPECT_TRUE(warnings.empty());
}

void setWord(std::string& bytes, size_t at, uint32_t value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}
uint32_t word(const std::string& bytes, size_t at) {
  uint32_t value;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

// A file that is whole and whose checksum holds is still refused when its header does not
// describe exactly the picture its template draws there: it is drawn afresh and written over,
// and no header makes the cache allocate more than the picture needs.
TEST_F(DiskCacheFolder, FilesOfAnotherShapeOrTemplateAreRedrawn) {
  // The header: magic, then width, height, density, name length and packed size, each 32 bits,
  // then the checksum at 32; the name follows it.
  constexpr size_t kWidth = 8, kHeight = 12, kName = 40;
  const std::string star = slurp(goodFile("ui_star", 40));
  struct Forgery {
    const char* what;
    const char* name;
    int pixelsPerUnit;
    void (*apply)(std::string& bytes, const std::string& star);
  };
  const Forgery forgeries[] = {
      {"a huge size", "ui_logo", 10,
       [](std::string& b, const std::string&) {
         setWord(b, kWidth, 16384);
         setWord(b, kHeight, 16384);
       }},
      {"width and height swapped", "ui_logo", 10,
       [](std::string& b, const std::string&) {
         const uint32_t w = word(b, kWidth);
         setWord(b, kWidth, word(b, kHeight));
         setWord(b, kHeight, w);
       }},
      {"twice as wide, half as tall", "ui_logo", 10,
       [](std::string& b, const std::string&) {
         setWord(b, kWidth, word(b, kWidth) * 2);
         setWord(b, kHeight, word(b, kHeight) / 2);
       }},
      {"half as wide, twice as tall", "ui_logo", 10,
       [](std::string& b, const std::string&) {
         setWord(b, kWidth, word(b, kWidth) / 2);
         setWord(b, kHeight, word(b, kHeight) * 2);
       }},
      {"another template's file", "ui_coin", 40,
       [](std::string& b, const std::string& other) { b = other; }},
      {"another template's pixels under this name", "ui_coin", 40,
       [](std::string& b, const std::string& other) {
         b = other;
         b.replace(kName, std::strlen("ui_coin"), "ui_coin");
       }},
  };
  const DiskCache cache = open("v1");
  ASSERT_TRUE(cache.draw("ui_white", 10));
  for (const Forgery& f : forgeries) {
    SCOPED_TRACE(f.what);
    const fs::path file = goodFile(f.name, f.pixelsPerUnit);
    const fs::path mine = art() / "v1" / file.filename();
    const std::string good = slurp(file);
    std::string forged = good;
    f.apply(forged, star);
    ASSERT_TRUE(forged != good);
    spill(mine, forged);

    std::optional<Image> loaded;
    const size_t biggest = largestAllocation([&] { loaded = cache.load(f.name, f.pixelsPerUnit); });
    EXPECT_FALSE(loaded);
    EXPECT_LT(biggest, 64u * 1024);
    expectDrawn(cache.draw(f.name, f.pixelsPerUnit), f.name, f.pixelsPerUnit);
    EXPECT_TRUE(slurp(mine) == good) << "not written over";
    expectDrawn(cache.load(f.name, f.pixelsPerUnit), f.name, f.pixelsPerUnit);
  }
  EXPECT_TRUE(warnings.empty());
}

// Pictures are kept deflated: a big picture of few colours takes a fraction of its pixels' bytes.
TEST_F(DiskCacheFolder, PicturesAreStoredPacked) {
  const DiskCache cache = open("v1");
  const auto drawn = cache.draw("bg_menu", 40);
  ASSERT_TRUE(drawn);
  const auto raw = drawn->pixels.size() * 4;
  EXPECT_LT(fs::file_size(onlyFile(art() / "v1")), raw / 3);
  expectDrawn(cache.load("bg_menu", 40), "bg_menu", 40);
}

// The packed pixels must inflate to exactly the picture: a stream that ends early or runs on,
// even one whose header and file size agree with it, is drawn over, and no stream makes the
// cache write past the picture.
TEST_F(DiskCacheFolder, PackedPixelsMustFillThePictureExactly) {
  constexpr size_t kPacked = 24, kName = 40;
  const std::string good = slurp(goodFile("ui_coin", 40));
  const auto pixels = drawTemplate("ui_coin", 40)->pixels;
  const std::string raw(reinterpret_cast<const char*>(pixels.data()), pixels.size() * 4);
  struct Stream {
    const char* what;
    std::string bytes;  // what deflate is given
  };
  const Stream streams[] = {
      {"half the picture", raw.substr(0, raw.size() / 2)},
      {"one byte short", raw.substr(0, raw.size() - 1)},
      {"one byte over", raw + "x"},
      {"twice the picture", raw + raw},
  };
  const DiskCache cache = open("v1");
  ASSERT_TRUE(cache.draw("ui_white", 10));
  const fs::path mine = art() / "v1" / goodFile("ui_coin", 40).filename();
  for (const Stream& s : streams) {
    SCOPED_TRACE(s.what);
    // A raw deflate stream, as the cache writes.
    z_stream z{};
    ASSERT_EQ(::deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string packed(::deflateBound(&z, s.bytes.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(s.bytes.data()));
    z.avail_in = static_cast<uInt>(s.bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = static_cast<uInt>(packed.size());
    ASSERT_EQ(::deflate(&z, Z_FINISH), Z_STREAM_END);
    packed.resize(z.total_out);
    ASSERT_EQ(::deflateEnd(&z), Z_OK);
    std::string forged = good.substr(0, kName + std::strlen("ui_coin")) + packed;
    setWord(forged, kPacked, static_cast<uint32_t>(packed.size()));
    spill(mine, forged);
    EXPECT_FALSE(cache.load("ui_coin", 40));
    expectDrawn(cache.draw("ui_coin", 40), "ui_coin", 40);
    EXPECT_TRUE(slurp(mine) == good) << "not written over";
  }
  EXPECT_TRUE(warnings.empty());
}

// A file the game wrote before its pixels were packed (the same name, magic "GDART3" and the raw
// pixels) is outdated: drawn over in the new layout, never misread.
TEST_F(DiskCacheFolder, FilesOfAnOlderLayoutAreDrawnOver) {
  const std::string good = slurp(goodFile("ui_coin", 40));
  const auto pixels = drawTemplate("ui_coin", 40)->pixels;
  std::string old = good.substr(0, 8 + 16);  // magic, width, height, density, name length
  old[5] = '3';
  old += std::string(8, '\0');  // its checksum
  old += "ui_coin";
  old.append(reinterpret_cast<const char*>(pixels.data()), pixels.size() * 4);
  const DiskCache cache = open("v1");
  ASSERT_TRUE(cache.draw("ui_white", 10));
  const fs::path mine = art() / "v1" / goodFile("ui_coin", 40).filename();
  spill(mine, old);
  EXPECT_FALSE(cache.load("ui_coin", 40));
  expectDrawn(cache.draw("ui_coin", 40), "ui_coin", 40);
  EXPECT_TRUE(slurp(mine) == good);
  EXPECT_TRUE(warnings.empty());
}

// A link in place of one of the cache's folders is never followed: the folder it leads to keeps
// every file, the game still draws, and the log says once why the cache is not used. Old
// versions are removed inside the real art folder only.
TEST_F(DiskCacheFolder, LinkedFoldersAreNeverFollowed) {
  struct Link {
    const char* what;
    void (*plant)(const fs::path& art, const fs::path& decoy);
    bool unusable;  // else the cache works, and removes the link as an old version
  };
  const Link links[] = {
      {"the glimmerdeep folder",
       [](const fs::path& art, const fs::path& decoy) {
         fs::create_directories(art.parent_path().parent_path());
         fs::create_directory_symlink(decoy, art.parent_path());
       },
       true},
      {"the art folder",
       [](const fs::path& art, const fs::path& decoy) {
         fs::create_directories(art.parent_path());
         fs::create_directory_symlink(decoy, art);
       },
       true},
      {"the version folder",
       [](const fs::path& art, const fs::path& decoy) {
         fs::create_directories(art);
         fs::create_directory_symlink(decoy, art / "v1");
       },
       true},
      {"an old version",
       [](const fs::path& art, const fs::path& decoy) {
         fs::create_directories(art);
         fs::create_directory_symlink(decoy, art / "old");
       },
       false},
      {"a folder and a file in an old version",
       [](const fs::path& art, const fs::path& decoy) {
         fs::create_directories(art / "old");
         fs::create_directory_symlink(decoy, art / "old" / "sub");
         fs::create_symlink(decoy / "file.txt", art / "old" / "0123456789abcdef.px");
       },
       false},
  };
  int n = 0;
  for (const Link& link : links) {
    SCOPED_TRACE(link.what);
    const fs::path at = root / std::to_string(n++);
    const fs::path decoy = makeDecoy(at / "decoy");
    const fs::path art = artIn(at / "home");
    link.plant(art, decoy);
    const auto before = snapshot(decoy);
    warnings.clear();

    const DiskCache cache = cacheAt(art / "v1");
    expectDrawn(cache.draw("ui_coin", 40), "ui_coin", 40);
    expectDrawn(cache.draw("ui_coin", 40), "ui_coin", 40);
    expectDrawn(cache.draw("ui_star", 30), "ui_star", 30);

    EXPECT_EQ(snapshot(decoy), before);
    if (link.unusable) {
      EXPECT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings.empty() ? std::string::npos : warnings[0].find("link"), std::string::npos);
      EXPECT_FALSE(cache.load("ui_coin", 40));
    } else {
      EXPECT_TRUE(warnings.empty());
      EXPECT_FALSE(fs::exists(fs::symlink_status(art / "old")));
      expectDrawn(cache.load("ui_coin", 40), "ui_coin", 40);
    }
  }
}

// What sits at a cache file's name, or at the name a temporary file once had, is never followed:
// its target is untouched, the picture is drawn, and no temporary file is left behind.
TEST_F(DiskCacheFolder, PlantedEntriesAreNeverFollowed) {
  const fs::path good = goodFile("ui_coin", 40);
  struct Planted {
    const char* what;
    void (*plant)(const fs::path& file, const fs::path& outside);
    bool unusable;
  };
  const Planted planted[] = {
      {"a link at the file name to a good picture outside",
       [](const fs::path& file, const fs::path& outside) {
         fs::create_symlink(outside / "picture.px", file);
       },
       true},
      {"a link at the file name to a player's file",
       [](const fs::path& file, const fs::path& outside) {
         fs::create_symlink(outside / "file.txt", file);
       },
       true},
      {"a dangling link at the file name",
       [](const fs::path& file, const fs::path& outside) {
         fs::create_symlink(outside / "missing", file);
       },
       true},
      {"a link at the name this process's temporary file once had",
       [](const fs::path& file, const fs::path& outside) {
         fs::create_symlink(outside / "file.txt",
                            file.string() + "." + std::to_string(::getpid()) + ".tmp");
       },
       false},
      {"a folder at the file name",
       [](const fs::path& file, const fs::path&) { fs::create_directory(file); }, false},
      {"a pipe at the file name",
       [](const fs::path& file, const fs::path&) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
       false},
  };
  int n = 0;
  for (const Planted& p : planted) {
    SCOPED_TRACE(p.what);
    const fs::path at = root / std::to_string(n++);
    const fs::path outside = makeDecoy(at / "outside");
    fs::copy_file(good, outside / "picture.px");
    const fs::path version = artIn(at / "home") / "v1";
    fs::create_directories(version);
    p.plant(version / good.filename(), outside);
    std::vector<std::string> plantedNames;
    for (const auto& e : fs::directory_iterator(version)) {
      plantedNames.push_back(e.path().filename().string());
    }
    const auto before = snapshot(outside);
    warnings.clear();

    const DiskCache cache = cacheAt(version);
    EXPECT_FALSE(cache.load("ui_coin", 40));
    expectDrawn(cache.draw("ui_coin", 40), "ui_coin", 40);
    expectDrawn(cache.draw("ui_coin", 40), "ui_coin", 40);

    EXPECT_EQ(snapshot(outside), before);
    EXPECT_FALSE(fs::exists(outside / "missing"));
    EXPECT_EQ(warnings.size(), p.unusable ? 1u : 0u);
    for (const auto& e : fs::directory_iterator(version)) {
      const std::string name = e.path().filename().string();
      if (std::find(plantedNames.begin(), plantedNames.end(), name) != plantedNames.end()) continue;
      EXPECT_EQ(name, good.filename().string()) << "left behind";
      EXPECT_TRUE(e.is_regular_file() && !e.is_symlink());
    }
  }
}

// A new version of the art code leaves the old pictures behind, and removes them.
TEST_F(DiskCacheFolder, OtherVersionsAreRemoved) {
  ASSERT_TRUE(open("old").draw("ui_star", 30));
  fs::create_directories(art() / "older" / "deep" / "deeper");
  std::ofstream(art() / "older" / "deep" / "deeper" / "x.px") << "x";
  std::ofstream(art() / "stray.px") << "x";
  ASSERT_TRUE(open("new").draw("ui_star", 30));
  EXPECT_FALSE(fs::exists(art() / "old"));
  EXPECT_FALSE(fs::exists(art() / "older"));
  EXPECT_FALSE(fs::exists(art() / "stray.px"));
  EXPECT_TRUE(fs::exists(art() / "new"));
  EXPECT_TRUE(warnings.empty());
}

TEST_F(DiskCacheFolder, UnwritableOrMissingCacheStillDraws) {
  EXPECT_TRUE(DiskCache(fs::path{}).draw("ui_star", 30));
  EXPECT_FALSE(DiskCache(fs::path{}).load("ui_star", 30));
  fs::create_directories(art().parent_path());
  std::ofstream(art()) << "x";
  const DiskCache cache = open("v1");
  EXPECT_TRUE(cache.draw("ui_star", 30));
  EXPECT_TRUE(cache.draw("ui_coin", 30));
  EXPECT_EQ(slurp(art()), "x");
  EXPECT_EQ(warnings.size(), 1u);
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
