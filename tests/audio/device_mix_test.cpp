// Clips played in the sound device's format: the same samples however the playback is cut into
// stretches, the rate matched between the clip's samples, and the sum kept whole for the limiter.

#include <gtest/gtest.h>

#include <vector>

#include "audio/synth/device_mix.h"

namespace gd::synth {
namespace {

constexpr DeviceFormat kDevice{44100, 2};

Pcm clipOf(int rate, int channels, std::vector<int16_t> samples) {
  Pcm p;
  p.sampleRate = rate;
  p.channels = channels;
  p.samples = std::move(samples);
  return p;
}

std::vector<int32_t> whole(const Pcm& p, DeviceFormat device) {
  std::vector<int32_t> out(deviceFrames(p, device) * static_cast<std::size_t>(device.channels));
  addToDevice(p, device, 0, deviceFrames(p, device), out.data());
  return out;
}

TEST(DeviceMix, ClipInTheDeviceFormatIsItsOwnSamples) {
  const Pcm p = clipOf(44100, 2, {1, -2, 300, -400, 32767, -32768});
  EXPECT_TRUE(matchesDevice(p, kDevice));
  EXPECT_EQ(deviceFrames(p, kDevice), 3u);
  EXPECT_EQ(whole(p, kDevice), std::vector<int32_t>(p.samples.begin(), p.samples.end()));
}

TEST(DeviceMix, MonoAtHalfRateIsDoubledAndSpreadToBothSides) {
  const Pcm p = clipOf(22050, 1, {0, 1000, -1000, 7});
  EXPECT_FALSE(matchesDevice(p, kDevice));
  // Every second frame falls halfway between two samples; the last holds the last sample.
  const std::vector<int32_t> expected = {0,     0,     500,  500,  1000, 1000, 0, 0,
                                         -1000, -1000, -497, -497, 7,    7,    7, 7};
  EXPECT_EQ(whole(p, kDevice), expected);
}

TEST(DeviceMix, AnyStretchesGiveTheWholeClip) {
  std::vector<int16_t> samples;
  for (int i = 0; i < 3001; ++i)
    samples.push_back(static_cast<int16_t>((i * 7919) % 20000 - 10000));
  struct Case {
    Pcm pcm;
    DeviceFormat device;
  };
  const Case cases[] = {
      {clipOf(22050, 1, samples), kDevice},
      {clipOf(44100, 1, samples), kDevice},
      {clipOf(22050, 1, samples), {48000, 2}},
      {clipOf(44100, 1, samples), {44100, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pcm.sampleRate) + " Hz into " + std::to_string(c.device.rate));
    const std::vector<int32_t> reference = whole(c.pcm, c.device);
    const std::size_t frames = deviceFrames(c.pcm, c.device);
    ASSERT_GT(frames, 0u);
    const auto ch = static_cast<std::size_t>(c.device.channels);
    for (std::size_t stretch : {std::size_t{1}, std::size_t{7}, std::size_t{1024}}) {
      // The last stretch runs past the end, where nothing is added.
      std::vector<int32_t> parts((frames + 3 + stretch) * ch, 0);
      for (std::size_t at = 0; at < frames + 3; at += stretch) {
        addToDevice(c.pcm, c.device, at, stretch, parts.data() + at * ch);
      }
      parts.resize(reference.size());
      EXPECT_EQ(parts, reference) << "stretches of " << stretch;
    }
  }
}

TEST(DeviceMix, AddsOntoTheMixPastFullScale) {
  const Pcm p = clipOf(44100, 2, {20000, -20000, 100, -100});
  std::vector<int32_t> mix = {20000, -20000, 5, 5, 99, 99};
  addToDevice(p, kDevice, 0, 3, mix.data());  // one frame more than the clip has
  EXPECT_EQ(mix, (std::vector<int32_t>{40000, -40000, 105, -95, 99, 99}));
}

TEST(DeviceMix, UnplayableFormatsGiveNothing) {
  for (const Pcm& p : {clipOf(0, 1, {1, 2}), clipOf(44100, 0, {1, 2}), clipOf(44100, 2, {})}) {
    EXPECT_EQ(deviceFrames(p, kDevice), 0u);
    std::vector<int32_t> mix(4, 3);
    addToDevice(p, kDevice, 0, 2, mix.data());
    EXPECT_EQ(mix, std::vector<int32_t>(4, 3));
  }
}

}  // namespace
}  // namespace gd::synth
