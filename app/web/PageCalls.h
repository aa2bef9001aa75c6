#pragma once
// The page's side of the browser platform layer, written in JavaScript (page.js).
extern "C" {
int web_is_touch_device();
void web_game_shown();
void web_set_fullscreen(int on);
void web_show_text(const char* text);

int web_audio_open();
void web_audio_load(const char* name, const char* file);
void web_audio_play(double id, const char* name, float volume, float pitch, int loop);
void web_audio_stop(double id);
int web_audio_playing(double id);
void web_audio_set(double id, int what, float value);
void web_audio_close();

void web_storage_mount(const char* folder);
void web_storage_sync();
}
