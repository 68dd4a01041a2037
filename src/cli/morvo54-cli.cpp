// morvo54-cli: the window's Convert command for many files at once, or for a machine without a
// desktop. Each FILE is converted exactly as the window converts it, with the same outcome texts.

#include "conversion/Conversion.h"
#include "core/Console.h"
#include "core/Exception.h"
#include "core/Path.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include "core/WidePath.h"

#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr std::string_view Usage =
    "Usage: morvo54-cli [--stdout] [--strict] [--quiet] [--] FILE...\n"
    "Converts each old Morvo 51/52/53 FILE into Morvo54.ini in the folder of that FILE.\n"
    "A FILE is accepted when its full path holds \"Morvo5\" and not \"Morvo50\".\n"
    "After a FILE is converted, a warning on standard error names each list section whose\n"
    "entries were not all copied, and a note each section the new layout does not carry.\n"
    "\n"
    "  --stdout   write the new file to standard output instead of saving it (one FILE only)\n"
    "  --strict   exit with status 3 when a converted FILE has warnings\n"
    "  --quiet    leave the warnings and notes out\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "  --         end of the options: every later argument is a FILE, even one starting with \"-\"\n"
    "\n"
    "File names in the reports: a Windows console (cmd.exe, PowerShell) shows them in their own\n"
    "letters, whatever its code page; a file or a pipe gets them in UTF-8. On Linux they are\n"
    "written as the bytes the system holds them in.\n"
    "\n"
    "Exit status: 0 when every FILE was saved, 1 when some FILE was rejected and none failed,\n"
    "2 when some FILE could not be read or saved, the command line was wrong, or a report could\n"
    "not be written; with --strict, 3 when every FILE was saved and some of them with warnings.\n";

// Best first: the exit status is that of the worst file.
enum class TFileOutcome { Saved, SavedWithWarnings, Rejected, Failed };

enum class TDestination { SaveBeside, StandardOutput };

struct TCommandLine {
    TDestination Destination = TDestination::SaveBeside;
    bool Strict = false; // a file saved with warnings gives exit status 3
    bool Quiet = false;  // no warnings and notes
    std::vector<Text> Files;
};

constexpr int FailedStatus = 2;

int ExitStatus(TFileOutcome worst, bool strict)
{
    switch (worst) {
    case TFileOutcome::Saved:
        return 0;
    case TFileOutcome::SavedWithWarnings:
        return strict ? 3 : 0;
    case TFileOutcome::Rejected:
        return 1;
    case TFileOutcome::Failed:
        break;
    }
    return FailedStatus;
}

int UsageError(std::string_view problem)
{
    std::cerr << "morvo54-cli: " << problem << "\n\n" << Usage;
    return FailedStatus;
}

bool IsControlCharacter(char byte)
{
    return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F;
}

// A control character as the shell writes it inside $'...'.
Text Escaped(char byte)
{
    switch (byte) {
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\v': return "\\v";
    case '\f': return "\\f";
    case '\r': return "\\r";
    default: {
        const auto code = static_cast<unsigned char>(byte);
        return {'\\', static_cast<char>('0' + code / 64), static_cast<char>('0' + code / 8 % 8),
                static_cast<char>('0' + code % 8)};
    }
    }
}

// Text from outside the program, a file name or a header line of a file, as the tool prints it:
// unchanged, or, when it is empty or holds control characters (a line break would split the
// report line, an escape sequence would steer the terminal), quoted as `ls` quotes such a name:
// 'new'$'\n''line.ini'. A file is then always one report line, and a report only ever shows
// printable characters.
Text Printable(std::string_view text)
{
    if (!text.empty() && std::none_of(text.begin(), text.end(), IsControlCharacter))
        return Text(text);
    Text quoted = "'";
    bool inEscapes = false;
    for (const char byte : text) {
        if (IsControlCharacter(byte) != inEscapes) {
            quoted += inEscapes ? "''" : "'$'";
            inEscapes = !inEscapes;
        }
        if (inEscapes)
            quoted += Escaped(byte);
        else if (byte == '\'')
            quoted += "'\\''";
        else
            quoted += byte;
    }
    return quoted + "'";
}

void Report(std::ostream& stream, const Text& file, std::string_view message)
{
    stream << Printable(file) << ": " << message << std::endl;
}

// The file-open dialog of the window always gives a full path, and the acceptance test looks at
// the folders too, so a name given here is made absolute first (on Windows as the system makes
// it, network paths and long-path spellings kept). An empty name names no file.
Text FullPath(const Text& file)
{
    return ExpandFileName(file);
}

Text Entries(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " entry" : " entries");
}

// Where and why the copy of a list section stopped, as the end of a warning.
Text CopyStop(const TListSectionAccount& list)
{
    const Text line = std::to_string(list.StopLine);
    const Text window = std::to_string(LineWindow);
    switch (list.Stop) {
    case TCopyStop::EmptyLine:
        return "the copy stopped at line " + line + ", an empty line";
    case TCopyStop::ClosingBracket:
        return "the copy stopped at line " + line + ", an entry holding \"]\"";
    case TCopyStop::LineLimit:
        return "the copy stopped at line " + line + ", past the " + window + "-line limit";
    case TCopyStop::HeaderPastLimit:
        break;
    }
    return "its header at line " + line + " lies past the " + window + "-line limit";
}

// One warning for each list section that lost entries, one note for each section the new layout
// does not carry. Gives true when there were warnings.
bool ReportAccount(const Text& file, const TConversionAccount& account, bool quiet)
{
    if (quiet)
        return account.LeftEntriesOut();
    for (const TListSectionAccount& list : account.Lists)
        if (list.EntriesLeftOut > 0)
            Report(std::cerr, file, "warning: " + Entries(list.EntriesLeftOut) + " of " + Printable(list.OldHeader)
                                        + " not copied: " + CopyStop(list));
    for (const Text& section : account.OtherSections)
        Report(std::cerr, file, "note: section " + Printable(section) + " is not part of the new layout");
    if (account.OtherSectionsNotNamed > 0)
        Report(std::cerr, file, "note: " + std::to_string(account.OtherSectionsNotNamed)
                                    + " more section headers are not part of the new layout");
    return account.LeftEntriesOut();
}

TFileOutcome Saved(const Text& file, const TConversionAccount& account, const TCommandLine& commandLine)
{
    return ReportAccount(file, account, commandLine.Quiet) ? TFileOutcome::SavedWithWarnings : TFileOutcome::Saved;
}

TFileOutcome ConvertToStandardOutput(const Text& file, const TCommandLine& commandLine)
{
    TLineList input, output;
    Text sourceDir, dedicatedField;
    TConversionAccount account;
    if (!BuildConversion(FullPath(file), input, output, sourceDir, dedicatedField, account)) {
        Report(std::cerr, file, RejectedMessage);
        return TFileOutcome::Rejected;
    }
#ifdef _WIN32
    // Standard output is a text stream on Windows, which would write each LF of the new file's
    // CR LF as CR LF: the bytes must go out as they are.
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    if (!output.SaveToStream(stdout)) {
        Report(std::cerr, file, "Cannot write to standard output");
        return TFileOutcome::Failed;
    }
    return Saved(file, account, commandLine);
}

TFileOutcome ConvertBeside(const Text& file, const TCommandLine& commandLine, TConvertedTogether& together)
{
    TLineList input, output;
    Text sourceDir, dedicatedField;
    const TConversionResult result = RunConversion(FullPath(file), input, output, sourceDir, dedicatedField, &together);
    switch (result.Outcome) {
    case TConversionOutcome::Rejected:
        Report(std::cerr, file, result.Message);
        return TFileOutcome::Rejected;
    case TConversionOutcome::SavedByEarlierFile:
        Report(std::cerr, file, SavedByEarlierFileMessage(Printable(result.EarlierFile)));
        return TFileOutcome::Failed;
    case TConversionOutcome::Saved:
        break;
    }
    Report(std::cout, file, result.Message);
    if (result.PreviousKept)
        Report(std::cout, file, BackupMessage);
    return Saved(file, result.Account, commandLine);
}

// A file that fails is reported and the next one is still converted.
TFileOutcome ConvertFile(const Text& file, const TCommandLine& commandLine, TConvertedTogether& together)
{
    try {
        return commandLine.Destination == TDestination::StandardOutput ? ConvertToStandardOutput(file, commandLine)
                                                                       : ConvertBeside(file, commandLine, together);
    } catch (const EFileError& error) {
        Report(std::cerr, file, error.MessageNaming(Printable(error.Path())));
    } catch (const Exception& error) {
        Report(std::cerr, file, Printable(error.Message()));
    } catch (const std::bad_alloc&) {
        Report(std::cerr, file, "Out of memory");
    } catch (const std::exception& error) {
        Report(std::cerr, file, Printable(error.what()));
    }
    return TFileOutcome::Failed;
}

// The reports are what the tool answers: a report that could not be written (a full disk, a
// closed pipe) fails the run, however the files went.
int AfterWritingReports(int status)
{
    std::cout.flush();
    const bool outputWritten = std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!outputWritten)
        std::cerr << "morvo54-cli: Cannot write to standard output" << std::endl;
    const bool errorsWritten = std::cerr.good() && std::fflush(stderr) == 0 && !std::ferror(stderr);
    return outputWritten && errorsWritten ? status : FailedStatus;
}

int ConvertCommandLine(const std::vector<Text>& arguments)
{
    TCommandLine commandLine;
    bool optionsEnded = false;
    for (const std::string_view argument : arguments) {
        if (optionsEnded || argument.size() < 2 || argument.front() != '-')
            commandLine.Files.emplace_back(argument);
        else if (argument == "--")
            optionsEnded = true;
        else if (argument == "--stdout")
            commandLine.Destination = TDestination::StandardOutput;
        else if (argument == "--strict")
            commandLine.Strict = true;
        else if (argument == "--quiet")
            commandLine.Quiet = true;
        else if (argument == "--help") {
            std::cout << Usage;
            return 0;
        } else if (argument == "--version") {
            std::cout << "morvo54-cli " << MORVO_VERSION << "\n";
            return 0;
        } else
            return UsageError("unknown option " + Printable(argument));
    }
    if (commandLine.Files.empty())
        return UsageError("no FILE given");
    if (commandLine.Destination == TDestination::StandardOutput && commandLine.Files.size() != 1)
        return UsageError("--stdout takes exactly one FILE");

    // No FILE replaces the Morvo54.ini that an earlier one saved.
    TConvertedTogether together;
    TFileOutcome worst = TFileOutcome::Saved;
    for (const Text& file : commandLine.Files)
        worst = std::max(worst, ConvertFile(file, commandLine, together));
    return ExitStatus(worst, commandLine.Strict);
}

} // namespace

#ifdef _WIN32
// Windows hands the command line over in UTF-16 (wmain), so that a name keeps every letter it
// has, not only those of the system's code page.
int wmain(int argc, wchar_t* argv[])
{
    WriteStandardStreamsAsUtf8();
    return AfterWritingReports(ConvertCommandLine(ArgumentsFromWide(argc, argv)));
}
#else
int main(int argc, char* argv[])
{
    // The system's reasons in errors come in the user's language, in the terminal's characters.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    WriteStandardStreamsAsUtf8();
    return AfterWritingReports(ConvertCommandLine(std::vector<Text>(argv + 1, argv + argc)));
}
#endif
