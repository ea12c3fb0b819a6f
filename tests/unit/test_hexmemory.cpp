// How much memory the hex reader takes for a huge text. This executable
// replaces the global allocator to count the bytes held, so it stays apart
// from the other unit tests.

#include "hexnumber.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

namespace {

// A header in front of every block keeps its size for the unsized delete; 16
// bytes keep the block aligned as malloc aligns it.
constexpr std::size_t kHeader = 16;
std::size_t heldBytes = 0;
std::size_t peakBytes = 0;

void* allocate(std::size_t size)
{
    void* block = std::malloc(size + kHeader);
    if (block == nullptr)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    heldBytes += size;
    if (heldBytes > peakBytes)
        peakBytes = heldBytes;
    return static_cast<char*>(block) + kHeader;
}

void release(void* pointer) noexcept
{
    if (pointer == nullptr)
        return;
    void* block = static_cast<char*>(pointer) - kHeader;
    heldBytes -= *static_cast<std::size_t*>(block);
    std::free(block);
}

// The most the reader held at once, beyond what was held before the call.
std::size_t peakDuring(std::string_view text, std::int64_t& result)
{
    const std::size_t before = heldBytes;
    peakBytes = before;
    result = hexToNumber(text, kSigned32Range);
    return peakBytes - before;
}

TEST(HexToNumberMemory, AHugeTextTakesNoMemoryInProportionToItsLength)
{
    constexpr std::size_t kLength = 16u << 20;
    std::string twoByteCharacters;
    for (std::size_t i = 0; i < kLength / 2; ++i)
        twoByteCharacters += "\xC2\xB0";
    const struct {
        const char* name;
        std::string text;
        std::int64_t expected;
    } cases[] = {
        {"digits", std::string(kLength, '1'), 0},
        {"degree signs", twoByteCharacters, 0},
        {"one digit inside blanks", std::string(kLength / 2, ' ') + "7" + std::string(kLength / 2, ' '), 7},
        {"word inside blanks", std::string(kLength / 2, ' ') + "80D7" + std::string(kLength / 2, ' '), 0x80D7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::int64_t result = -1;
        EXPECT_LE(peakDuring(c.text, result), 4096u);
        EXPECT_EQ(result, c.expected);
    }
}

} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* pointer) noexcept { release(pointer); }
void operator delete[](void* pointer) noexcept { release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { release(pointer); }
