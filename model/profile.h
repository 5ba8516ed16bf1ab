// The user profile ("win.ini"): an INI file of our own at $KORDM_PROFILE, else
// $XDG_CONFIG_HOME/kordm/win.ini, else ~/.config/kordm/win.ini. A missing or
// unreadable file reads as absent keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>

std::string ProfilePath();

// The value of `key` in `[section]` of INI text (names compared ignoring ASCII
// case, the first occurrence wins, blanks around names and values dropped).
std::optional<std::string> FindProfileValue(std::string_view iniText, std::string_view section,
                                            std::string_view key);
// `iniText` with the key set, the rest of the text kept.
std::string SetProfileValue(std::string_view iniText, std::string_view section,
                            std::string_view key, std::string_view value);

// Like GetProfileString: the value (or `fallback`) cut to bufferSize - 1 bytes.
std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view fallback, std::size_t bufferSize);
// Writes the key, creating the folder; the file is replaced atomically. False on failure.
bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);
