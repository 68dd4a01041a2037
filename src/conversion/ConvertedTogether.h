#pragma once

#include "core/Text.h"

#include <vector>

// The old files converted together in one go (the command-line tool's arguments, the files
// dropped on the window at once, one "Open with" of several files) and the new files they saved,
// so that no file of the group replaces the Morvo54.ini that an earlier one of it saved: two old
// files of one folder would otherwise leave only the second one's result, both reported saved.
class TConvertedTogether {
public:
    // The old file of the group whose saved Morvo54.ini the conversion of chosenPath, a full
    // path, would replace: the same path, or the same file reached by another path (a link, a
    // path written another way). Empty when there is none.
    [[nodiscard]] Text EarlierFileSavedAs(const Text& chosenPath) const;

    // Records that the conversion of chosenPath, a full path, saved its Morvo54.ini.
    void Saved(const Text& chosenPath);

private:
    struct TSaved {
        Text NewFile;
        Text OldFile;
    };
    std::vector<TSaved> FSaved;
};
