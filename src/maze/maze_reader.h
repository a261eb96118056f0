#pragma once
// Reads the maze file format's primitives from bytes held in memory. A read that
// cannot be completed (not a number, out of range, end of input, an over-long line)
// puts the reader into a failed state in which every later read fails too: numbers
// answer 0, characters the byte 255, texts "".
#include <string>

// The file format: its first line, and the readLine limits of that line and of the
// name and path lines.
constexpr char mazeMagic[] = "VELDOV.2";
constexpr int mazeFormatVersion = 2;  // the magic's last figure
constexpr int mazeMagicLimit = 9;  // the magic's 8 bytes and the terminating zero
constexpr int mazeLineLimit = 1000;
// A bigger grid is refused instead of allocated: the announced size comes from the
// file and could otherwise exhaust memory or overflow width * height. 1024 by 1024 cells
// holds the largest maze the generator writes (1001 a side).
constexpr long long maxMazeCells = 1024 * 1024;
// The largest file such a maze can need: per cell one grid byte and a region number
// of at most 11 characters with its separator (16 leaves room for line ends), and
// 1 MiB for the regions, sounds and description. A bigger file is refused unread.
constexpr long long maxMazeFileBytes = maxMazeCells * 16 + (1 << 20);

class MazeReader {
public:
    // `bytes` is the file's content with each carriage return before a line feed dropped.
    explicit MazeReader(std::string bytes);

    bool failed() const { return failed_; }
    // Offset of the next byte to be read (authoring tools map it to a line and column).
    size_t position() const { return pos_; }
    size_t remaining() const { return failed_ ? 0 : bytes_.size() - pos_; }
    // Where the next number would start: the position past the white space ahead.
    size_t tokenStart() const;

    int readInt();            // skips white space; 32-bit, decimal
    unsigned readUnsigned();  // skips white space; a minus sign wraps modulo 2^32
    double readReal();        // skips white space; fraction and exponent allowed
    char readChar();          // the next byte, white space included
    void skipOne();
    // The bytes before the next line feed, at most limit - 1 of them; the line feed
    // is consumed. A longer line fails the reader (the first limit - 1 bytes are kept).
    std::string readLine(int limit);
    // Discards up to `limit` bytes, stopping after a line feed.
    void skipLine(int limit);
    std::string readRest();

    // Drops every carriage return that stands right before a line feed.
    static std::string dropCarriageReturns(const std::string& bytes);

private:
    bool atEnd() const { return pos_ >= bytes_.size(); }
    int peek() const { return static_cast<unsigned char>(bytes_[pos_]); }
    // Skips white space and collects the digits of an integer; false when there are none.
    bool scanInteger(bool& negative, unsigned long long& magnitude, bool& overflow);

    std::string bytes_;
    size_t pos_ = 0;
    bool failed_ = false;
};
