// KDM_ADDRESS_SANITIZER is defined in a build with AddressSanitizer (GCC or
// Clang). The pools and arenas hand out the same memory in every build; in
// this one they mark what they keep for reuse or have not handed out yet as
// poisoned, so that a touch of it is reported as a use after free would be.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define KDM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KDM_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef KDM_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

// Bytes between two pieces an arena hands out, so that reading past a piece
// meets poison instead of its neighbour; none outside the sanitizer build.
#ifdef KDM_ADDRESS_SANITIZER
constexpr std::size_t ASAN_REDZONE = 16;
#else
constexpr std::size_t ASAN_REDZONE = 0;
#endif

// Memory nothing may touch until it is handed out again. No code without
// AddressSanitizer.
inline void PoisonMemory([[maybe_unused]] const void* memory, [[maybe_unused]] std::size_t size) {
#ifdef KDM_ADDRESS_SANITIZER
  __asan_poison_memory_region(memory, size);
#endif
}

// Memory handed out: usable again.
inline void UnpoisonMemory([[maybe_unused]] const void* memory, [[maybe_unused]] std::size_t size) {
#ifdef KDM_ADDRESS_SANITIZER
  __asan_unpoison_memory_region(memory, size);
#endif
}
