// Event sounds through libcanberra. Starting a sound may have to reach the sound server first, so
// each beep is started on a thread of its own and MessageBeep returns at once.
//
// MessageBeep is our own here, so it hears the tests' listener itself: SetMessageBeepListener is
// declared for them in tests/support/MessageBeepListener.h. The program never sets one.
#include "vcl/WinApi.h"

#include <canberra.h>
#include <dlfcn.h>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

using TMessageBeepListener = std::function<void(UINT type)>;
TMessageBeepListener SetMessageBeepListener(TMessageBeepListener listener);

namespace {

const char* EventSoundOf(UINT type)
{
    switch (type) {
    case MB_ICONHAND: return "dialog-error";
    case MB_ICONQUESTION: return "dialog-question";
    case MB_ICONEXCLAMATION: return "dialog-warning";
    case MB_ICONASTERISK: return "dialog-information";
    default: return "bell";
    }
}

TMessageBeepListener& Listener()
{
    static TMessageBeepListener listener;
    return listener;
}

// One sound context for the whole run. It is never freed: a beep may still be starting on its
// thread when the program ends.
struct SoundContext {
    std::mutex Lock;
    ca_context* Context = nullptr;
    bool Failed = false;
};

SoundContext& Sounds()
{
    static auto* sounds = new SoundContext;
    return *sounds;
}

// The sound library's error reporter, as ALSA declares it.
using TAlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card ALSA prints a dozen lines of errors on standard error for
// every sound it cannot play. A beep that cannot sound is no error of the program's: ALSA is told
// to keep quiet. Sounds still play wherever there is a device. ALSA is the library that libcanberra
// loads; without it there is nothing to quieten.
void QuietenAlsa()
{
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa)
        return;
    using TSetHandler = int (*)(TAlsaErrorHandler);
    if (auto setHandler = reinterpret_cast<TSetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(IgnoreAlsaError);
    // The library stays loaded for the rest of the run, with its reporter set.
}

void PlayEventSound(const char* eventId)
{
    SoundContext& sounds = Sounds();
    const std::lock_guard lock(sounds.Lock);
    if (!sounds.Context && !sounds.Failed) {
        QuietenAlsa();
        sounds.Failed = ca_context_create(&sounds.Context) != CA_SUCCESS;
        if (!sounds.Failed)
            ca_context_change_props(sounds.Context, CA_PROP_APPLICATION_NAME, "Morvo54", nullptr);
    }
    if (sounds.Failed)
        return;
    // A sound theme without the event's own sound still has the bell.
    if (ca_context_play(sounds.Context, 0, CA_PROP_EVENT_ID, eventId, nullptr) == CA_ERROR_NOTFOUND)
        ca_context_play(sounds.Context, 0, CA_PROP_EVENT_ID, "bell", nullptr);
}

} // namespace

TMessageBeepListener SetMessageBeepListener(TMessageBeepListener listener)
{
    return std::exchange(Listener(), std::move(listener));
}

BOOL MessageBeep(UINT type)
{
    if (const TMessageBeepListener& listener = Listener()) {
        listener(type);
        return 1;
    }
    std::thread(PlayEventSound, EventSoundOf(type)).detach();
    return 1;
}
