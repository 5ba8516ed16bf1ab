// The Windows-1250 code page of model texts. A leaf: it depends on nothing of
// the program, so that both the model and the window layer may use it.
#pragma once

#include <string>

// The Unicode character of a Windows-1250 byte; 0 for the five bytes the code page leaves
// undefined. Bytes below 0x80 are ASCII.
char16_t UnicodeOfCp1250(unsigned char byte);

// Appends the UTF-8 form of a character of the Basic Multilingual Plane.
void AppendUtf8(std::string& out, char16_t character);
// Appends the UTF-8 form of a Windows-1250 byte; the five bytes the code page
// leaves undefined give U+FFFD.
void AppendUtf8OfCp1250(std::string& out, unsigned char byte);
