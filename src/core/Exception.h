#pragma once

#include "core/Text.h"

#include <exception>

// A platform error: a file that cannot be read or created, a text too large to hold. The
// conversion raises these and catches none; the window shows Message() in its error box and the
// command-line tool prints it after the file's name.
class Exception : public std::exception {
public:
    explicit Exception(Text message);

    // The text shown to the user.
    [[nodiscard]] const Text& Message() const noexcept { return FMessage; }
    [[nodiscard]] const char* what() const noexcept override { return FMessage.c_str(); }

private:
    Text FMessage;
};

// An error about one file, whose message names it and, when the system gave one, its reason:
// "<what failed> <path>: <reason>" ("... Morvo54.ini: Permission denied"), on Windows as its own
// messages read, "<what failed> <path>. <reason>" ("... Morvo54.ini. Access is denied.").
class EFileError : public Exception {
public:
    // The file's path as the program used it.
    [[nodiscard]] const Text& Path() const noexcept { return FPath; }
    // The system's own words for what went wrong (SystemReason, core/FileSystem.h); empty when
    // the system said nothing, as for a FIFO where a file was expected.
    [[nodiscard]] const Text& Reason() const noexcept { return FReason; }
    // The same message naming the file as shownPath: a program that prints names in a form of
    // its own (quoted, escaped) gives that form here.
    [[nodiscard]] Text MessageNaming(const Text& shownPath) const;

protected:
    EFileError(Text failure, const Text& path, Text reason);

private:
    Text FFailure;
    Text FPath;
    Text FReason;
};

// A file that cannot be opened or read whole: "Cannot open file <path>", and the reason.
class EFOpenError : public EFileError {
public:
    explicit EFOpenError(const Text& path, Text reason = Text());
};

// A file that cannot be created or replaced: "Cannot create file <path>", and the reason.
class EFCreateError : public EFileError {
public:
    explicit EFCreateError(const Text& path, Text reason = Text());
};

// A line list asked to hold more than its capacity: "Text exceeds memo capacity".
class ECapacityError : public Exception {
public:
    ECapacityError();
};
