/*
 * Checks that one object can outlive scene loads and that a second one cannot take its place while
 * it lives. The first test goes through real levels and MusicKeeper; the second calls
 * keepAliveOnce directly.
 */
#include <gtest/gtest.h>

#include "SceneRig.h"

using testing_support::MusicKeeper;
using testing_support::SceneRig;

namespace {

TEST(KeepAlive, MusicSurvivesThreeLoadsAsOneInstancePlayingOnce) {
  SceneRig r;
  ASSERT_TRUE(r.loader.load(0));
  r.run(3);
  eng::GameObject* music = r.engine.scene()->find("Music");
  ASSERT_NE(music, nullptr);
  // Goes back to scene 0 as well, so the scene that first brought the music is loaded a second
  // time.
  for (int index : {1, 0, 1}) {
    ASSERT_TRUE(r.loader.load(index));
    r.run(3);
  }
  eng::Scene& scene = *r.engine.scene();
  EXPECT_EQ(scene.buildIndex(), 1);
  // The same pointer as before the loads: the object was moved across, not rebuilt.
  EXPECT_EQ(r.engine.keptAlive(), music);
  EXPECT_EQ(&music->scene(), &scene);
  // The level's own music object stays, without its keeper; only the first keeper runs.
  EXPECT_EQ(scene.findComponents<MusicKeeper>().size(), 1u);
  EXPECT_EQ(scene.findComponents<MusicKeeper>()[0], music->component<MusicKeeper>());
  EXPECT_EQ(r.audio.count("music"), 1);
  EXPECT_EQ(r.audio.playingCount(), 1);
  EXPECT_TRUE(music->component<eng::SoundEmitter>()->isPlaying());
}

TEST(KeepAlive, OnlyOneObjectIsKeptWhileItLives) {
  SceneRig r;
  auto s = r.engine.makeScene("s");
  eng::GameObject& first = s->create("First");
  eng::GameObject& second = s->create("Second");
  // Taken before the unique_ptr is moved; the move changes the owner, not the scene's address.
  eng::Scene& scene = *s;
  r.engine.setScene(std::move(s));
  EXPECT_TRUE(eng::keepAliveOnce(r.engine, first));
  // Asking again for the object already kept succeeds.
  EXPECT_TRUE(eng::keepAliveOnce(r.engine, first));
  EXPECT_FALSE(eng::keepAliveOnce(r.engine, second));
  EXPECT_EQ(r.engine.keptAlive(), &first);
  scene.destroy(&first);
  r.run(1);
  EXPECT_TRUE(eng::keepAliveOnce(r.engine, second));
  EXPECT_EQ(r.engine.keptAlive(), &second);
}

}  // namespace
