// The functions of the page's side of the web backend (bonbon_web.js), as C++ sees them.
// Only the web backend's own files include this.
#pragma once

#include <cstdint>

extern "C" {
// The canvas
void bonbon_canvas_size(int* width, int* height);
double bonbon_device_pixel_ratio();
// The C++ side chooses the id. The same call makes a texture and replaces the pixels of an
// existing one.
void bonbon_texture_set(std::uint32_t id, int width, int height, const std::uint8_t* rgba);
void bonbon_texture_release(std::uint32_t id);
// x and y are the top-left corner of the game area, counted from the canvas's top.
void bonbon_frame_begin(int x, int y, int w, int h, float r, float g, float b);
// In `flip`, bit 1 stands for X and bit 2 for Y.
void bonbon_draw_sprite(std::uint32_t id, int sx, int sy, int sw, int sh, float x, float y, float w,
                        float h, float px, float py, float angle, int flip, float r, float g,
                        float b, float a);
// `align` is 0 for left, 2 for right and 1 otherwise; `face` runs from 0 to 3, as faceCode() gives
// it.
void bonbon_draw_text(const char* text, float pixelSize, int align, int face, float boxW,
                      float boxH, float outline, float outlineR, float outlineG, float outlineB,
                      float fillR, float fillG, float fillB, float x, float y, float angle, float r,
                      float g, float b, float a);
// `count` is in vertices, each of eight floats: x, y, r, g, b, a, u, v.
void bonbon_draw_triangles(const float* vertices, int count);
// Items drawn between this call and bonbon_layer_end belong to the layer, so the two calls must be
// paired.
void bonbon_layer_begin(int x, int y, int w, int h);
void bonbon_layer_end(std::uintptr_t key, std::uint32_t version, const std::uint8_t* alpha,
                      int alphaW, int alphaH, float rx, float ry, float rw, float rh);
// Returns 0 when the picture could not be written.
int bonbon_canvas_png(const char* path);
// Sound
int bonbon_audio_open();
char* bonbon_audio_state();
std::uint32_t bonbon_audio_add(const std::int16_t* samples, int frames, int channels, int rate);
void bonbon_audio_remove(std::uint32_t id);
void bonbon_audio_play(std::uint32_t source, std::uint32_t id);
void bonbon_audio_music(std::uint32_t id);
void bonbon_audio_gain(std::uint32_t source, float value);
void bonbon_audio_pause(int paused);
// The record
char* bonbon_storage_load(const char* prefix, int* length);
// Returns 0 when the storage refused the value.
int bonbon_storage_set(const char* key, const char* value);
// Network and links
void bonbon_http_get(int id, const char* url);
// Returns 0 when the browser opened nothing.
int bonbon_open_link(const char* url);
}
