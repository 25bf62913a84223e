#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <cstdint>
#include <iosfwd>

#include "engine/services/Audio.h"
#include "game/shared/GameCues.h"

// The cues through OpenAL (OpenAL Soft on the desktop, the browser's Web
// Audio in the phone build). Each cue is rendered once into a buffer; a small
// pool of voices lets cues overlap, and when every voice sounds the one
// started longest ago is cut for the new cue. Without a device, or when the
// device cannot be set up, it plays nothing and says so once: the game runs
// the same.
class OpenAlAudio : public engine::Audio {
public:
    // The calls that bring a device up and down; tests hand in failing ones.
    struct DeviceCalls {
        ALCdevice* (*openDevice)(const ALCchar* name);
        ALCboolean (*closeDevice)(ALCdevice* device);
        ALCcontext* (*createContext)(ALCdevice* device, const ALCint* attributes);
        ALCboolean (*makeCurrent)(ALCcontext* context);
        void (*destroyContext)(ALCcontext* context);
    };
    static DeviceCalls SystemCalls();

    static constexpr int Voices = 8;

    explicit OpenAlAudio(std::ostream& errors, const DeviceCalls& calls = SystemCalls());
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    bool Silent() const { return _context == nullptr; }
    // Voices sounding now.
    int Sounding() const;

protected:
    void Start(engine::AudioCue cue) override;

private:
    // Empty when the device is ready, else what went wrong.
    const char* Open();
    bool MakeBuffers();
    void Close();
    size_t FreeVoice() const;
    static bool Sounds(ALuint voice);

    DeviceCalls _calls;
    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    std::array<ALuint, AllGameCues.size()> _buffers{};
    std::array<ALuint, Voices> _voices{};
    // When each voice was last started, counted in cues, to find the oldest.
    std::array<uint64_t, Voices> _startedAt{};
    uint64_t _cues = 0;
};
