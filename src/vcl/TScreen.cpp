#include "vcl/TScreen.h"

namespace {
TScreen TheScreen;
}
TScreen* Screen = &TheScreen;
