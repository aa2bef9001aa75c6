// SDL events to the engine's input state, on SDL's dummy video driver (no display needed).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "app/desktop/SdlInput.h"
#include "engine/input/InputState.h"

namespace {

using eng::input::Key;

struct SdlInputTest : ::testing::Test {
  static void SetUpTestSuite() {
    // SDL picks its driver when video starts, so this must come before SDL_InitSubSystem.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  // Members are built in the order they are declared, and input takes the other two, so it must
  // stay last. The 200 by 100 size is the base of the pixel values expected below.
  SdlInputTest() : window(SDL_CreateWindow("t", 0, 0, 200, 100, SDL_WINDOW_HIDDEN)), input(state, window) {}
  ~SdlInputTest() override { SDL_DestroyWindow(window); }

  // The event goes straight to handle(), past SDL's queue. Only the scancode is filled in and the
  // key symbol stays zero, so the tests see the mapping by position on the keyboard.
  void key(SDL_Scancode sc, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    input.handle(e);
  }
  // Position and relative movement are given apart, so a test can move one without the other, as a
  // captured mouse does. SDL counts y downwards from the top.
  void motion(int x, int y, int xrel, int yrel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    input.handle(e);
  }
  void button(Uint8 which, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    input.handle(e);
  }
  // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as
  // pixels.
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    input.handle(e);
  }

  SDL_Window* window;
  eng::input::InputState state;
  app::SdlInput input;
};

TEST_F(SdlInputTest, KeysByPositionDriveTheAxesAndTheRKey) {
  ASSERT_NE(window, nullptr) << SDL_GetError();
  // Each tick runs in this order: beginTick(), the events, then endEvents() with the step in
  // seconds. The state is read after that.
  input.beginTick();
  key(SDL_SCANCODE_W, true);
  key(SDL_SCANCODE_LEFT, true);
  key(SDL_SCANCODE_R, true);
  input.endEvents(0.02f);
  EXPECT_EQ(state.axisRaw("Vertical"), 1.0f);
  EXPECT_EQ(state.axisRaw("Horizontal"), -1.0f);
  EXPECT_TRUE(state.keyDown(Key::R));
  input.beginTick();
  key(SDL_SCANCODE_W, false);
  input.endEvents(0.02f);
  EXPECT_EQ(state.axisRaw("Vertical"), 0.0f);
  // keyDown() holds just for the tick of the press, while key() holds until a release, and R has
  // had none.
  EXPECT_FALSE(state.keyDown(Key::R));
  EXPECT_TRUE(state.key(Key::R));
}

TEST_F(SdlInputTest, TheMouseIsInPixelsFromTheBottomLeftAndClicks) {
  ASSERT_NE(window, nullptr) << SDL_GetError();
  input.beginTick();
  motion(50, 20, 0, 0);
  button(SDL_BUTTON_LEFT, true, 50, 20);
  input.endEvents(0.02f);
  EXPECT_FLOAT_EQ(state.mousePosition().x, 50.0f);
  // The window is 100 high and y is turned over: 100 - 20 = 80.
  EXPECT_FLOAT_EQ(state.mousePosition().y, 80.0f);
  // SDL numbers the left button 1, the engine 0.
  EXPECT_TRUE(state.mouseButtonDown(0));
}

TEST_F(SdlInputTest, TheMouseTurnsTheViewOnlyWhileTheRightButtonIsHeld) {
  ASSERT_NE(window, nullptr) << SDL_GetError();
  input.beginTick();
  motion(10, 10, 0, 0);
  input.endEvents(0.02f);
  input.beginTick();
  motion(60, 10, 50, 0);  // plain cursor movement
  input.endEvents(0.02f);
  EXPECT_EQ(state.axis("Mouse X"), 0.0f);

  input.beginTick();
  button(SDL_BUTTON_RIGHT, true, 60, 10);
  motion(60, 10, 10, -5);  // captured: relative movement, up is positive
  input.endEvents(0.02f);
  EXPECT_TRUE(input.mouseLook());
  EXPECT_FLOAT_EQ(state.axis("Mouse X"), 10.0f * state.axisSettings().mouseSensitivity);
  // SDL's yrel of -5 is a move up, so the axis shows +5 times the sensitivity.
  EXPECT_FLOAT_EQ(state.axis("Mouse Y"), 5.0f * state.axisSettings().mouseSensitivity);

  input.beginTick();
  // The release comes before the movement in the same tick, so these 30 pixels must not turn the
  // view: events count in the order they arrive.
  button(SDL_BUTTON_RIGHT, false, 60, 10);
  motion(90, 10, 30, 0);
  input.endEvents(0.02f);
  EXPECT_FALSE(input.mouseLook());
  EXPECT_EQ(state.axis("Mouse X"), 0.0f);
}

TEST_F(SdlInputTest, FingersAreTouchesAndLosingFocusReleasesEverything) {
  ASSERT_NE(window, nullptr) << SDL_GetError();
  input.beginTick();
  finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
  key(SDL_SCANCODE_D, true);
  input.endEvents(0.02f);
  ASSERT_EQ(state.touchCount(), 1);
  // The fractions become pixels from the bottom left: 0.25 * 200 = 50 across and (1 - 0.25) * 100
  // = 75 up.
  EXPECT_FLOAT_EQ(state.touch(0)->position.x, 50.0f);
  EXPECT_FLOAT_EQ(state.touch(0)->position.y, 75.0f);
  EXPECT_EQ(state.touch(0)->phase, eng::input::TouchPhase::Began);
  input.beginTick();
  finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f);
  input.endEvents(0.02f);
  EXPECT_EQ(state.touch(0)->phase, eng::input::TouchPhase::Moved);
  // From 0.25 to 0.5 of a 200 pixel width is a move of 50.
  EXPECT_FLOAT_EQ(state.touch(0)->delta.x, 50.0f);

  input.beginTick();
  SDL_Event away{};
  away.type = SDL_WINDOWEVENT;
  away.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // D has been held since the first tick and gets no key-up event here. The loss of focus alone
  // must let it go, or the player would keep walking.
  input.handle(away);
  input.endEvents(0.02f);
  EXPECT_FALSE(state.key(Key::D));
  EXPECT_EQ(state.axisRaw("Horizontal"), 0.0f);
}

TEST_F(SdlInputTest, PointerPositionsForAdvertsAndOtherEvents) {
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.x = 20;
  e.button.y = 30;
  ASSERT_TRUE(input.pointerPosition(e));
  // Turned over like the mouse position: 100 - 30 = 70.
  EXPECT_FLOAT_EQ(input.pointerPosition(e)->y, 70.0f);
  // The same event with a type that has no position gives an empty result, whatever its other
  // bytes hold.
  e.type = SDL_KEYDOWN;
  EXPECT_FALSE(input.pointerPosition(e));
}

}  // namespace
