// Cairo's types, for the browser build only. The browser draws no art: it ships the atlases
// and map parts the native build drew. Some art headers the views include declare drawing
// functions over Cairo's types; this header names those types (opaque) so that the headers
// parse. It declares no function, so any call into Cairo would fail to link.
#pragma once

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_pattern cairo_pattern_t;
typedef int cairo_status_t;
