#pragma once
// The font image holds the printable ASCII characters only, so text in another language
// is drawn with their nearest ASCII letters: "Français" as "Francais", "ß" as "ss". A
// character with no such letter, and a control character, is drawn as '?'.
#include <string>

// `utf8` as the font draws it; bytes that are not UTF-8 count as Windows-1252 letters
// would not, and are drawn as '?'.
std::string fontText(const std::string& utf8);
