// The sounds under levels/sounds/ are the ones make-sounds writes: every recipe has its file,
// in the format the game ships (mono, 22050 Hz, 16-bit), short, and the library reads them all.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/WavFile.h"
#include "engine/audio/tools/SoundRecipes.h"

namespace {

const std::string kSounds = std::string(WARRIOR_SOURCE_DIR) + "/levels/sounds";

TEST(SoundFiles, EveryRecipeHasItsShortMonoFile) {
  eng::Log log;
  eng::ClipLibrary clips;
  EXPECT_EQ(clips.addFolder(kSounds, log), int(sounds::recipes().size()));
  EXPECT_TRUE(log.entries().empty());
  for (const sounds::Recipe& r : sounds::recipes()) {
    SCOPED_TRACE(r.name);
    const eng::ClipInfo* clip = clips.find(r.name);
    ASSERT_NE(clip, nullptr);
    eng::WavInfo info;
    std::string error;
    ASSERT_TRUE(eng::readWavInfo(clip->file, info, error)) << error;
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.sampleRate, sounds::kSampleRate);
    EXPECT_EQ(info.bitsPerSample, 16);
    EXPECT_EQ(info.frames, r.render().size());  // the file is the recipe's current output
    EXPECT_LE(clip->seconds, r.name == "music" ? 10.5f : 2.0f);
  }
  EXPECT_NEAR(clips.find("music")->seconds, 10.0f, 0.01f);
}

TEST(SoundFiles, WhatIsNotAWavIsLeftOutWithAWarning) {
  eng::Log log;
  eng::ClipLibrary clips;
  EXPECT_EQ(clips.addFolder(std::string(WARRIOR_SOURCE_DIR) + "/tests/engine/audio/fixtures", log), 1);
  EXPECT_NE(clips.find("tone"), nullptr);
  EXPECT_EQ(clips.find("broken"), nullptr);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "broken.wav"));
  EXPECT_EQ(clips.addFolder(kSounds + "/missing", log), 0);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "missing"));
}

}  // namespace
