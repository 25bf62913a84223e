#pragma once
#include <array>
#include <cstdint>
#include <streambuf>

// A stream buffer that digests every byte written through it (64-bit
// FNV-1a) and passes it on to another buffer, if there is one: a record
// keeps the digest of its run's trace so that a replay can check itself.
class TraceDigest : public std::streambuf {
public:
    explicit TraceDigest(std::streambuf* next = nullptr);

    // The digest of everything written so far.
    uint64_t Value();

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    // Digests and passes on the buffered bytes; false when the next buffer took fewer.
    bool Drain();
    void Digest(const char* s, std::streamsize n);

    std::streambuf* _next;
    std::array<char, 4096> _buffer{};
    uint64_t _hash = 14695981039346656037ull;
};
