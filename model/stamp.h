// The model stamp (project, version, author, company, times, server) and the
// two add-in texts written around every SQL script.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "model/position.h"

constexpr std::size_t STAMP_TEXT_LIMIT = 30;
constexpr std::size_t STAMP_TIME_LIMIT = 16;

// The text of a fixed field of the stamp: up to its first 0, or the whole field.
template <std::size_t N>
std::string_view ArrayText(const char (&field)[N]) {
  return std::string_view(field, strnlen(field, N));
}

struct cStamp {
  char project[STAMP_TEXT_LIMIT + 1] = {};
  char version[STAMP_TEXT_LIMIT + 1] = {};
  char author[STAMP_TEXT_LIMIT + 1] = {};
  char company[STAMP_TEXT_LIMIT + 1] = {};
  char created[STAMP_TIME_LIMIT + 1] = {};   // "dd.mm.yyyy hh:mm"
  char modified[STAMP_TIME_LIMIT + 1] = {};  // empty until first saved
  int32_t server = 1;                        // the model's server code
  int16_t x = 10, y = 10;                    // the stamp box on the diagram

  // Empties the texts, takes the default server from the profile, puts the box
  // at 10,10 and sets created to now.
  void ResetStamp();
  void MarkModified();
  // For project, version, author and company: at most 30 characters, trailing
  // white space removed.
  void SetStampText(char (&field)[STAMP_TEXT_LIMIT + 1], std::string_view text);
  void SetPosition(int16_t newX, int16_t newY) {
    x = newX;
    y = newY;
  }
};

// The default server for new models from the profile: "KORDM_ini" /
// "DefaultEngine", missing counts as 1, values below 1 become 1.
int32_t DefaultServer();
// Stores the default server; false when the profile cannot be written.
bool SetDefaultServer(int32_t code);

constexpr int ADDIN_BEGIN = 0;
constexpr int ADDIN_END = 1;

struct cAddInText {
  std::string beginText;  // written first in the SQL script
  std::string endText;    // written last

  void ResetAddInTexts();
  std::string& Text(int which) { return which == ADDIN_END ? endText : beginText; }
  bool SetAddInText(int which, std::string_view text);
};
