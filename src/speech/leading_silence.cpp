#include "speech/leading_silence.h"

#include <cmath>
#include <cstdlib>

LeadingSilenceTrim::LeadingSilenceTrim(int onsetLevel, int margin)
    : onsetLevel_(onsetLevel), margin_(margin) {
    held_.reserve(margin_ > 0 ? margin_ : 0);
}

void LeadingSilenceTrim::restart() {
    sounding_ = false;
    held_.clear();
}

void LeadingSilenceTrim::pass(const int16_t* samples, int count, std::vector<int16_t>& heard) {
    if (samples == nullptr || count <= 0) return;
    if (sounding_) {
        heard.insert(heard.end(), samples, samples + count);
        return;
    }
    int onset = 0;
    while (onset < count && std::abs(int(samples[onset])) < onsetLevel_) ++onset;

    if (onset == count) {
        // Still silent: remember only the newest `margin` samples.
        int keep = count < margin_ ? count : margin_;
        int drop = static_cast<int>(held_.size()) + keep - margin_;
        if (drop > 0) held_.erase(held_.begin(), held_.begin() + drop);
        held_.insert(held_.end(), samples + count - keep, samples + count);
        return;
    }

    sounding_ = true;
    int fromBlock = onset < margin_ ? onset : margin_;
    int fromHeld = margin_ - fromBlock;
    if (fromHeld > static_cast<int>(held_.size())) fromHeld = static_cast<int>(held_.size());
    heard.insert(heard.end(), held_.end() - fromHeld, held_.end());
    heard.insert(heard.end(), samples + onset - fromBlock, samples + count);
    held_.clear();
}

int sampleLevelAt(double dbfs) {
    return static_cast<int>(std::ceil(32768.0 * std::pow(10.0, dbfs / 20.0)));
}
