#include "maze/maze_reader.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

bool isBlank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

MazeReader::MazeReader(std::string bytes) : bytes_(std::move(bytes)) {}

std::string MazeReader::dropCarriageReturns(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        out.push_back(bytes[i]);
    }
    return out;
}

size_t MazeReader::tokenStart() const {
    size_t at = pos_;
    while (at < bytes_.size() && isBlank(static_cast<unsigned char>(bytes_[at]))) ++at;
    return at;
}

bool MazeReader::scanInteger(bool& negative, unsigned long long& magnitude, bool& overflow) {
    negative = false;
    magnitude = 0;
    overflow = false;
    if (failed_) return false;
    while (!atEnd() && isBlank(peek())) ++pos_;
    if (!atEnd() && (peek() == '+' || peek() == '-')) {
        negative = peek() == '-';
        ++pos_;
    }
    bool any = false;
    while (!atEnd() && isDigit(peek())) {
        any = true;
        if (magnitude <= std::numeric_limits<unsigned>::max())
            magnitude = magnitude * 10 + static_cast<unsigned>(peek() - '0');
        if (magnitude > std::numeric_limits<unsigned>::max()) overflow = true;
        ++pos_;
    }
    if (!any || overflow) {
        failed_ = true;
        return false;
    }
    return true;
}

int MazeReader::readInt() {
    bool negative;
    unsigned long long magnitude;
    bool overflow;
    if (!scanInteger(negative, magnitude, overflow)) return 0;
    long long value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        failed_ = true;
        return 0;
    }
    return static_cast<int>(value);
}

unsigned MazeReader::readUnsigned() {
    bool negative;
    unsigned long long magnitude;
    bool overflow;
    if (!scanInteger(negative, magnitude, overflow)) return 0;
    unsigned value = static_cast<unsigned>(magnitude);
    return negative ? 0u - value : value;
}

double MazeReader::readReal() {
    if (failed_) return 0;
    while (!atEnd() && isBlank(peek())) ++pos_;
    // Collect the longest text of the form [sign] digits [. digits] [e [sign] digits];
    // it must then convert as a whole.
    std::string text;
    auto take = [&] {
        text.push_back(static_cast<char>(peek()));
        ++pos_;
    };
    if (!atEnd() && (peek() == '+' || peek() == '-')) take();
    bool mantissa = false;
    while (!atEnd() && isDigit(peek())) {
        take();
        mantissa = true;
    }
    if (!atEnd() && peek() == '.') {
        take();
        while (!atEnd() && isDigit(peek())) {
            take();
            mantissa = true;
        }
    }
    if (mantissa && !atEnd() && (peek() == 'e' || peek() == 'E')) {
        take();
        if (!atEnd() && (peek() == '+' || peek() == '-')) take();
        while (!atEnd() && isDigit(peek())) take();
    }
    char* end = nullptr;
    double value = text.empty() ? 0 : std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || std::isinf(value)) {
        failed_ = true;
        return 0;
    }
    return value;
}

char MazeReader::readChar() {
    if (failed_ || atEnd()) {
        failed_ = true;
        return static_cast<char>(255);
    }
    return bytes_[pos_++];
}

void MazeReader::skipOne() {
    if (failed_) return;
    if (atEnd()) {
        failed_ = true;
        return;
    }
    ++pos_;
}

std::string MazeReader::readLine(int limit) {
    std::string line;
    if (failed_) return line;
    while (true) {
        if (atEnd()) {
            if (line.empty()) failed_ = true;
            break;
        }
        if (peek() == '\n') {
            ++pos_;
            break;
        }
        if (static_cast<int>(line.size()) >= limit - 1) {
            failed_ = true;
            break;
        }
        line.push_back(bytes_[pos_++]);
    }
    return line;
}

void MazeReader::skipLine(int limit) {
    if (failed_) return;
    for (int n = 0; n < limit; ++n) {
        if (atEnd()) return;  // nothing is left to read; later reads fail on their own
        if (bytes_[pos_++] == '\n') return;
    }
}

std::string MazeReader::readRest() {
    if (failed_) return std::string();
    std::string rest = bytes_.substr(pos_);
    pos_ = bytes_.size();
    return rest;
}
