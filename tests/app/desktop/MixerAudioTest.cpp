// Sound output on SDL's dummy audio driver (no sound card needed): voices start, change and
// stop, and a missing device or clip is reported rather than fatal.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/desktop/MixerAudio.h"
#include "engine/Log.h"
#include "engine/audio/ClipLibrary.h"

namespace {

struct MixerAudioTest : ::testing::Test {
  // A fresh fixture is built for each test, so a warning found in log was written during that
  // test. The folder is read in the constructor body, when log and clips both exist.
  MixerAudioTest() { clips.addFolder(std::string(WARRIOR_SOURCE_DIR) + "/levels/sounds", log); }
  eng::Log log;
  eng::ClipLibrary clips;
};

TEST_F(MixerAudioTest, PlaysChangesAndStopsVoices) {
  // SDL reads the variable when its audio starts, so it must be set before open(). It stays set
  // for the whole process, which is why each test here sets its own.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  app::MixerAudio audio(clips, log);
  std::string error;
  ASSERT_TRUE(audio.open(error)) << error;
  ASSERT_NE(clips.find("music"), nullptr);
  const eng::VoiceId music = audio.play("music", {0.5f, 1.0f, true});
  ASSERT_NE(music, 0u);
  EXPECT_TRUE(audio.isPlaying(music));
  // The same clip may sound twice at once. Each play gets its own id, so stopping one voice leaves
  // the other sounding.
  const eng::VoiceId low = audio.play("music", {1.0f, 0.5f, false});
  ASSERT_NE(low, 0u);
  EXPECT_NE(low, music);
  audio.setVolume(music, 0.2f);
  audio.setPitch(music, 1.5f);
  audio.setPitch(low, 2.0f);
  EXPECT_TRUE(audio.isPlaying(music));
  EXPECT_TRUE(audio.isPlaying(low));
  audio.stop(music);
  EXPECT_FALSE(audio.isPlaying(music));
  EXPECT_TRUE(audio.isPlaying(low));
  audio.stop(music);  // again: nothing
  // 0 is what play() returns when nothing started, so a caller may pass it on unchecked.
  audio.stop(0);
}

TEST_F(MixerAudioTest, AnUnknownClipPlaysNothingWithAWarning) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  app::MixerAudio audio(clips, log);
  std::string error;
  ASSERT_TRUE(audio.open(error)) << error;
  EXPECT_EQ(audio.play("no-such-clip", {}), 0u);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "no-such-clip"));
  EXPECT_FALSE(audio.isPlaying(12345));
}

TEST_F(MixerAudioTest, WithoutADeviceItSaysWhyAndStaysSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  app::MixerAudio audio(clips, log);
  std::string error;
  EXPECT_FALSE(audio.open(error));
  EXPECT_FALSE(error.empty());
  // The clip itself is loaded; play() gives 0 because no device was opened.
  EXPECT_EQ(audio.play("music", {}), 0u);
}

}  // namespace
