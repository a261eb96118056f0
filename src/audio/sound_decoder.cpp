#include "audio/sound_decoder.h"

#include <sndfile.h>

#include <climits>

namespace {

struct OpenFile {
    const SoundFileCallbacks* callbacks;
    void* handle;
};

// libsndfile needs seek-returning-position, tell and length; the file callbacks give a
// seek that answers 0 and a tell, so the three are built from those two. No exception
// may leave these functions: they are called from C.
sf_count_t fileTell(void* user) noexcept {
    try {
        auto* file = static_cast<OpenFile*>(user);
        return file->callbacks->tell(file->handle);
    } catch (...) {
        return -1;
    }
}

sf_count_t fileSeek(sf_count_t offset, int whence, void* user) noexcept try {
    auto* file = static_cast<OpenFile*>(user);
    if (offset < INT_MIN || offset > INT_MAX) return -1;
    const int mode = whence == SEEK_CUR ? 1 : whence == SEEK_END ? 2 : whence == SEEK_SET ? 0 : -1;
    if (mode < 0 || file->callbacks->seek(file->handle, static_cast<int>(offset), mode) != 0)
        return -1;
    return fileTell(user);
} catch (...) {
    return -1;
}

sf_count_t fileLength(void* user) noexcept try {
    auto* file = static_cast<OpenFile*>(user);
    const int position = file->callbacks->tell(file->handle);
    if (file->callbacks->seek(file->handle, 0, 2) != 0) return 0;
    const int length = file->callbacks->tell(file->handle);
    file->callbacks->seek(file->handle, position, 0);
    return length < 0 ? 0 : length;
} catch (...) {
    return 0;
}

sf_count_t fileRead(void* buffer, sf_count_t count, void* user) noexcept try {
    auto* file = static_cast<OpenFile*>(user);
    sf_count_t done = 0;
    while (done < count) {
        const sf_count_t want = count - done < INT_MAX ? count - done : INT_MAX;
        const int got = file->callbacks->read(static_cast<char*>(buffer) + done,
                                              static_cast<int>(want), file->handle);
        if (got <= 0) break;
        done += got;
    }
    return done;
} catch (...) {
    return 0;
}

sf_count_t fileWrite(const void*, sf_count_t, void*) noexcept {
    return 0;
}

}  // namespace

bool decodeSound(const char* name, const SoundFileCallbacks& callbacks, DecodedSound& result) {
    result = DecodedSound();
    if (!name || !callbacks.open || !callbacks.close || !callbacks.read || !callbacks.seek ||
        !callbacks.tell)
        return false;
    OpenFile file{&callbacks, callbacks.open(name)};
    if (!file.handle) return false;

    SF_VIRTUAL_IO io{fileLength, fileSeek, fileRead, fileWrite, fileTell};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (sound && info.channels > 0 && info.samplerate > 0) {
        result.channels = info.channels;
        result.sampleRate = info.samplerate;
        // The frame count is only an estimate for some formats (MP3): read until 0.
        const sf_count_t chunk = 4096;
        std::vector<float> block(static_cast<size_t>(chunk * info.channels));
        sf_count_t got;
        while ((got = sf_readf_float(sound, block.data(), chunk)) > 0)
            result.samples.insert(result.samples.end(), block.begin(),
                                  block.begin() + got * info.channels);
    }
    if (sound) sf_close(sound);
    callbacks.close(file.handle);
    if (result.samples.empty()) {
        result = DecodedSound();
        return false;
    }
    return true;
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
