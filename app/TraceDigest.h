#pragma once
#include <cstdint>
#include <string_view>

// A digest of the trace, line by line (64-bit FNV-1a over each line and its
// newline): a record keeps it so that a replay can check it gave the same.
class TraceDigest {
public:
    void Add(std::string_view line) {
        for (const char c : line) Mix(static_cast<unsigned char>(c));
        Mix('\n');
    }
    uint64_t Value() const { return _hash; }

private:
    void Mix(unsigned char byte) {
        _hash ^= byte;
        _hash *= 1099511628211ull;
    }

    uint64_t _hash = 14695981039346656037ull;
};
