#pragma once
// The player's settings in the preferences store: our own keys, apart from the game's
// progress (SaveKeys.h) and never one of its names. Each is written the moment it changes.
#include <string>
#include <string_view>

#include "flow/KeyActions.h"
#include "flow/SaveKeys.h"

namespace settings {

// Volumes, 0..1 reals: the master level, the music and the effects.
inline constexpr std::string_view MasterVolume = "Ayar.AnaSes";
inline constexpr std::string_view MusicVolume = "Ayar.Muzik";
inline constexpr std::string_view EffectsVolume = "Ayar.Efekt";
// Mouse look: a real factor on the mouse's speed (1 the default), and an integer 1 to turn
// the up and down look around.
inline constexpr std::string_view MouseSensitivity = "Ayar.FareHizi";
inline constexpr std::string_view MouseInvert = "Ayar.FareTers";
// Integer 1 for the whole screen, 0 for a window.
inline constexpr std::string_view Fullscreen = "Ayar.TamEkran";
// Frame pacing: integer 1 to wait for the display (vsync), 0 not to; the most frames a second,
// an integer of 30, 60, 120 or 0 for none; the share of the window's size the world is drawn
// at, a real of 0.5 to 1.
inline constexpr std::string_view Vsync = "Ayar.DikeyEsitleme";
inline constexpr std::string_view FrameCap = "Ayar.KareSiniri";
inline constexpr std::string_view RenderScale = "Ayar.CizimOlcegi";
// The language the player reads, a two-letter code ("tr", "en"); left unset, the system's.
inline constexpr std::string_view Language = "Ayar.Dil";
// The window's place and size when last left as a window, integers in screen coordinates
// (written by the desktop program as it ends).
inline constexpr std::string_view WindowX = "Ayar.PencereX";
inline constexpr std::string_view WindowY = "Ayar.PencereY";
inline constexpr std::string_view WindowWidth = "Ayar.PencereGenislik";
inline constexpr std::string_view WindowHeight = "Ayar.PencereYukseklik";
// The key of an action, by its name ("R", "Escape"; see Key.h): "Tus." + the action's id.
inline constexpr std::string_view BindingPrefix = "Tus.";
inline std::string bindingKey(const actions::Action& a) { return std::string(BindingPrefix) + std::string(a.id); }
// The gamepad button of an action, by its name ("x", "start"; see Pad.h): "TusKolu." + the id.
inline constexpr std::string_view PadBindingPrefix = "TusKolu.";
inline std::string padBindingKey(const actions::Action& a) { return std::string(PadBindingPrefix) + std::string(a.id); }

inline constexpr float kMinSensitivity = 0.25f;
inline constexpr float kMaxSensitivity = 3.0f;
// The input's mouse speed at a factor of 1.
inline constexpr float kBaseMouseSpeed = 0.1f;

namespace detail {
constexpr bool clearOfTheGame() {
  for (const keys::KeyInfo& k : keys::All)
    for (std::string_view ours : {MasterVolume, MusicVolume, EffectsVolume, MouseSensitivity, MouseInvert, Fullscreen,
                                  Vsync, FrameCap, RenderScale, Language, WindowX, WindowY, WindowWidth, WindowHeight})
      if (k.name == ours || k.name.starts_with(BindingPrefix) || k.name.starts_with(PadBindingPrefix)) return false;
  return true;
}
static_assert(clearOfTheGame(), "a setting never shares a key with the game's progress");
}  // namespace detail

}  // namespace settings
