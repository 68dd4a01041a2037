#include "core/Console.h"

void WriteStandardStreamsAsUtf8()
{
    // A terminal on Linux shows the bytes in its own encoding, UTF-8 today: nothing to do.
}
