#include "core/Exception.h"

#include <utility>

Exception::Exception(Text message)
    : FMessage(std::move(message))
{
}

namespace {

// The reason follows the name as the system's own messages put it: on Windows a sentence after a
// sentence, elsewhere after a colon, as the system's tools write it.
#ifdef _WIN32
constexpr char ReasonSeparator[] = ". ";
#else
constexpr char ReasonSeparator[] = ": ";
#endif

Text FileMessage(const Text& failure, const Text& shownPath, const Text& reason)
{
    return failure + " " + shownPath + (reason.empty() ? Text() : ReasonSeparator + reason);
}

} // namespace

EFileError::EFileError(Text failure, const Text& path, Text reason)
    : Exception(FileMessage(failure, path, reason))
    , FFailure(std::move(failure))
    , FPath(path)
    , FReason(std::move(reason))
{
}

Text EFileError::MessageNaming(const Text& shownPath) const
{
    return FileMessage(FFailure, shownPath, FReason);
}

EFOpenError::EFOpenError(const Text& path, Text reason)
    : EFileError("Cannot open file", path, std::move(reason))
{
}

EFCreateError::EFCreateError(const Text& path, Text reason)
    : EFileError("Cannot create file", path, std::move(reason))
{
}

ECapacityError::ECapacityError()
    : Exception("Text exceeds memo capacity")
{
}
