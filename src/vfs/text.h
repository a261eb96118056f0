#pragma once
// Byte-string helpers used instead of the C library. All lengths and limits are
// byte counts without the terminating NUL; only ASCII A-Z/a-z take part in case folding.

int textLength(const char* text);
// Copies until the source's NUL or `limit` bytes; writes a NUL only if fewer than
// `limit` bytes were copied (limit 0 writes nothing). Source comes first.
void copyText(const char* source, char* destination, int limit);
void fillBytes(void* destination, int value, int count);
// Copies first then second, at most `limit` bytes in all; NUL only if fewer than
// `limit` were written. Returns the position behind the last byte written.
char* joinText(const char* first, const char* second, char* destination, int limit);
// 0 when equal. The sign is reversed from strcmp: cb - ca of the last pair compared.
// limit <= 0 means no bound.
int compareText(const char* a, const char* b, bool caseSensitive, int limit);
// Case-insensitive suffix test; every text ends with the empty suffix.
bool endsWith(const char* text, const char* suffix);
// 'A'..'Z' become 'a'..'z'; every other byte is returned as it is.
char foldCase(char c);
// Replaces every '/', '\\' and '|' by `separator` in place; returns the length.
int normalizeSeparators(char* path, char separator);
