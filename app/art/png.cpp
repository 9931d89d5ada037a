#include "art/png.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace gd::art {
namespace {

void put32(unsigned char* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

void chunk(std::ostream& out, const char* type, const unsigned char* data, size_t size) {
  unsigned char word[4];
  put32(word, static_cast<uint32_t>(size));
  out.write(reinterpret_cast<const char*>(word), 4);
  out.write(type, 4);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
  if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));  // a null data restarts it
  put32(word, static_cast<uint32_t>(crc));
  out.write(reinterpret_cast<const char*>(word), 4);
}

bool opaque(const Image& image) {
  for (uint32_t p : image.pixels) {
    if (p >> 24 != 0xff) return false;
  }
  return true;
}

// Packs `rows` rows from `y` into `out`, each after its filter byte (none), as 8-bit RGBA, or RGB
// when `channels` is 3.
void packRows(const Image& image, int y, int rows, int channels, unsigned char* out) {
  for (int end = y + rows; y < end; ++y) {
    *out++ = 0;
    const uint32_t* in = &image.pixels[static_cast<size_t>(y) * image.width];
    for (int x = 0; x < image.width; ++x, out += channels) {
      const uint32_t p = in[x];
      out[0] = static_cast<unsigned char>(p);
      out[1] = static_cast<unsigned char>(p >> 8);
      out[2] = static_cast<unsigned char>(p >> 16);
      if (channels == 4) out[3] = static_cast<unsigned char>(p >> 24);
    }
  }
}

// The rows deflated at the fastest level (a screenshot packs in a third of the time of the
// default level, for files about a fifth larger), fed some 64 KB at a time: few calls into
// zlib, and no full-size copy of the picture to allocate and fault in.
bool deflateRows(const Image& image, int channels, std::vector<unsigned char>& packed) {
  z_stream z{};
  if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) return false;
  const size_t stride = static_cast<size_t>(image.width) * channels + 1;
  const int block = std::max(1, static_cast<int>(65536 / stride));
  std::vector<unsigned char> rows(stride * std::min(block, image.height));
  unsigned char buffer[65536];
  bool ok = true;
  for (int y = 0; ok && y < image.height;) {
    const int n = std::min(block, image.height - y);
    packRows(image, y, n, channels, rows.data());
    y += n;
    const bool last = y == image.height;
    z.next_in = rows.data();
    z.avail_in = static_cast<uInt>(stride * n);
    int status = Z_OK;
    do {
      z.next_out = buffer;
      z.avail_out = sizeof buffer;
      status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      ok = status != Z_STREAM_ERROR;
      packed.insert(packed.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    } while (ok && (z.avail_out == 0 || (last && status != Z_STREAM_END)));
  }
  deflateEnd(&z);
  return ok;
}

}  // namespace

bool writePng(const std::string& path, const Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
    return false;
  }
  // An opaque picture, as every screenshot is, is written without its alpha channel: a quarter
  // less to pack, and the same pixels once decoded.
  const int channels = opaque(image) ? 3 : 4;
  std::vector<unsigned char> packed;
  if (!deflateRows(image, channels, packed)) return false;
  unsigned char header[13];
  put32(header, static_cast<uint32_t>(image.width));
  put32(header + 4, static_cast<uint32_t>(image.height));
  // 8 bits, RGB or RGBA, deflate, no filter, no interlace
  const unsigned char format[] = {8, static_cast<unsigned char>(channels == 3 ? 2 : 6), 0, 0, 0};
  std::copy(std::begin(format), std::end(format), header + 8);

  // Written beside the target and renamed, so a failed write never leaves a broken file.
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.write(reinterpret_cast<const char*>(signature), sizeof signature);
    chunk(out, "IHDR", header, sizeof header);
    chunk(out, "IDAT", packed.data(), packed.size());
    chunk(out, "IEND", nullptr, 0);
    if (!out.flush()) {
      std::remove(temp.c_str());
      return false;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace gd::art
