/*
 * Loads the player's stored settings when the component is created, pushes them to the engine
 * services for sound, mouse, window and language, and shows them on the panel's widgets. After
 * that, a handler changes the member or the service, writes the result to the store and refreshes
 * the labels. Window and graphics changes made elsewhere are noticed in onFrame by comparing
 * revision counters with the last ones seen here, so code here that changes the window must record
 * its new revision. Widgets, services and the store may be null, and the step that needs them is
 * then skipped.
 */
#include "flow/Ayarlar.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/AudioMix.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/input/InputState.h"
#include "engine/prefs/Prefs.h"
#include "engine/scenes/GraphicsQuality.h"
#include "engine/scenes/WindowMode.h"
#include "engine/text/Shown.h"
#include "engine/text/Translator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "flow/LevelRules.h"
#include "flow/SettingsKeys.h"
#include "flow/Store.h"
#include "flow/musicsingleton.h"

namespace {

// A stored level outside its range (or not a number) is a damaged value, not a choice the
// player made: the default holds, and the store says so once.
float level(const eng::Prefs* prefs, std::string_view key, float fallback, float lo, float hi) {
  // A missing key is the normal first run, so it gives the fallback without a warning; only a
  // value that is present but unusable is reported.
  if (!prefs || !prefs->hasKey(key)) return fallback;
  const float v = prefs->getFloat(key, fallback);
  // Both bounds are allowed: for a volume 1.0 is kept, while 1.2 or NaN falls through to the
  // warning and the fallback.
  if (std::isfinite(v) && v >= lo && v <= hi) return v;
  std::ostringstream text;
  text << "the stored setting \"" << key << "\" holds " << v << ", outside " << lo << " to " << hi
       << "; using the default " << fallback;
  prefs->warnOnce(key, text.str());
  return fallback;
}

// A stored switch is 0 or 1; anything else is damaged and the default holds.
bool toggle(const eng::Prefs* prefs, std::string_view key, bool fallback) {
  if (!prefs || !prefs->hasKey(key)) return fallback;
  // Only 0 and 1 pass, so a stored 2 is not read as true but reported, and the fallback is used.
  const int v = prefs->getInt(key, fallback ? 1 : 0);
  if (v == 0 || v == 1) return v == 1;
  prefs->warnOnce(key, "the stored setting \"" + std::string(key) + "\" holds " + std::to_string(v) +
                           ", not 0 or 1; using the default " + (fallback ? "1" : "0"));
  return fallback;
}

// A null slider is skipped, so a setting still takes effect in a scene that has no widget for it.
void showOn(eng::ui::Slider* s, float v) {
  if (s) s->setValueSilently(v);
}

}  // namespace

// The values are read first, then shown, then applied. The music and effects fallbacks come from
// the sliders themselves, so those reads must come before showOn overwrites the sliders: with
// nothing stored and a music slider standing at 0.5, music_ starts at 0.5.
void Ayarlar::onCreate() {
  const eng::Prefs* prefs = flow::store(*this);
  master_ = level(prefs, settings::MasterVolume, 1.0f, 0.0f, 1.0f);
  music_ = level(prefs, settings::MusicVolume, muzik ? muzik->value() : 1.0f, 0.0f, 1.0f);
  effects_ = level(prefs, settings::EffectsVolume, efekt ? efekt->value() : 1.0f, 0.0f, 1.0f);
  sensitivity_ = level(prefs, settings::MouseSensitivity, 1.0f, settings::kMinSensitivity, settings::kMaxSensitivity);
  invert_ = toggle(prefs, settings::MouseInvert, false);
  showOn(anases, master_);
  showOn(muzik, music_);
  showOn(efekt, effects_);
  showOn(farehizi, sensitivity_);
  applyVolumes();
  applyMouse();
  if (eng::WindowMode* window = engine().service<eng::WindowMode>()) {
    // The fallback is the window's present mode, so a damaged value leaves the window as it is.
    if (prefs && prefs->hasKey(settings::Fullscreen))
      window->setFullscreen(toggle(prefs, settings::Fullscreen, window->fullscreen()));
    restorePacing(prefs, *window);
    // Taken after the restoring calls, so that onFrame does not mistake them for a change made
    // elsewhere and write to the store.
    windowSeen_ = window->revision();
  }
  restoreLanguage(prefs);
  showToggles();
  showPreset();
}

// With nothing stored the translator keeps its language and only the label is brought up to date.
void Ayarlar::restoreLanguage(const eng::Prefs* prefs) {
  eng::text::Translator* translator = engine().service<eng::text::Translator>();
  if (!translator || !prefs || !prefs->hasKey(settings::Language)) {
    showLanguage();
    return;
  }
  const std::string code = prefs->getString(settings::Language);
  // A refused code leaves the translator's language in place. The message quotes at most 16 bytes
  // of the code, so a long damaged value cannot fill the log.
  if (!translator->setLanguage(code))
    prefs->warnOnce(settings::Language,
                    "the stored setting \"" + std::string(settings::Language) + "\" names \"" + code.substr(0, 16) +
                        "\", a language this build has no texts for; keeping " + translator->language());
  showLanguage();
}

// Without a translator the label names the source language, the one the texts are written in.
void Ayarlar::showLanguage() {
  const eng::text::Translator* translator = engine().service<eng::text::Translator>();
  if (dil)
    dil->setText(
        eng::text::format(eng::text::N_("Dil: {0}"),
                          {eng::text::languageName(translator ? translator->language() : eng::text::kSourceLanguage)}));
}

void Ayarlar::Dil() {
  eng::text::Translator* translator = engine().service<eng::text::Translator>();
  if (!translator) return;
  // A local list that must live to the end of the function, because `next` refers to a string
  // inside it.
  const std::vector<std::string> all = translator->languages();
  auto at = std::find(all.begin(), all.end(), translator->language());
  // The last language wraps to the first, and a current language that is not in the list also goes
  // to the first.
  const std::string& next = (at == all.end() || at + 1 == all.end()) ? all.front() : *(at + 1);
  translator->setLanguage(next);
  if (eng::Prefs* prefs = flow::store(*this)) prefs->setString(settings::Language, next);
  showLanguage();
}

void Ayarlar::onFrame(float) {
  // The window's own toggle key changes the mode behind the panel's back: keep what it chose.
  if (eng::WindowMode* window = engine().service<eng::WindowMode>(); window && window->revision() != windowSeen_) {
    // Recorded before anything else so that one change is handled once, not again every frame. The
    // handlers below record the revision themselves, so their own changes do not come through
    // here.
    windowSeen_ = window->revision();
    storeInt(settings::Fullscreen, window->fullscreen() ? 1 : 0);
    showToggles();
  }
  // showPreset records the quality revision itself, which ends this condition until the next
  // change.
  if (const eng::GraphicsQuality* q = engine().service<eng::GraphicsQuality>(); q && q->revision() != qualitySeen_)
    showPreset();
}

// The volume handlers store the slider's value unclamped, so the sliders must stay within 0 to 1:
// level() would refuse anything outside that on the next load and use the fallback.
void Ayarlar::AnaSes() {
  if (!anases) return;
  master_ = anases->value();
  storeReal(settings::MasterVolume, master_);
  applyVolumes();
}

void Ayarlar::Muzik() {
  if (!muzik) return;
  music_ = muzik->value();
  storeReal(settings::MusicVolume, music_);
  applyVolumes();
}

void Ayarlar::Efekt() {
  if (!efekt) return;
  effects_ = efekt->value();
  storeReal(settings::EffectsVolume, effects_);
  applyVolumes();
}

void Ayarlar::FareHizi() {
  if (!farehizi) return;
  // Clamped to the same limits onCreate checks against, so a value stored here is accepted when it
  // is read back.
  sensitivity_ = std::clamp(farehizi->value(), settings::kMinSensitivity, settings::kMaxSensitivity);
  storeReal(settings::MouseSensitivity, sensitivity_);
  applyMouse();
}

void Ayarlar::FareTers() {
  invert_ = !invert_;
  storeInt(settings::MouseInvert, invert_ ? 1 : 0);
  applyMouse();
  showToggles();
}

void Ayarlar::TamEkran() {
  eng::WindowMode* window = engine().service<eng::WindowMode>();
  if (!window) {
    engine().log().warn("this program has no window to make whole-screen");
    return;
  }
  // The mode is read back from the window below, so the store and the label hold what the window
  // reports, not what was asked for.
  window->setFullscreen(!window->fullscreen());
  windowSeen_ = window->revision();
  storeInt(settings::Fullscreen, window->fullscreen() ? 1 : 0);
  showToggles();
}

namespace {

// In the order CizimOlcegi steps through them. The three values are exact in binary floating
// point, which lets it look up the current one with ==. An entry must lie between kMinRenderScale
// and 1, the range restorePacing accepts.
constexpr float kRenderScales[] = {1.0f, 0.75f, 0.5f};

}  // namespace

// A stored value the window cannot take (a cap not offered, a scale out of range) leaves the
// default in place.
void Ayarlar::restorePacing(const eng::Prefs* prefs, eng::WindowMode& window) {
  if (!prefs) return;
  // Looser than toggle(): any stored number other than 0 turns it on, with no warning.
  if (prefs->hasKey(settings::Vsync)) window.setVsync(prefs->getInt(settings::Vsync) != 0);
  // setFrameCap does the work inside the condition and runs only when a cap is stored; its false
  // result means the cap was refused, and the warning names the one still in force.
  if (prefs->hasKey(settings::FrameCap) && !window.setFrameCap(prefs->getInt(settings::FrameCap)))
    engine().log().warn("the stored frame cap " + std::to_string(prefs->getInt(settings::FrameCap)) +
                        " is not one offered; keeping " + std::to_string(window.frameCap()));
  if (prefs->hasKey(settings::RenderScale))
    window.setRenderScale(level(prefs, settings::RenderScale, 1.0f, eng::WindowMode::kMinRenderScale, 1.0f));
}

// Writes the three pacing values together, whichever one changed, and takes them from the window
// so that the store matches what is in force.
void Ayarlar::storePacing(const eng::WindowMode& window) {
  storeInt(settings::Vsync, window.vsync() ? 1 : 0);
  storeInt(settings::FrameCap, window.frameCap());
  storeReal(settings::RenderScale, window.renderScale());
}

void Ayarlar::DikeyEsitleme() {
  eng::WindowMode* window = engine().service<eng::WindowMode>();
  if (!window) return;
  window->setVsync(!window->vsync());
  windowSeen_ = window->revision();
  storePacing(*window);
  showToggles();
}

void Ayarlar::KareSiniri() {
  eng::WindowMode* window = engine().service<eng::WindowMode>();
  if (!window) return;
  const auto& caps = eng::WindowMode::kFrameCaps;
  const auto* at = std::find(std::begin(caps), std::end(caps), window->frameCap());
  // A cap that is not in the list, like the last one in it, leads back to the first.
  window->setFrameCap(at == std::end(caps) || at + 1 == std::end(caps) ? caps[0] : *(at + 1));
  windowSeen_ = window->revision();
  storePacing(*window);
  showToggles();
}

void Ayarlar::CizimOlcegi() {
  eng::WindowMode* window = engine().service<eng::WindowMode>();
  if (!window) return;
  // Steps 1.0, 0.75, 0.5 and back to 1.0. A scale that is not in the list, such as 0.6 restored
  // from the store, also goes to 1.0.
  const auto* at = std::find(std::begin(kRenderScales), std::end(kRenderScales), window->renderScale());
  window->setRenderScale(at == std::end(kRenderScales) || at + 1 == std::end(kRenderScales) ? kRenderScales[0]
                                                                                            : *(at + 1));
  windowSeen_ = window->revision();
  storePacing(*window);
  showToggles();
}

void Ayarlar::applyVolumes() {
  // The music is one source, the kept player's; every other source is an effect.
  if (eng::AudioMix* mix = engine().service<eng::AudioMix>()) {
    // Both levels are set before refresh, so that it works from the new values.
    mix->setMaster(master_);
    mix->setEffects(effects_);
    eng::AudioMix::refresh(scene());
  }
  // Reaches only the music playing at the time of the call; with none playing, music_ just keeps
  // the value.
  if (eng::SoundEmitter* playing = musicsingleton::playing(engine())) playing->setVolume(music_);
}

void Ayarlar::applyMouse() {
  eng::input::InputState* in = engine().service<eng::input::InputState>();
  if (!in) return;
  // Computed from the fixed base speed each time, not from the current setting, so repeated calls
  // do not add up: a sensitivity of 2 is twice the base however often this runs.
  in->axisSettings().mouseSensitivity = settings::kBaseMouseSpeed * sensitivity_;
  in->axisSettings().invertMouseY = invert_;
}

void Ayarlar::showToggles() {
  if (fareters) fareters->setText(invert_ ? eng::text::N_("Ters: Açık") : eng::text::N_("Ters: Kapalı"));
  const eng::WindowMode* window = engine().service<eng::WindowMode>();
  if (tamekran)
    tamekran->setText(window && window->fullscreen() ? eng::text::N_("Tam Ekran") : eng::text::N_("Pencere"));
  // Without a window the mode label above has already been set to the windowed text, while the
  // pacing labels keep the text they had.
  if (!window) return;
  if (dikey)
    dikey->setText(window->vsync() ? eng::text::N_("Dikey Eşitleme: Açık") : eng::text::N_("Dikey Eşitleme: Kapalı"));
  // A cap of 0 or less is shown as no limit.
  if (karesiniri)
    karesiniri->setText(window->frameCap() > 0
                            ? eng::text::format(eng::text::N_("Kare Sınırı: {0}"), {std::to_string(window->frameCap())})
                            : std::string(eng::text::N_("Kare Sınırı: Yok")));
  // Rounded rather than cut off, so a product just under a whole number does not show one too low;
  // 0.75 shows as 75, with the percent sign in front.
  if (olcek)
    olcek->setText(eng::text::format(eng::text::N_("Çizim Ölçeği: %{0}"),
                                     {std::to_string(static_cast<int>(std::lround(window->renderScale() * 100)))}));
}

void Ayarlar::showPreset() {
  const eng::GraphicsQuality* q = engine().service<eng::GraphicsQuality>();
  if (!q) return;
  // Recorded even when the scene has no preset widgets, or onFrame would call this again every
  // frame.
  qualitySeen_ = q->revision();
  // Low, medium and high are quality levels 0, 2 and 5.
  const std::string_view presets[] = {keys::QualityLow, keys::QualityMedium, keys::QualityHigh};
  // Must stay in the same order as `presets`, since one index serves both.
  const char* names[] = {eng::text::N_("Düşük"), eng::text::N_("Orta"), eng::text::N_("Yüksek")};
  std::string chosen;
  // A level that matches no preset, such as 3, leaves `chosen` empty, and the label then says the
  // choice is a custom one.
  for (std::size_t i = 0; i < 3; ++i)
    if (flow::qualityLevelOf(presets[i]) == q->level()) chosen = names[i];
  // The pictures may repeat in rows of three: index 4 is the second row's medium button, as 4 % 3
  // is 1. A null entry is skipped but still holds its place in the row.
  for (std::size_t i = 0; i < grafik.size(); ++i)
    if (grafik[i]) grafik[i]->setColor(flow::qualityLevelOf(presets[i % 3]) == q->level() ? secili : normal);
  if (grafikyazi)
    grafikyazi->setText(chosen.empty() ? std::string(eng::text::N_("Seçili: özel"))
                                       : eng::text::format(eng::text::N_("Seçili: {0}"), {chosen}));
}

// Without a store the change still holds in this component but is not written.
void Ayarlar::storeReal(std::string_view key, float value) {
  if (eng::Prefs* prefs = flow::store(*this)) prefs->setFloat(key, value);
}

void Ayarlar::storeInt(std::string_view key, int value) {
  if (eng::Prefs* prefs = flow::store(*this)) prefs->setInt(key, value);
}

// The names are plain strings, so renaming a member in C++ does not change the name it is
// registered under.
void Ayarlar::reflect(eng::TypeBuilder<Ayarlar>& t) {
  t.field("anases", &Ayarlar::anases)
      .field("muzik", &Ayarlar::muzik)
      .field("efekt", &Ayarlar::efekt)
      .field("farehizi", &Ayarlar::farehizi)
      .field("fareters", &Ayarlar::fareters)
      .field("tamekran", &Ayarlar::tamekran)
      .field("dikey", &Ayarlar::dikey)
      .field("karesiniri", &Ayarlar::karesiniri)
      .field("olcek", &Ayarlar::olcek)
      .field("dil", &Ayarlar::dil)
      .field("grafik", &Ayarlar::grafik)
      .field("grafikyazi", &Ayarlar::grafikyazi)
      .field("secili", &Ayarlar::secili)
      .field("normal", &Ayarlar::normal);
  // The operations take no arguments, which is why the slider handlers read the new value from
  // their own slider field.
  t.op("AnaSes", &Ayarlar::AnaSes)
      .op("Muzik", &Ayarlar::Muzik)
      .op("Efekt", &Ayarlar::Efekt)
      .op("FareHizi", &Ayarlar::FareHizi)
      .op("FareTers", &Ayarlar::FareTers)
      .op("TamEkran", &Ayarlar::TamEkran)
      .op("DikeyEsitleme", &Ayarlar::DikeyEsitleme)
      .op("KareSiniri", &Ayarlar::KareSiniri)
      .op("CizimOlcegi", &Ayarlar::CizimOlcegi)
      .op("Dil", &Ayarlar::Dil);
}
