/*
 * Records the Morvo54.ini each file of a group saved, and finds the earlier file whose saved
 * Morvo54.ini a new conversion would replace, matched by equal path text or by the same file on
 * disk.
 */
#include "conversion/ConvertedTogether.h"

#include "conversion/Conversion.h"
#include "core/Path.h"

#include <filesystem>
#include <system_error>

namespace {

Text NewFileOf(const Text& chosenPath)
{
    return ExtractFilePath(chosenPath) + OutputFileName;
}

bool SameFile(const Text& one, const Text& other)
{
    std::error_code error;
    // The error_code overload of equivalent does not throw; when the check fails, for instance
    // because a path does not exist yet, it gives false, so only equal texts match.
    return one == other || std::filesystem::equivalent(std::filesystem::path(one), std::filesystem::path(other), error);
}

} // namespace

Text TConvertedTogether::EarlierFileSavedAs(const Text& chosenPath) const
{
    const Text newFile = NewFileOf(chosenPath);
    for (const TSaved& saved : FSaved)
        if (SameFile(newFile, saved.NewFile))
            return saved.OldFile;
    return {};
}

void TConvertedTogether::Saved(const Text& chosenPath)
{
    FSaved.push_back({NewFileOf(chosenPath), chosenPath});
}
