// Any bytes as a profile: reading never fails or reads outside the text, and a
// value written into it is the value read back.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)FindProfileValue(text, "KORDM_ini", "DefaultEngine");
  std::string updated = SetProfileValue(text, "KORDM_ini", "DefaultEngine", "8");
  auto value = FindProfileValue(updated, "KORDM_ini", "DefaultEngine");
  if (!value || *value != "8") std::abort();
  return 0;
}
