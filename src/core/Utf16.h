#pragma once

#include "core/Text.h"

#include <string>
#include <string_view>

// File names as Windows holds them, in UTF-16 code units, and as the program holds them, in
// UTF-8. Windows lets a name hold a surrogate without its partner; such a unit is kept as the
// three bytes UTF-8 would give it on its own (the form known as WTF-8), so that every name the
// system gives comes back to it unchanged.

// The UTF-8 of units; a lone surrogate as its own three bytes. Never fails.
[[nodiscard]] Text Utf8FromUtf16(std::u16string_view units);

// The UTF-16 of text, the inverse of Utf8FromUtf16 for every text that gives. A byte that starts
// no well-formed sequence (text in a single-byte code page, say) stands for U+FFFD; no name the
// system gives holds one. Never fails.
[[nodiscard]] std::u16string Utf16FromUtf8(std::string_view text);

// text as a person is to read it, for the system's wide calls that show text: each well-formed
// UTF-8 sequence as its character, any other byte as the Windows-1252 character of that byte
// (the code page that old files are written in). Only for showing: a name goes to the file calls
// through Utf16FromUtf8.
[[nodiscard]] std::u16string ShownUtf16(std::string_view text);
