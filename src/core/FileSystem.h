#pragma once

#include "core/Text.h"

#include <cstdint>
#include <cstdio>
#include <memory>

// The operating system's part of reading and saving the user's files: opening only what is safe
// to read, and putting a new file in place of an old one so that nothing is lost whatever
// happens meanwhile. Each platform implements this header in a source file of its own
// (FileSystemPosix.cpp, FileSystemWin32.cpp); nothing in it names a platform type, so the line
// list, the line reader and their callers are the same everywhere. Where the platforms differ,
// the Windows meaning follows in brackets.

// A stream opened by OpenRegularFile, closed with fclose.
using TFileStream = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

struct TRegularFile {
    TFileStream Stream{nullptr, &std::fclose}; // at the start of the file; null when not opened
    std::uint64_t Size = 0;                     // the file's size when it was opened
    Text Failure; // when not opened, why, in the system's words (SystemReason); empty if it gave none
};

// The system's own words for an error code (errno; [a code of GetLastError, as FormatMessageW
// words it]), in the user's language where the system has one, without a line break at the end
// ("Permission denied"; ["Access is denied."]). Text that is not ASCII is UTF-8 [on Windows too].
[[nodiscard]] Text SystemReason(int code);

// The error code of the system call that failed last in this thread (errno; [GetLastError]).
[[nodiscard]] int LastSystemError();

// Opens the file at path for reading in binary mode, following links, when it is a regular file.
// Gives no stream, and the reason in Failure, when there is none there, when it cannot be opened
// (another program holds it), and for anything that is not a regular file (a folder, a FIFO, a
// socket, a device; [a device name such as NUL, CON or COM1 in any folder, a named pipe]), which
// is never opened in a way that could wait for a writer or a device. Never throws.
[[nodiscard]] TRegularFile OpenRegularFile(const Text& path);

// A new file written under a hidden name in the folder of the file it replaces, and put in that
// file's place in one step once it is complete and on the disk. Readers see the old file or the
// new one, never a part of either, and a failure or an interruption leaves the old file as it
// was. The file replaced may be kept under a backup name, as safely. One replacement at a time per
// program: the signal clean-up below knows the hidden files of one.
class TFileReplacement {
public:
    // Prepares to replace the file at path, which need not exist. A link at path is followed to
    // the file it leads to, which is then the one replaced, in its own folder; the link stays.
    // [Windows: a link is not followed.]
    // The hidden file is created readable and writable by its owner only, so that nothing of a
    // private file shows while it is written; Commit gives it its final permissions. [Windows:
    // it is created hidden, with the access list it keeps, below.]
    // permissionSource names the file whose permission bits the new file takes when there is no
    // file at path yet; when it is empty too, the new file gets the permissions new files get.
    // [Windows: a file whose access list is its own, not inherited from its folder, gives that
    // list; attributes such as read-only or hidden are never taken.]
    // Until Commit or the end of the replacement, an interrupt, termination or hang-up signal
    // removes the hidden file before the program ends as that signal ends it (a signal the
    // program ignores stays ignored); the program's own handlers come back afterwards. [Windows:
    // Ctrl+C, Ctrl+Break and closing the console; the program's own console handlers still run.]
    // backupPath, when given, is where Commit keeps the file it replaces, if there is one; the
    // name is taken as path is (a link there is followed and stays) and checked as path is.
    // Throws EFCreateError(path) when the file at path is not a regular file or may not be
    // written (for an ordinary user: what the system says of the user's write access; for the
    // administrator, who may write any file, a file with no write permission for anyone), and when
    // the folder refuses the hidden file; EFCreateError(backupPath) when the file there is one
    // that a file to keep may not replace, or the file at path itself. [Windows: also a read-only
    // file, and one that another program holds open.] Each with the system's reason where it gave
    // one. Nothing has been created then.
    TFileReplacement(const Text& path, const Text& permissionSource, const Text& backupPath = Text());
    // Removes the hidden file unless Commit has put it in place.
    ~TFileReplacement();
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;

    // The stream to write the new file's bytes to, until Commit.
    [[nodiscard]] std::FILE* Stream() const;

    // Closes the stream; gives the new file the permission bits of the file it replaces and its
    // owner and group, as far as the program may set them (the group's bits go only to the
    // replaced file's group, never to another), or the permission bits of permissionSource;
    // flushes it to the disk; puts it in the place of the file at path; then flushes the folder,
    // where the system can, so that the new name survives a power cut too. [Windows: makes the
    // file an ordinary one, flushes it, and moves it in place with the write-through flag, which
    // returns once the new name is on the disk.]
    // When a backup is kept (KeepsReplacedFile), the file at path first becomes the file at
    // backupPath as well, in one step and as it is: its bytes, permissions and owner [Windows:
    // attributes and access list], by a second name for the same file where the file system has
    // them, else by a copy written as the new file is; that name too is on the disk before the new
    // file takes the place of path. At every moment path holds the old file or the new one, and
    // backupPath the earlier backup or the old file, each whole.
    // Throws EFCreateError(path) when the bytes cannot be written, flushed or put in place, and
    // EFCreateError(backupPath) when the file to keep cannot be, each with the system's reason;
    // the file at path is then as it was and the hidden files are gone.
    void Commit();

    // Whether Commit keeps the file it replaces: a backup name was given and there is a file at
    // path.
    [[nodiscard]] bool KeepsReplacedFile() const;

private:
    struct TState;
    std::unique_ptr<TState> FState;
};
