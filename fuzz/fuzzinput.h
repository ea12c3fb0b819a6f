#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Reads the bytes of one fuzz input as small decisions. Once the bytes run
// out every read gives 0 (or an empty text), so any input decodes to a finite
// sequence of decisions.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return pos_ >= size_; }
    std::size_t remaining() const { return size_ - pos_; }

    std::uint8_t byte() { return empty() ? 0 : data_[pos_++]; }

    // A number in 0..count-1 (count > 0).
    std::size_t below(std::size_t count) { return count == 0 ? 0 : byte() % count; }

    std::uint64_t u64()
    {
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value = (value << 8) | byte();
        return value;
    }

    // Up to `limit` raw bytes, the count taken from the input first.
    std::string bytes(std::size_t limit)
    {
        const std::size_t count = std::min<std::size_t>(below(limit + 1), remaining());
        std::string text(reinterpret_cast<const char*>(data_ + pos_), count);
        pos_ += count;
        return text;
    }

    // The rest of the input.
    std::string_view rest()
    {
        std::string_view text(reinterpret_cast<const char*>(data_ + pos_), size_ - pos_);
        pos_ = size_;
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// A broken invariant: says which and stops, so that libFuzzer keeps the input
// and the corpus replay fails.
[[noreturn]] inline void fuzzFailure(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "invariant broken: %s\n%s\n", what, detail.c_str());
    std::abort();
}

#define FUZZ_CHECK(condition, detail) \
    do { \
        if (!(condition)) \
            fuzzFailure(#condition, (detail)); \
    } while (false)

// Shows a text with its control and non-ASCII bytes as \xHH.
inline std::string visible(std::string_view text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    return out + "\"";
}

