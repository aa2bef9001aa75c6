/*
 * Plays clips on an engine whose output writes down each play, then checks those records, the
 * voices still running and the settings they have. Rig joins engine, clip library and recording
 * output. A test makes a scene, adds emitters to it, hands the scene to the engine and only then
 * calls play(), keeping the emitter by reference across that move. Time passes only when the
 * engine is ticked, so a test decides exactly how long a sound has been running. The last test
 * leaves the rig out to show the same calls with no output registered.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/LevelLoader.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SoundEmitter.h"

namespace {

// An engine with two clips and the recording output, as the headless runner has.
struct Rig {
  eng::Engine engine;
  eng::ClipLibrary clips;
  // Must stay below engine and clips: members are built in declaration order, and this initializer
  // reads both.
  eng::RecordingAudio audio{engine.clock(), &clips};
  Rig() {
    // The last value is the length in seconds. At 0.02 s a tick the click is over after 5 ticks
    // and the music after 500, which the tick counts in the tests rely on.
    clips.add({"click", "", 0.1f});
    clips.add({"music", "", 10.0f});
    // The engine is given pointers to members of this rig, so a Rig has to stay where it was
    // built; the tests hold it as a local.
    engine.setService<eng::ClipLibrary>(&clips);
    engine.setService<eng::AudioOutput>(&audio);
    eng::registerAudio(engine);
  }
  // The scene owns the new object and its emitter; the reference returned is good only while that
  // scene lives. Two calls make two objects of the same name.
  eng::SoundEmitter& emitter(eng::Scene& scene, const std::string& clip) {
    auto& e = scene.create("Speaker").addComponent<eng::SoundEmitter>();
    e.setClip(clip);
    return e;
  }
  void run(int ticks) {
    for (int i = 0; i < ticks; ++i) engine.tick(0.02f);
  }
};

TEST(SoundEmitter, RecordsClipVolumePitchAndTimeOfEachPlay) {
  Rig r;
  auto s = r.engine.makeScene("s");
  eng::SoundEmitter& e = r.emitter(*s, "click");
  r.engine.setScene(std::move(s));
  // Moves the clock off 0 first (5 ticks, 0.1 s); otherwise a record that left its time at 0 would
  // pass as well.
  r.run(5);
  e.setVolume(0.38f);
  e.setPitch(0.27f);
  e.play();
  ASSERT_EQ(r.audio.plays().size(), 1u);
  const eng::PlayRecord& p = r.audio.plays()[0];
  EXPECT_EQ(p.clip, "click");
  EXPECT_FLOAT_EQ(p.volume, 0.38f);
  EXPECT_FLOAT_EQ(p.pitch, 0.27f);
  EXPECT_FALSE(p.loop);
  EXPECT_DOUBLE_EQ(p.time, r.engine.clock().time);
  EXPECT_GT(p.time, 0.0);
}

TEST(SoundEmitter, ASoundEndsAfterItsLengthAtItsPitchUnlessItLoops) {
  Rig r;
  auto s = r.engine.makeScene("s");
  eng::SoundEmitter& shortClick = r.emitter(*s, "click");  // 0.1 s; at pitch 0.5 it lasts 0.2 s
  shortClick.setPitch(0.5f);
  eng::SoundEmitter& music = r.emitter(*s, "music");
  music.setLoop(true);
  r.engine.setScene(std::move(s));
  shortClick.play();
  music.play();
  r.run(9);  // 0.18 s
  EXPECT_TRUE(shortClick.isPlaying());
  // The two checks lie a tick either side of 0.2 s, not on it, so rounding in the summed tick
  // times cannot decide the result.
  r.run(2);  // 0.22 s
  EXPECT_FALSE(shortClick.isPlaying());
  r.run(1000);  // 20 s: twice the music's length
  EXPECT_TRUE(music.isPlaying());
  music.stop();
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(r.audio.playingCount(), 0);
}

TEST(SoundEmitter, PlayRestartsWhileOneShotsLayerOver) {
  Rig r;
  auto s = r.engine.makeScene("s");
  eng::SoundEmitter& e = r.emitter(*s, "music");
  r.engine.setScene(std::move(s));
  e.play();
  e.play();  // from the start again: still one voice
  EXPECT_EQ(r.audio.playingCount(), 1);
  e.playOneShot("click", 0.5f);
  EXPECT_EQ(r.audio.playingCount(), 2);
  EXPECT_EQ(r.audio.plays().back().clip, "click");
  EXPECT_FLOAT_EQ(r.audio.plays().back().volume, 0.5f);
  // Counts plays started, not voices: both play() calls are recorded, though the second replaced
  // the first one's voice.
  EXPECT_EQ(r.audio.count("music"), 2);
}

TEST(SoundEmitter, VolumeChangesReachThePlayingSoundClamped) {
  Rig r;
  auto s = r.engine.makeScene("s");
  eng::SoundEmitter& e = r.emitter(*s, "music");
  r.engine.setScene(std::move(s));
  e.play();
  // The settings are looked up by this one voice, so the changes below must reach the sound
  // already running rather than start another.
  const eng::VoiceId voice = r.audio.plays().back().voice;
  e.setVolume(0.25f);
  EXPECT_FLOAT_EQ(r.audio.settings(voice)->volume, 0.25f);
  e.setVolume(-3.0f);  // a slider whose range reaches below 0: kept, played as silence
  EXPECT_FLOAT_EQ(e.volume(), -3.0f);
  EXPECT_FLOAT_EQ(r.audio.settings(voice)->volume, 0.0f);
}

TEST(SoundEmitter, PlaysOnCreateOnceAndStopsWithItsScene) {
  Rig r;
  auto s = r.engine.makeScene("s");
  eng::SoundEmitter& e = r.emitter(*s, "music");
  e.setLoop(true);
  e.playOnCreate = true;
  r.engine.setScene(std::move(s));
  EXPECT_EQ(r.audio.plays().size(), 0u);  // creation comes with the first tick
  // Three ticks, so that an emitter playing on each tick, not just at its creation, would show as
  // 3 plays.
  r.run(3);
  EXPECT_EQ(r.audio.plays().size(), 1u);
  EXPECT_TRUE(e.isPlaying());
  // The emitter belongs to the scene being replaced, so from here on only the output is asked.
  r.engine.setScene(r.engine.makeScene("next"));
  EXPECT_EQ(r.audio.playingCount(), 0);
}

TEST(SoundEmitter, ACopyFromATemplateStartsSilent) {
  Rig r;
  auto s = r.engine.makeScene("s");
  eng::SoundEmitter& e = r.emitter(*s, "music");
  // The handle is given away on the next line; the scene is still needed for instantiate().
  eng::Scene& scene = *s;
  r.engine.setScene(std::move(s));
  e.setLoop(true);
  // The original has to be playing before it is copied: only then could a copy that took over its
  // voice be noticed.
  e.play();
  eng::GameObject& copy = scene.instantiate(e.gameObject());
  auto* c = copy.component<eng::SoundEmitter>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->clip(), "music");
  EXPECT_FALSE(c->isPlaying());
  c->stop();  // must not stop the original's sound
  EXPECT_TRUE(e.isPlaying());
}

TEST(SoundEmitter, UnknownClipSetByCodeWarnsAndStaysSilent) {
  Rig r;
  auto s = r.engine.makeScene("s");
  eng::SoundEmitter& e = r.emitter(*s, "trumpet");
  r.engine.setScene(std::move(s));
  // Setting an unknown name from code does not fail; it ends in a warning and no play. The same
  // name in level data is refused at load, as the next test shows.
  e.play();
  e.playOneShot("");
  EXPECT_TRUE(r.audio.plays().empty());
  EXPECT_FALSE(e.isPlaying());
  EXPECT_TRUE(r.engine.log().contains(eng::LogLevel::Warning, "unknown sound clip \"trumpet\""));
  EXPECT_TRUE(r.engine.log().contains(eng::LogLevel::Warning, "no sound clip set"));
}

TEST(SoundEmitter, LevelDataFillsTheFieldsAndRefusesUnknownClips) {
  Rig r;
  eng::LevelLoader loader(r.engine);
  eng::LoadResult ok = loader.loadText(R"({"objects": [{"name": "Menu", "components": [
      {"type": "SoundEmitter", "clip": "click", "volume": 0.5, "pitch": 1.5, "loop": true, "playOnCreate": true}]}]})",
                                       "menu.json");
  ASSERT_TRUE(ok) << ok.error.message();
  auto* e = ok.scene->findByPath("/Menu")->component<eng::SoundEmitter>();
  EXPECT_EQ(e->clip(), "click");
  EXPECT_FLOAT_EQ(e->volume(), 0.5f);
  EXPECT_FLOAT_EQ(e->pitch(), 1.5f);
  EXPECT_TRUE(e->loop());
  EXPECT_TRUE(e->playOnCreate);

  eng::LoadResult bad = loader.loadText(
      R"({"objects": [{"name": "Menu", "components": [{"type": "SoundEmitter", "clip": "trumpet"}]}]})", "bad.json");
  ASSERT_FALSE(bad);
  // The path leads to the field at fault by index: first object, first component, its clip. The
  // message then lists the clips the library has.
  EXPECT_EQ(bad.error.path, "/objects/0/components/0/clip");
  EXPECT_NE(bad.error.expected.find("\"trumpet\" is not one of: click, music"), std::string::npos);
}

TEST(SoundEmitter, WithoutAnOutputEverythingIsSilent) {
  eng::Engine engine;
  eng::registerAudio(engine);
  auto s = engine.makeScene("s");
  auto& e = s->create("Speaker").addComponent<eng::SoundEmitter>();
  e.setClip("click");
  engine.setScene(std::move(s));
  e.play();
  EXPECT_FALSE(e.isPlaying());
  // Has no check of its own: stopping with nothing playing and no output only has to return.
  e.stop();
}

}  // namespace
