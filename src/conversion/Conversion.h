#pragma once

#include "conversion/ConvertedTogether.h"
#include "conversion/OldFileScan.h"
#include "core/LineList.h"
#include "core/ProfileReader.h"
#include "core/Text.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

// The conversion of an old Morvo 51/52/53 file into the new "Morvo54.ini". The window's Convert
// command and the command-line tool both call these functions, so both write the same bytes and
// give the same outcomes. Platform errors (EFOpenError, EFCreateError, ECapacityError) leave the
// functions as exceptions; nothing here catches them.

// The outcome texts, as the user reads them.
inline constexpr char SavedMessage[] = "Saved as Morvo54.ini";
inline constexpr char RejectedMessage[] = "File must be a Morvo 51-53 file!";

// The name of the new file, written into the folder of the old one.
inline constexpr char OutputFileName[] = "Morvo54.ini";

// The name under which a replaced "Morvo54.ini" of other bytes is kept, beside it, and what the
// user is told of it, on a line of its own after SavedMessage.
inline constexpr char BackupFileName[] = "Morvo54.ini.bak";
inline constexpr char BackupMessage[] = "The previous Morvo54.ini is kept as Morvo54.ini.bak.";

// Only the first LineWindow lines of the old file are ever looked at for the list sections, by
// the search and the copy alike.
inline constexpr std::size_t LineWindow = 3000;

// Why the copy of an old list section stopped.
enum class TCopyStop {
    EmptyLine,       // an empty line, or the end of the file
    ClosingBracket,  // a line whose first "]" stands at position 2 or later
    LineLimit,       // the end of the line window: the stop line is LineWindow + 1
    HeaderPastLimit, // the section's header lies past the line window, so nothing was copied
};

// What the copy of one old list section left out of the new file.
struct TListSectionAccount {
    Text OldHeader;                 // the header line the copy started from (KeptHeader); empty: no such section
    std::size_t StopLine = 0;       // the first line the copy did not take, counted from 1
    TCopyStop Stop = TCopyStop::EmptyLine;
    std::size_t EntriesLeftOut = 0; // from StopLine up to the next section header or the end of the file
};

// What a conversion left behind, computed while it reads and copies: for each list section, the
// entries after the point where its copy stopped (empty lines, blanks and comments are no
// entries), and the sections of the old file that the new layout does not carry.
struct TConversionAccount {
    // Player list, player ban, filter and triggers: the order of the new file.
    std::array<TListSectionAccount, TOldFileScan::ListCount> Lists;
    // The header lines of the other sections ([MorvoConfigs] and the list sections aside), in
    // file order, each once, at most TOldFileScan::MaxNamedSections.
    std::vector<Text> OtherSections;
    std::size_t OtherSectionsNotNamed = 0; // further such headers beyond those

    // True when some list section lost entries.
    [[nodiscard]] bool LeftEntriesOut() const;
};

enum class TConversionOutcome {
    Saved,
    Rejected,
    SavedByEarlierFile, // not converted: an earlier file converted together with it saved its Morvo54.ini
};

struct TConversionResult {
    TConversionOutcome Outcome;
    Text Message;               // SavedMessage, RejectedMessage or SavedByEarlierFileMessage(EarlierFile)
    TConversionAccount Account; // of a saved run
    bool PreviousKept = false;  // a saved run kept the Morvo54.ini it replaced as Morvo54.ini.bak
    Text EarlierFile;           // SavedByEarlierFile: the file converted together with it that saved it
};

// Why a file converted together with others is not converted, naming the earlier file of the
// group whose Morvo54.ini its own would replace.
[[nodiscard]] Text SavedByEarlierFileMessage(const Text& earlierFile);

// The acceptance test on a whole path, folders included, with letter case counting: true when
// it holds "Morvo5" and does not hold "Morvo50".
[[nodiscard]] bool IsMorvoPath(const Text& chosenPath);

// The whole conversion of the file at chosenPath, a full path: builds the new lines (see
// BuildConversion) and saves them as SourceDir + "Morvo54.ini", replacing any file of that name
// and keeping it as "Morvo54.ini.bak" when its bytes differ (see SaveConversion); output then
// holds the new lines.
// Gives Saved with the account of what the new file lacks, or Rejected when there is no regular
// file at chosenPath, the path fails the acceptance test, or the file is no old-layout file; a
// rejected run writes nothing and changes none of its arguments.
// When the file is converted together with others, together holds those converted before it: a
// file whose "Morvo54.ini" one of them saved is built but not saved, SavedByEarlierFile; a saved
// one is recorded there.
// Throws what BuildConversion throws, and EFCreateError from the save: output then holds what it
// held before, as the files on the disk do (any earlier "Morvo54.ini" and its backup are
// untouched).
TConversionResult RunConversion(const Text& chosenPath, TLineList& input, TLineList& output,
                                Text& SourceDir, Text& DedicatedField, TConvertedTogether* together = nullptr);

// The conversion without the save. Accepts the file at chosenPath when it is a regular file, its
// path passes the acceptance test, and it is an old-layout file: it holds the section
// [MorvoConfigs] (as the settings reader finds sections) or one of the four old list headers (as
// the list scan finds them, in the first 3000 lines), and not the section [Morvo54.MorvoConfigs]
// anywhere.
// The file is read once, whole: input keeps its first 3000 lines (all that the list sections look
// at), while the whole file passes a TOldFileScan, which collects the settings and what the
// account needs to know past those lines. When the file is accepted: sets SourceDir to the file's folder
// (with its trailing separator), loads those lines into input, empties output and appends the new
// file's lines to it (settings, then the four list sections), setting DedicatedField on the way,
// fills account; gives true. Otherwise changes nothing and gives false. input and output are two
// lists; output's capacity is raised to hold the new file of any old file within input.Capacity().
// Throws EFOpenError when the file cannot be read and ECapacityError when it is larger than
// input.Capacity(): SourceDir is then set already, and input, output, DedicatedField and account
// are unchanged.
[[nodiscard]] bool BuildConversion(const Text& chosenPath, TLineList& input, TLineList& output,
                                   Text& SourceDir, Text& DedicatedField, TConversionAccount& account);

// Saves output as SourceDir + "Morvo54.ini" (see TLineList::SaveToFile): a replaced file keeps
// its permissions, owner and group; a new file takes the permission bits of oldFile, the file it
// was converted from, so a private old file gives a private new one. A link of that name is
// followed. A replaced file whose bytes differ from output's is kept as SourceDir +
// "Morvo54.ini.bak", in place of an earlier one; gives true when it was.
// Throws EFCreateError, also when "Morvo54.ini" is read-only, and for the backup when it cannot
// be kept (nothing is replaced then).
bool SaveConversion(const TLineList& output, const Text& SourceDir, const Text& oldFile);

// Appends the settings section to output: its header, the 18 setting lines read from the old
// section "MorvoConfigs" (with defaults and two fixed lines) and a separator line. Sets
// DedicatedField to "DedicatedOnly=" + the old Dedicated value + ",". Throws what the reader
// throws.
void AppendSettingsSection(const TProfileReader& settings, TLineList& output, Text& DedicatedField);

// Appends the player list, player ban, filter and triggers sections to output, each with its
// new header, the entries copied from the old section found in input and a separator line; each
// trigger entry goes through ConvertTriggerLine. Only the first 3000 lines of input are looked at.
// Sets account.Lists from where each copy stopped, with scan, which has seen the whole file, for
// what lies past those lines.
void AppendListSections(const TLineList& input, const TOldFileScan& scan, TLineList& output,
                        const Text& DedicatedField, TConversionAccount& account);

// The pieces that ConvertTriggerLine joins, in order: views into entry and DedicatedField, and
// the new field names. Valid while entry and DedicatedField live unchanged.
using TTriggerLinePieces = std::array<std::string_view, 9>;
[[nodiscard]] TTriggerLinePieces TriggerLinePieces(std::string_view entry, std::string_view DedicatedField);

// Rewrites one old trigger entry into the new layout: DedicatedField goes in before the sound
// file field, "SoundFilename=" becomes "Filename=", the field after it is named "HideInMenu=",
// and everything after the Random value is dropped and replaced by ")". Purely textual, it never
// fails: any text gives a text.
[[nodiscard]] Text ConvertTriggerLine(Text entry, const Text& DedicatedField);
