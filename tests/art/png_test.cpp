/*
 * Writes small images as PNG files, reads the bytes back and takes them apart without the writer's
 * help. The helpers split a file into chunks and check the checksums, and zlib unpacks the pixel
 * data so it can be compared byte by byte with rows written out by hand. Images with transparency
 * must come out as RGBA and fully opaque ones as RGB. Other tests check that a refused or failed
 * write returns false and leaves nothing on disk. Each test works in its own temporary folder,
 * removed afterwards.
 */
#include "art/png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace gd::art {
namespace {

std::vector<unsigned char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG stores integers with the highest byte first, so the bytes 00 00 01 02 give 258. The caller
// must make sure that four bytes exist from `at` on.
uint32_t be32(const std::vector<unsigned char>& b, size_t at) {
  return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

struct Chunk {
  std::string type;
  std::vector<unsigned char> data;
};

// Splits a PNG into its chunks, checking each chunk's CRC on the way.
std::vector<Chunk> chunks(const std::vector<unsigned char>& file) {
  std::vector<Chunk> out;
  // The first chunk follows the 8-byte signature.
  size_t at = 8;
  // A chunk without data still takes 12 bytes: 4 for the length, 4 for the type and 4 for the CRC.
  while (at + 12 <= file.size()) {
    const uint32_t len = be32(file, at);
    EXPECT_LE(at + 12 + len, file.size());
    // The CRC covers the type and the data but not the length field, hence the start at +4 and the
    // 4 extra bytes.
    const uLong crc = crc32(0L, &file[at + 4], len + 4);
    EXPECT_EQ(be32(file, at + 8 + len), static_cast<uint32_t>(crc));
    out.push_back({std::string(file.begin() + at + 4, file.begin() + at + 8),
                   {file.begin() + at + 8, file.begin() + at + 8 + len}});
    at += 12 + len;
  }
  // Stopping short of the end would mean stray bytes after the last complete chunk.
  EXPECT_EQ(at, file.size());
  return out;
}

class PngTest : public ::testing::Test {
 protected:
  std::string path(const char* name) { return (dir_ / name).string(); }
  void SetUp() override {
    // The test's name is part of the folder name, which keeps the tests of this fixture out of
    // each other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("gd_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(PngTest, RoundTripKeepsSizeAndEveryByte) {
  Image img;
  img.width = 3;
  img.height = 2;
  // Red sits in the lowest byte and alpha in the highest: 0x80402010 is R 10, G 20, B 40, A 80 in
  // hex, and is written in that order.
  img.pixels = {0xff0000ff, 0xff00ff00, 0xffff0000, 0x00000000, 0x80402010, 0xffffffff};
  ASSERT_TRUE(writePng(path("a.png"), img));
  const std::vector<unsigned char> file = readFile(path("a.png"));
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  ASSERT_GE(file.size(), 8u);
  EXPECT_TRUE(std::equal(signature, signature + 8, file.begin()));

  const std::vector<Chunk> parts = chunks(file);
  // Fatal, because the checks below index all three chunks.
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].type, "IHDR");
  EXPECT_EQ(parts[1].type, "IDAT");
  EXPECT_EQ(parts[2].type, "IEND");
  ASSERT_EQ(parts[0].data.size(), 13u);
  EXPECT_EQ(be32(parts[0].data, 0), 3u);
  EXPECT_EQ(be32(parts[0].data, 4), 2u);
  EXPECT_EQ(parts[0].data[8], 8);  // bit depth
  EXPECT_EQ(parts[0].data[9], 6);  // RGBA

  // Two rows of one filter byte and three 4-byte pixels make 26 bytes, so the buffer has 27 and
  // rawSize must come back as 26.
  std::vector<unsigned char> raw(2 * (1 + 3 * 4) + 1);  // one spare byte shows overruns
  uLongf rawSize = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &rawSize, parts[1].data.data(), parts[1].data.size()), Z_OK);
  ASSERT_EQ(rawSize, raw.size() - 1);
  // Drops the spare byte, which would otherwise make the comparison with the expected rows fail.
  raw.resize(rawSize);
  // Each row: the filter byte, then R, G, B, A per pixel.
  const std::vector<unsigned char> rows = {
      0, 0xff, 0, 0, 0xff, 0,    0xff, 0,    0xff, 0,    0,    0xff, 0xff,   // red green blue
      0, 0,    0, 0, 0,    0x10, 0x20, 0x40, 0x80, 0xff, 0xff, 0xff, 0xff};  // clear brown white
  EXPECT_EQ(raw, rows);
}

TEST_F(PngTest, AnOpaquePictureIsWrittenAsRgb) {
  Image img;
  img.width = 2;
  img.height = 2;
  // Every alpha is 0xff, so the channel carries nothing and can be left out; the rows shrink to 1
  // + 2 * 3 = 7 bytes.
  img.pixels = {0xff0000ff, 0xff302010, 0xffffffff, 0xff000000};
  ASSERT_TRUE(writePng(path("o.png"), img));
  const std::vector<Chunk> parts = chunks(readFile(path("o.png")));
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].data[9], 2);  // RGB
  std::vector<unsigned char> raw(2 * (1 + 2 * 3) + 1);
  uLongf rawSize = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &rawSize, parts[1].data.data(), parts[1].data.size()), Z_OK);
  raw.resize(rawSize);
  const std::vector<unsigned char> rows = {0, 0xff, 0,    0,    0x10, 0x20, 0x30,  // red brown
                                           0, 0xff, 0xff, 0xff, 0,    0,    0};    // white black
  EXPECT_EQ(raw, rows);
}

TEST_F(PngTest, RefusesEmptyOrInconsistentImages) {
  Image empty;
  EXPECT_FALSE(writePng(path("e.png"), empty));
  Image shortOfPixels;
  shortOfPixels.width = 4;
  shortOfPixels.height = 4;
  // One pixel fewer than the 16 that a 4 by 4 image needs.
  shortOfPixels.pixels.resize(15);
  EXPECT_FALSE(writePng(path("s.png"), shortOfPixels));
  EXPECT_FALSE(std::filesystem::exists(path("e.png")));
  EXPECT_FALSE(std::filesystem::exists(path("s.png")));
}

TEST_F(PngTest, UnwritableFolderFailsAndLeavesNothing) {
  Image img;
  img.width = img.height = 1;
  img.pixels = {0xffffffff};
  EXPECT_FALSE(writePng(path("missing/folder/x.png"), img));
  // The writer must not create the missing parent folders itself.
  EXPECT_FALSE(std::filesystem::exists(path("missing")));
}

TEST_F(PngTest, ATemplateWritesAsAValidFile) {
  ASSERT_TRUE(writePng(path("t.png"), *drawTemplate("j10_2", 100)));
  const std::vector<Chunk> parts = chunks(readFile(path("t.png")));
  ASSERT_FALSE(parts.empty());
  EXPECT_EQ(be32(parts[0].data, 0), 128u);
  EXPECT_EQ(be32(parts[0].data, 4), 128u);
}

}  // namespace
}  // namespace gd::art
