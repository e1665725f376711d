// The OpenAL functions the audio backend calls, defined here as forwarders into libopenal opened on
// the first call (host/core/LazyLibrary.h): a headless run never loads OpenAL and the sound-server
// libraries behind it. Without the library no device opens, and the game keeps the null device.
#include "host/core/LazyLibrary.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace
{
// One handle is shared by all the forwarders below, so they take their functions from the same
// loaded library. The name carries the ABI number because runtime packages install libopenal.so.1,
// while the plain libopenal.so usually comes with the development files.
host::LazyLibrary g_openal("libopenal.so.1");
}

// Each entry gives the library, the return type if there is one, the function's name, its
// parameters, the same parameters as call arguments and, for a function that returns something,
// the value to give back when the real one cannot be reached. Parameters and arguments stay in
// parentheses so that their commas do not split the macro's own arguments, and they must match the
// prototypes in al.h and alc.h. The fallbacks all read as failure: alcOpenDevice gives nullptr,
// and alGetError gives AL_INVALID_OPERATION rather than AL_NO_ERROR, so an error check cannot take
// a missing library for success.
STUNT_LAZY_VOID_ENTRY(g_openal, alDopplerFactor, (ALfloat value), (value))
STUNT_LAZY_VOID_ENTRY(g_openal, alDistanceModel, (ALenum model), (model))
STUNT_LAZY_ENTRY(g_openal, ALenum, alGetError, (void), (), AL_INVALID_OPERATION)
STUNT_LAZY_VOID_ENTRY(g_openal, alListenerf, (ALenum param, ALfloat value), (param, value))
STUNT_LAZY_VOID_ENTRY(g_openal, alListener3f, (ALenum param, ALfloat a, ALfloat b, ALfloat c),
                      (param, a, b, c))
STUNT_LAZY_VOID_ENTRY(g_openal, alListenerfv, (ALenum param, const ALfloat* values), (param, values))
STUNT_LAZY_VOID_ENTRY(g_openal, alGenSources, (ALsizei n, ALuint* sources), (n, sources))
STUNT_LAZY_VOID_ENTRY(g_openal, alDeleteSources, (ALsizei n, const ALuint* sources), (n, sources))
STUNT_LAZY_VOID_ENTRY(g_openal, alSourcef, (ALuint source, ALenum param, ALfloat value),
                      (source, param, value))
STUNT_LAZY_VOID_ENTRY(g_openal, alSource3f, (ALuint source, ALenum param, ALfloat a, ALfloat b, ALfloat c),
                      (source, param, a, b, c))
STUNT_LAZY_VOID_ENTRY(g_openal, alSourcei, (ALuint source, ALenum param, ALint value), (source, param, value))
STUNT_LAZY_VOID_ENTRY(g_openal, alGetSourcei, (ALuint source, ALenum param, ALint* value),
                      (source, param, value))
STUNT_LAZY_VOID_ENTRY(g_openal, alSourcePlay, (ALuint source), (source))
STUNT_LAZY_VOID_ENTRY(g_openal, alSourceStop, (ALuint source), (source))
STUNT_LAZY_VOID_ENTRY(g_openal, alSourcePause, (ALuint source), (source))
STUNT_LAZY_VOID_ENTRY(g_openal, alGenBuffers, (ALsizei n, ALuint* buffers), (n, buffers))
STUNT_LAZY_VOID_ENTRY(g_openal, alDeleteBuffers, (ALsizei n, const ALuint* buffers), (n, buffers))
STUNT_LAZY_VOID_ENTRY(g_openal, alBufferData,
                      (ALuint buffer, ALenum format, const ALvoid* data, ALsizei size, ALsizei freq),
                      (buffer, format, data, size, freq))
STUNT_LAZY_ENTRY(g_openal, ALCcontext*, alcCreateContext, (ALCdevice * device, const ALCint* attributes),
                 (device, attributes), nullptr)
STUNT_LAZY_ENTRY(g_openal, ALCboolean, alcMakeContextCurrent, (ALCcontext * context), (context), ALC_FALSE)
STUNT_LAZY_VOID_ENTRY(g_openal, alcDestroyContext, (ALCcontext * context), (context))
STUNT_LAZY_ENTRY(g_openal, ALCdevice*, alcOpenDevice, (const ALCchar* name), (name), nullptr)
STUNT_LAZY_ENTRY(g_openal, ALCboolean, alcCloseDevice, (ALCdevice * device), (device), ALC_FALSE)
STUNT_LAZY_ENTRY(g_openal, ALCboolean, alcIsExtensionPresent, (ALCdevice * device, const ALCchar* name),
                 (device, name), ALC_FALSE)
STUNT_LAZY_ENTRY(g_openal, void*, alcGetProcAddress, (ALCdevice * device, const ALCchar* name),
                 (device, name), nullptr)
STUNT_LAZY_ENTRY(g_openal, const ALCchar*, alcGetString, (ALCdevice * device, ALCenum param), (device, param),
                 nullptr)
