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

// An error about one file, whose message names it: "<what failed> <path>".
class EFileError : public Exception {
public:
    // The file's path as the program used it.
    [[nodiscard]] const Text& Path() const noexcept { return FPath; }
    // The same message naming the file as shownPath: a program that prints names in a form of
    // its own (quoted, escaped) gives that form here.
    [[nodiscard]] Text MessageNaming(const Text& shownPath) const;

protected:
    EFileError(Text failure, const Text& path);

private:
    Text FFailure;
    Text FPath;
};

// A file that cannot be opened or read whole: "Cannot open file <path>".
class EFOpenError : public EFileError {
public:
    explicit EFOpenError(const Text& path);
};

// A file that cannot be created or replaced: "Cannot create file <path>".
class EFCreateError : public EFileError {
public:
    explicit EFCreateError(const Text& path);
};

// A line list asked to hold more than its capacity: "Text exceeds memo capacity".
class ECapacityError : public Exception {
public:
    ECapacityError();
};
