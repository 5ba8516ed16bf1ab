// The Windows-1250 code page of model texts. A leaf: it depends on nothing of
// the program, so that both the model and the window layer may use it.
#pragma once

// The Unicode character of a Windows-1250 byte; 0 for the five bytes the code page leaves
// undefined. Bytes below 0x80 are ASCII.
char16_t UnicodeOfCp1250(unsigned char byte);
