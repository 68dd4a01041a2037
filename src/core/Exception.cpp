#include "core/Exception.h"

#include <utility>

Exception::Exception(Text message)
    : FMessage(std::move(message))
{
}

EFileError::EFileError(Text failure, const Text& path)
    : Exception(failure + " " + path)
    , FFailure(std::move(failure))
    , FPath(path)
{
}

Text EFileError::MessageNaming(const Text& shownPath) const
{
    return FFailure + " " + shownPath;
}

EFOpenError::EFOpenError(const Text& path)
    : EFileError("Cannot open file", path)
{
}

EFCreateError::EFCreateError(const Text& path)
    : EFileError("Cannot create file", path)
{
}

ECapacityError::ECapacityError()
    : Exception("Text exceeds memo capacity")
{
}
