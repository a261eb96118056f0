#include "audio/sound_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace {

// The whole file, read through the callbacks once, and libsndfile's position in it.
// libsndfile reads headers a few bytes at a time (and some broken headers make it
// read past the end many thousands of times); served from memory, none of that
// reaches the file system. No exception may leave the io functions: they are called
// from C.
struct FileInMemory {
    std::vector<char> bytes;
    sf_count_t position = 0;
    sf_count_t size() const { return static_cast<sf_count_t>(bytes.size()); }
};

sf_count_t memoryLength(void* user) noexcept {
    return static_cast<FileInMemory*>(user)->size();
}

sf_count_t memoryTell(void* user) noexcept {
    return static_cast<FileInMemory*>(user)->position;
}

sf_count_t memorySeek(sf_count_t offset, int whence, void* user) noexcept {
    auto* file = static_cast<FileInMemory*>(user);
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
    const sf_count_t origin = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->size() : 0;
    if ((offset > 0 && origin > LLONG_MAX - offset) || origin + offset < 0) return -1;
    file->position = origin + offset;
    return file->position;
}

sf_count_t memoryRead(void* buffer, sf_count_t count, void* user) noexcept {
    auto* file = static_cast<FileInMemory*>(user);
    if (count <= 0 || file->position >= file->size()) return 0;
    const sf_count_t got = std::min(count, file->size() - file->position);
    std::memcpy(buffer, file->bytes.data() + file->position, static_cast<size_t>(got));
    file->position += got;
    return got;
}

sf_count_t memoryWrite(const void*, sf_count_t, void*) noexcept {
    return 0;
}

// Reads the open file to its end, in reads that grow with the file. Throws
// std::bad_alloc when it does not fit.
void readWholeFile(const SoundFileCallbacks& callbacks, void* handle, std::vector<char>& bytes) {
    int chunk = 4096;
    for (;;) {
        const size_t used = bytes.size();
        bytes.resize(used + static_cast<size_t>(chunk));
        const int got = callbacks.read(bytes.data() + used, chunk, handle);
        bytes.resize(used + static_cast<size_t>(got > 0 ? got : 0));
        if (got <= 0 || bytes.size() > static_cast<size_t>(INT_MAX) - chunk) break;
        if (chunk < (1 << 20)) chunk *= 2;
    }
}

}  // namespace

bool decodeSound(const char* name, const SoundFileCallbacks& callbacks, DecodedSound& result,
                 int maxSamples) {
    result = DecodedSound();
    if (!name || !callbacks.open || !callbacks.close || !callbacks.read || !callbacks.seek ||
        !callbacks.tell)
        return false;
    void* handle = callbacks.open(name);
    if (!handle) return false;
    FileInMemory file;
    try {
        readWholeFile(callbacks, handle, file.bytes);
    } catch (...) {
        callbacks.close(handle);
        throw;
    }
    callbacks.close(handle);

    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> sound(sf_open_virtual(&io, SFM_READ, &info, &file),
                                                            sf_close);
    if (sound && info.channels > 0 && info.samplerate > 0 && info.channels <= maxSamples) {
        result.channels = info.channels;
        result.sampleRate = info.samplerate;
        // The frame count is exact for most formats, an estimate for some (MP3), and
        // any header may lie: it only sizes the first allocation (pages a lying header
        // reserves are never touched), and reading goes on until 0 or the cap, 16384
        // samples a read however many channels the file claims.
        const sf_count_t maxFrames = maxSamples / info.channels;
        const sf_count_t blockFrames = std::max(1, 16384 / info.channels);
        if (info.frames > 0)
            result.samples.reserve(static_cast<size_t>(std::min(info.frames, maxFrames) * info.channels));
        sf_count_t frames = 0;
        while (frames < maxFrames) {
            const sf_count_t wanted = std::min(blockFrames, maxFrames - frames);
            result.samples.resize(static_cast<size_t>((frames + wanted) * info.channels));
            const sf_count_t got =
                sf_readf_float(sound.get(), result.samples.data() + frames * info.channels, wanted);
            if (got <= 0) break;
            frames += got;
        }
        result.samples.resize(static_cast<size_t>(frames * info.channels));
        if (frames == maxFrames) {
            std::vector<float> probe(static_cast<size_t>(info.channels));
            result.cut = sf_readf_float(sound.get(), probe.data(), 1) > 0;
        }
    }
    if (result.samples.empty()) {
        result = DecodedSound();
        return false;
    }
    return true;
}

int keptSeconds(const DecodedSound& sound) {
    return sound.sampleRate > 0 ? sound.frames() / sound.sampleRate : 0;
}

void mixToMono(DecodedSound& sound) {
    if (sound.channels <= 1) return;
    const int frames = sound.frames();
    for (int f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < sound.channels; ++c) sum += sound.samples[f * sound.channels + c];
        sound.samples[f] = sum / sound.channels;
    }
    sound.samples.resize(frames);
    sound.channels = 1;
}
