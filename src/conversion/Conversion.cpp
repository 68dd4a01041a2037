#include "conversion/Conversion.h"

#include "core/Path.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// Closes each of the five sections of the new file: a line holding a lone CR, which the save
// follows with CR LF, so the file shows the bytes 13 13 10 there.
constexpr std::string_view SeparatorLine = "\r";

// ---- Settings section ------------------------------------------------------------------------

constexpr std::string_view OldSettingsSection = "MorvoConfigs";

// One line of the new settings section: Prefix followed by the old value of Key (or Default
// when the old file lacks it), or, for a line with no Key, Prefix alone.
struct TSettingLine {
    std::string_view Prefix;
    std::string_view Key;
    std::string_view Default;
};

constexpr TSettingLine SettingLines[] = {
    {"Morvopass=", "MorvoPass", ""},
    {"bMorvo=", "bMorvo", "True"},
    {"ShowTrigger=", "ShowTrigger", "False"},
    {"ShowToSelf=False", {}, {}},
    {"bAnnounce=", "bAnnounce", "True"},
    {"AnnounceOnce=True", {}, {}},
    {"NoSpecToPlayer=", "NoSpecToPlayer", "False"},
    {"Say24HourTime=", "Say24HourTime", "False"},
    {"InGameMorvo=", "InGameMorvo", "True"},
    {"UseChatLog=", "UseChatLog", "False"},
    {"UseChatFilter=", "UseChatFilter", "False"},
    {"UsePlayerList=", "UsePlayerList", "False"},
    {"bBotsTalk=", "bBotsTalk", "False"},
    {"SoundDelay=", "SoundDelay", "5"},
    {"LoginDelay=", "LoginDelay", "3"},
    {"DelaysEach=", "DelaysEach", "0"},
    {"SoundsEach=", "SoundsEach", "30"},
    {"RepeatDelay=", "RepeatDelay", "0"},
};

// ---- List sections ---------------------------------------------------------------------------

enum class TEntryCopy { Unchanged, TriggerRewrite };

struct TListSection {
    std::string_view OldHeaderSuffix; // see IsListHeader
    std::string_view NewHeader;
    TEntryCopy Copy;
};

constexpr TListSection ListSections[] = {
    {".MPlayerList]", "[Morvo54.MorvoPlayerList]", TEntryCopy::Unchanged},
    {".MPlayerBan]", "[Morvo54.MorvoPlayerBan]", TEntryCopy::Unchanged},
    {".MorvoFilter]", "[Morvo54.MorvoFilter]", TEntryCopy::Unchanged},
    {".MTriggers]", "[Morvo54.MorvoTriggers]", TEntryCopy::TriggerRewrite},
};
static_assert(std::size(ListSections) == TOldFileScan::ListCount);

// The index of the first line that is the header of the list section with that suffix.
std::optional<std::size_t> FindOldHeader(const TLineList& input, std::string_view suffix)
{
    for (std::size_t index = 0; index < LineWindow; ++index)
        if (IsListHeader(input.Strings(index), suffix))
            return index;
    return std::nullopt;
}

// Where the copy of an old section stopped: the index of the first line it did not take, and why.
struct TCopyEnd {
    std::size_t Index;
    TCopyStop Stop;
};

// Copies the entries of an old section from index first on. The section ends at an empty line
// (the end of the file reads as one) or at a line whose first "]" stands at position 2 or later,
// such as the next section's header.
TCopyEnd CopyEntries(const TListSection& section, std::size_t first, const TLineList& input, TLineList& output,
                     const Text& DedicatedField)
{
    for (std::size_t index = first; index < LineWindow; ++index) {
        const std::string_view entry = input.Strings(index);
        if (entry.empty())
            return {index, TCopyStop::EmptyLine};
        if (Find("]", entry) > 1)
            return {index, TCopyStop::ClosingBracket};
        if (section.Copy == TEntryCopy::TriggerRewrite)
            output.AddJoined(TriggerLinePieces(entry, DedicatedField));
        else
            output.Add(entry);
    }
    return {LineWindow, TCopyStop::LineLimit};
}

// Appends list section number list of the table and gives the account of its copy.
TListSectionAccount AppendListSection(std::size_t list, const TLineList& input, const TOldFileScan& scan,
                                      TLineList& output, const Text& DedicatedField)
{
    const TListSection& section = ListSections[list];
    TListSectionAccount account;
    output.Add(section.NewHeader);
    if (const auto header = FindOldHeader(input, section.OldHeaderSuffix)) {
        const TCopyEnd end = CopyEntries(section, *header + 1, input, output, DedicatedField);
        // The account names the header as the reading of the file saw it (see TOldFileScan::Read).
        const std::string_view headerLine = input.Strings(*header);
        const Text oldHeader = KeptHeader(*header == 0 ? WithoutByteOrderMark(headerLine) : headerLine);
        account = {oldHeader, end.Index + 1, end.Stop, scan.EntriesFrom(end.Index)};
    } else if (const auto& lateSection = scan.LateListSection(list)) {
        account = {lateSection->Header, lateSection->LineNumber, TCopyStop::HeaderPastLimit, lateSection->Entries};
    }
    output.Add(SeparatorLine);
    return account;
}

// ---- Acceptance by content -------------------------------------------------------------------

constexpr std::string_view NewSettingsSection = "Morvo54.MorvoConfigs";

TOldFileScan MakeOldFileScan()
{
    std::array<std::string_view, TOldFileScan::ListCount> suffixes;
    std::ranges::transform(ListSections, suffixes.begin(), &TListSection::OldHeaderSuffix);
    return TOldFileScan(OldSettingsSection, NewSettingsSection, suffixes, LineWindow);
}

// Whether the file read is an old-layout file: it holds the old settings section, as the settings
// reader finds sections, or an old list header, as the list scan finds them in head, its first
// lines; and it does not hold the new settings header. A file in the new layout (such as a
// Morvo54.ini) or no Morvo file at all would be replaced by defaults and empty lists.
bool IsOldLayoutFile(const TProfileReader& settings, const TLineList& head)
{
    if (settings.HasSection(NewSettingsSection))
        return false;
    const auto holdsOldHeader = [&](const TListSection& section) {
        return FindOldHeader(head, section.OldHeaderSuffix).has_value();
    };
    return settings.HasSection(OldSettingsSection) || std::ranges::any_of(ListSections, holdsOldHeader);
}

// The new file's lines are the old file's entries, the trigger entries with a few fields more,
// and the settings. Room for them all at once spares the copies of the lines held that a growing
// list makes, which for long entries would take more memory than the entries themselves. The
// capacity is that of any new file, so an old file within the input's capacity always converts.
void MakeRoomForListSections(const TLineList& input, TLineList& output, const Text& DedicatedField)
{
    constexpr std::size_t FieldNamesAdded = std::string_view("Filename=HideInMenu=)").size();
    output.SetCapacity(TLineList::MaxCapacity);
    output.Reserve(output.TextSize() + input.TextSize() + input.Count() * (DedicatedField.size() + FieldNamesAdded));
}

// ---- Trigger entry rewrite -------------------------------------------------------------------

constexpr std::string_view SoundFileMarker = "SoundFilename=";
constexpr std::string_view RandomMarker = ",Random=";

constexpr TTextPos Length(std::string_view text)
{
    return static_cast<TTextPos>(text.size());
}

} // namespace

bool IsMorvoPath(const Text& chosenPath)
{
    return Find("Morvo5", chosenPath) != 0 && Find("Morvo50", chosenPath) < 1;
}

bool TConversionAccount::LeftEntriesOut() const
{
    return std::ranges::any_of(Lists, [](const TListSectionAccount& list) { return list.EntriesLeftOut > 0; });
}

Text SavedByEarlierFileMessage(const Text& earlierFile)
{
    return "Not converted: its Morvo54.ini would replace the one just converted from " + earlierFile;
}

TConversionResult RunConversion(const Text& chosenPath, TLineList& input, TLineList& output,
                                Text& SourceDir, Text& DedicatedField, TConvertedTogether* together)
{
    TConversionAccount account;
    // The new lines are shown only once they are saved, so that a failed save never shows lines
    // that no file holds.
    TLineList built;
    if (!BuildConversion(chosenPath, input, built, SourceDir, DedicatedField, account))
        return {TConversionOutcome::Rejected, RejectedMessage, {}, false, {}};
    // Only a file that would be converted is refused for its result: any other is rejected as ever.
    if (together) {
        if (Text earlier = together->EarlierFileSavedAs(chosenPath); !earlier.empty())
            return {TConversionOutcome::SavedByEarlierFile, SavedByEarlierFileMessage(earlier), {}, false,
                    std::move(earlier)};
    }
    const bool previousKept = SaveConversion(built, SourceDir, chosenPath);
    if (together)
        together->Saved(chosenPath);
    output.TakeLines(std::move(built));
    return {TConversionOutcome::Saved, SavedMessage, std::move(account), previousKept, {}};
}

bool BuildConversion(const Text& chosenPath, TLineList& input, TLineList& output,
                     Text& SourceDir, Text& DedicatedField, TConversionAccount& account)
{
    // A path that names no regular file (a typed name, a folder, a FIFO) fails the test like a
    // foreign file.
    const Text chosen = FileExists(chosenPath) ? chosenPath : Text();
    if (!IsMorvoPath(chosen))
        return false;

    // A file that cannot be read stops the run with SourceDir naming its folder already, as a
    // failed load always has; a file rejected for what it holds leaves SourceDir as it was.
    const Text previousSourceDir = std::exchange(SourceDir, ExtractFilePath(chosen));
    const Text oldFile = SourceDir + ExtractFileName(chosen);
    // The list sections look at the first lines only, so only those are kept. The whole file
    // passes by once: the scan collects the settings wherever they stand, sees whether the new
    // settings header stands anywhere, and counts what the copy will leave out past those lines.
    TOldFileScan scan = MakeOldFileScan();
    TLineList head;
    head.SetCapacity(input.Capacity());
    scan.Read(oldFile, head);
    {
        const TProfileReader settings(oldFile, input.Capacity(), scan.TakeSettings());
        if (!IsOldLayoutFile(settings, head)) {
            SourceDir = previousSourceDir;
            return false;
        }
        input.TakeLines(std::move(head));
        output.Clear();
        AppendSettingsSection(settings, output, DedicatedField);
    }
    MakeRoomForListSections(input, output, DedicatedField);
    AppendListSections(input, scan, output, DedicatedField, account);
    account.OtherSections = scan.TakeOtherSections();
    account.OtherSectionsNotNamed = scan.OtherSectionsNotNamed();
    return true;
}

bool SaveConversion(const TLineList& output, const Text& SourceDir, const Text& oldFile)
{
    return output.SaveToFile(SourceDir + OutputFileName, oldFile, SourceDir + BackupFileName);
}

void AppendSettingsSection(const TProfileReader& settings, TLineList& output, Text& DedicatedField)
{
    output.Add("[Morvo54.MorvoConfigs]");
    for (const TSettingLine& line : SettingLines) {
        if (line.Key.empty())
            output.Add(line.Prefix);
        else
            output.Add(Text(line.Prefix) + settings.ReadString(OldSettingsSection, line.Key, line.Default));
    }
    // The old Dedicated setting gives no line here: it goes into every trigger entry instead.
    DedicatedField = "DedicatedOnly=" + settings.ReadString(OldSettingsSection, "Dedicated", "True") + ",";
    output.Add(SeparatorLine);
}

void AppendListSections(const TLineList& input, const TOldFileScan& scan, TLineList& output,
                        const Text& DedicatedField, TConversionAccount& account)
{
    for (std::size_t list = 0; list < std::size(ListSections); ++list)
        account.Lists[list] = AppendListSection(list, input, scan, output, DedicatedField);
}

// The entry is cut at the first occurrence of each marker in turn, what is left of it after each
// cut being the remainder. Missing markers give position 0, and the counts computed from it are
// kept as they fall: that is what old files with odd entries have always been converted to.
TTriggerLinePieces TriggerLinePieces(std::string_view entry, std::string_view DedicatedField)
{
    std::string_view remainder = entry;

    // The head, everything before the sound file field; without the marker, the first 13
    // characters are dropped.
    const TTextPos soundFile = Find(SoundFileMarker, remainder);
    const std::string_view head = SliceView(remainder, 1, soundFile - 1);
    remainder = RestView(remainder, soundFile + Length(SoundFileMarker));

    // The file name with its comma.
    const TTextPos fileNameEnd = Find(",", remainder);
    const std::string_view fileName = SliceView(remainder, 1, fileNameEnd);
    remainder = RestView(remainder, fileNameEnd + 1);

    // The next field's name is dropped with its "="; its value and comma are kept.
    const TTextPos nameEnd = Find("=", remainder);
    remainder = RestView(remainder, nameEnd + 1);
    const TTextPos valueEnd = Find(",", remainder);
    const std::string_view hideInMenu = SliceView(remainder, 1, valueEnd);
    remainder = RestView(remainder, valueEnd + 1);

    // Everything through ",Random=". Without that marker the first 7 characters, the length of
    // "Random=", so a Random field right after the HideInMenu field is kept whole.
    const TTextPos random = Find(RandomMarker, remainder);
    const std::string_view throughRandom = SliceView(remainder, 1, random + Length(RandomMarker) - 1);
    remainder = RestView(remainder, random + Length(RandomMarker));

    // The Random value ends at the next "," or, failing that, at the next ")".
    TTextPos randomEnd = Find(",", remainder);
    if (randomEnd == 0)
        randomEnd = Find(")", remainder);
    const std::string_view randomValue = SliceView(remainder, 1, randomEnd - 1);

    return {head, DedicatedField, "Filename=", fileName, "HideInMenu=", hideInMenu, throughRandom, randomValue, ")"};
}

Text ConvertTriggerLine(Text entry, const Text& DedicatedField)
{
    const TTriggerLinePieces pieces = TriggerLinePieces(entry, DedicatedField);
    Text result;
    result.reserve(entry.size() + DedicatedField.size() + 32);
    for (const std::string_view piece : pieces)
        result += piece;
    return result;
}
