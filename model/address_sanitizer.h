// KDM_ADDRESS_SANITIZER is defined in a build with AddressSanitizer (GCC or
// Clang). Memory kept for reuse is then handed out from the normal heap, so
// that a use after destruction is still found.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define KDM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KDM_ADDRESS_SANITIZER 1
#endif
#endif
