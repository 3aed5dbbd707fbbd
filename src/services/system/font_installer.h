// Installs the four fonts that are compiled into the executable for the whole system.
#pragma once

#include <cstdint>
#include <map>
#include <string>

struct FontFaces {
  std::wstring normal;
  std::wstring bold;
  std::wstring italic;
};

// What the user interface must know before it draws text.
struct FontSetup {
  FontFaces systemFontFaces;
  FontFaces buttonFontFaces;
  bool textAntiAlias = false;
};

// Writes the missing font files, registers all four, applies a pending font update, and makes the fonts usable in
// this process at once. Fills `setup`, taking the text option from the command-line overrides. At the first failure it
// returns false and leaves `setup` untouched.
bool InstallBuiltInFonts(FontSetup& setup);

// Points the button faces at the built-in fonts.
void ApplyBuiltInFontFaces(FontSetup& setup);

// Unloads, unregisters and deletes the fonts. `failures` gets the name and system error of each file that stays.
void UninstallBuiltInFonts(std::map<std::wstring, uint32_t>& failures);
