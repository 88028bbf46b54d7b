// <malloc.h> for the browser build: the desktop hands freed memory back to the system with
// glibc's malloc_trim; a WebAssembly page's memory never shrinks, so there is nothing to hand
// back and the call does nothing (it reports, as glibc may, that no memory was released).
#pragma once

#include_next <malloc.h>

#include <cstddef>

inline int malloc_trim(std::size_t) {
    return 0;
}
