#pragma once
// The "&" marks of captions: "&" marks the next character as the accelerator key, "&&" stands for
// one "&".

#include <string>
#include <string_view>

// The text as it shows with accelerator marks: "&&" stands for "&", any other "&" is dropped.
std::string WithoutAccelMarks(std::string_view text);

// The character that a single "&" marks in the text (the key that presses a button with that
// caption), upper-cased; 0 when there is none.
char AccelChar(std::string_view text);

// The caption as a person reads it out: without accelerator marks and without the blanks before
// and after it (" &Convert" reads "Convert").
std::string SpokenCaption(std::string_view text);
