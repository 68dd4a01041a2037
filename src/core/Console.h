#pragma once

// The command-line tool's reports name files, and names hold letters of every script.
// On Windows, once this has run, std::cout and std::cerr take UTF-8: written to a console they
// show as their characters (the system's wide console call, whatever the console's code page),
// written to a file or a pipe they go out as the UTF-8 bytes themselves. A byte that is not part
// of a UTF-8 sequence (a header line of an old file, in Windows-1252) shows on a console as its
// Windows-1252 character. On Linux the streams are left as they are: bytes go out unchanged.
// Call it once, before anything is written. Never throws.
void WriteStandardStreamsAsUtf8();
