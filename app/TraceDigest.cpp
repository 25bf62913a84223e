/*
 * A stream buffer that hashes the bytes written through it and forwards them to _next, if set.
 * Bytes collect in _buffer until Drain hashes, forwards and clears them; overflow, xsputn, sync
 * and Value all depend on it.
 */
#include "app/TraceDigest.h"

TraceDigest::TraceDigest(std::streambuf* next) : _next(next) { setp(_buffer.data(), _buffer.data() + _buffer.size()); }

uint64_t TraceDigest::Value() {
    // Bytes still waiting in the buffer belong to the digest too.
    Drain();
    return _hash;
}

TraceDigest::int_type TraceDigest::overflow(int_type ch) {
    if (!Drain()) return traits_type::eof();
    // An eof argument asks only for room, so there is no character to store.
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

std::streamsize TraceDigest::xsputn(const char* s, std::streamsize n) {
    for (std::streamsize done = 0; done < n;) {
        if (pptr() == epptr() && !Drain()) return done;
        const std::streamsize room = epptr() - pptr(), part = n - done < room ? n - done : room;
        traits_type::copy(pptr(), s + done, static_cast<size_t>(part));
        pbump(static_cast<int>(part));
        done += part;
    }
    return n;
}

int TraceDigest::sync() {
    if (!Drain()) return -1;
    return _next ? _next->pubsync() : 0;
}

bool TraceDigest::Drain() {
    const std::streamsize n = pptr() - pbase();
    if (n == 0) return true;
    Digest(pbase(), n);
    // The buffer is emptied even when _next refuses bytes, so none is hashed twice.
    const bool passed = !_next || _next->sputn(pbase(), n) == n;
    setp(_buffer.data(), _buffer.data() + _buffer.size());
    return passed;
}

void TraceDigest::Digest(const char* s, std::streamsize n) {
    for (std::streamsize i = 0; i < n; ++i) {
        _hash ^= static_cast<unsigned char>(s[i]);
        _hash *= 1099511628211ull;
    }
}
