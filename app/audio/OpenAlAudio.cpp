/*
 * Plays each cue from a buffer filled at start, through a fixed pool of voices. The constructor's
 * Open brings up device, context, buffers and voices in that order, and a failure at any step goes
 * through Close, which leaves the context null. That null is the silent state Start and Sounding
 * test before they touch OpenAL. Start takes a voice from FreeVoice and stamps it with a running
 * count, by which the oldest is found later.
 */
#include "app/audio/OpenAlAudio.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "app/audio/CueSounds.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace {

#ifndef __EMSCRIPTEN__
// Sound libraries write their own lines about a missing sound card (ALSA
// several); OpenAlAudio's one line says it instead. Only while a device is
// being opened, on the one thread the game runs.
class QuietStandardError {
public:
    // Flushes first so that text already buffered still reaches the real stream, then keeps a
    // duplicate of the descriptor to restore later.
    QuietStandardError() {
        std::fflush(stderr);
        _saved = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only when the duplicate exists, as otherwise there would be no way back. After
        // dup2 the descriptor from open is no longer needed.
        if (_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStandardError() {
        // Flushed while the stream still points at /dev/null, so buffered library text is dropped
        // rather than shown after the restore.
        std::fflush(stderr);
        if (_saved < 0) return;
        dup2(_saved, STDERR_FILENO);
        close(_saved);
    }
    // A copy would restore and close the same saved descriptor twice.
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int _saved = -1;
};
#else
struct QuietStandardError {};
#endif

}  // namespace

OpenAlAudio::DeviceCalls OpenAlAudio::SystemCalls() {
    return {[](const ALCchar* name) {
                // A named local, so it lives until alcOpenDevice has returned; an unnamed
                // temporary would end before the call.
                [[maybe_unused]] const QuietStandardError quiet;
                return alcOpenDevice(name);
            },
            [](ALCdevice* device) { return alcCloseDevice(device); },
            [](ALCdevice* device, const ALCint* attributes) { return alcCreateContext(device, attributes); },
            [](ALCcontext* context) { return alcMakeContextCurrent(context); },
            [](ALCcontext* context) { alcDestroyContext(context); }};
}

OpenAlAudio::OpenAlAudio(std::ostream& errors, const DeviceCalls& calls) : _calls(calls) {
    // Open returns an empty string on success, so its first character is the terminator and the
    // test is false.
    if (const char* problem = Open(); *problem)
        errors << "volley: no sound (" << problem << "); the game plays silently\n";
}

OpenAlAudio::~OpenAlAudio() { Close(); }

int OpenAlAudio::Sounding() const {
    if (Silent()) return 0;
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), Sounds));
}

void OpenAlAudio::Start(engine::AudioCue cue) {
    // A cue the game does not list has no sound here.
    if (Silent() || cue.id >= _buffers.size()) return;
    const size_t voice = FreeVoice();
    const ALuint source = _voices[voice];
    // OpenAL refuses to change the buffer of a source that is playing, so a voice being cut must
    // stop first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(_buffers[cue.id]));
    alSourcePlay(source);
    // Counts from 1, so 0 marks a voice never used. If voices 0 to 7 hold 1 to 8 and all still
    // sound, the ninth cue cuts voice 0 and stamps it 9; the next would cut voice 1.
    _startedAt[voice] = ++_cues;
}

const char* OpenAlAudio::Open() {
    _device = _calls.openDevice(nullptr);
    if (!_device) return "no audio device could be opened";
    _context = _calls.createContext(_device, nullptr);
    if (!_context) {
        Close();
        return "the audio device gave no context";
    }
    if (!_calls.makeCurrent(_context)) {
        Close();
        return "the audio context could not be made current";
    }
    if (!MakeBuffers()) {
        Close();
        return "the audio device refused the sounds";
    }
    return "";
}

// Names stay 0 where a generation fails, so Close deletes only what was made.
bool OpenAlAudio::MakeBuffers() {
    // Clears any earlier error, since OpenAL holds the first one until it is read and it would be
    // blamed on the next call.
    alGetError();
    alGenBuffers(static_cast<ALsizei>(_buffers.size()), _buffers.data());
    if (alGetError() != AL_NO_ERROR) return false;
    for (GameCue cue : AllGameCues) {
        const std::vector<int16_t> samples = CueSamples(cue);
        alBufferData(_buffers[AudioCueOf(cue).id], AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(int16_t)), SynthSampleRate);
    }
    alGenSources(static_cast<ALsizei>(_voices.size()), _voices.data());
    // That same holding lets one check cover every buffer upload above as well as the voices.
    return alGetError() == AL_NO_ERROR;
}

// The order matters: voices go before the buffers attached to them, both while the context is
// current, then the context, and the device last. Clearing the fields makes a second call
// harmless, as when the destructor follows a failed Open.
void OpenAlAudio::Close() {
    if (_context) {
        if (_voices[0]) alDeleteSources(static_cast<ALsizei>(_voices.size()), _voices.data());
        if (_buffers[0]) alDeleteBuffers(static_cast<ALsizei>(_buffers.size()), _buffers.data());
        _calls.makeCurrent(nullptr);
        _calls.destroyContext(_context);
    }
    if (_device) _calls.closeDevice(_device);
    _context = nullptr;
    _device = nullptr;
    _voices.fill(0);
    _buffers.fill(0);
}

// A voice that has finished, or else the one started longest ago.
size_t OpenAlAudio::FreeVoice() const {
    const auto idle = std::find_if_not(_voices.begin(), _voices.end(), Sounds);
    if (idle != _voices.end()) return static_cast<size_t>(idle - _voices.begin());
    return static_cast<size_t>(std::min_element(_startedAt.begin(), _startedAt.end()) - _startedAt.begin());
}

bool OpenAlAudio::Sounds(ALuint voice) {
    // Starts as stopped, so a query that fails leaves the voice counted as free.
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}
