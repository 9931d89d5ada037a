#include <gtest/gtest.h>

#include <string>

#include "platform/audio.h"
#include "platform/log.h"

namespace gd {
namespace {

// A session nobody asks for its clips and log lines keeps only the latest of each.
TEST(Recording, UndrainedClipsAndLinesStayBounded) {
  RecordingAudio audio;
  Log log;
  log.setEcho(false);
  for (int i = 0; i < 100000; ++i) {
    audio.release(audio.start("clip" + std::to_string(i), false));
    log.info("line " + std::to_string(i));
  }
  EXPECT_LE(audio.started().size(), 1000u);
  EXPECT_GE(audio.started().size(), 500u);
  EXPECT_EQ(audio.started().back(), "clip99999");
  EXPECT_LE(log.pending().size(), 1000u);
  EXPECT_EQ(log.pending().back(), "line 99999");
  EXPECT_EQ(audio.liveVoices(), 0u);
  const auto drained = audio.drainStarted();
  EXPECT_EQ(drained.back(), "clip99999");
  EXPECT_TRUE(audio.started().empty());
}

}  // namespace
}  // namespace gd
