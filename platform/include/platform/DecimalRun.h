#pragma once
// The whole numbers of texts that mostly count up by one (record IDs): the decimal text of the
// number after the last one is kept, so that a text equal to it is known as that number without
// reading its digits. The numbers are those TextToLongLongInPlace reads from the texts.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>

class DecimalRun {
public:
    // True with the number in value where the text of `length` bytes is the decimal of the one
    // after the last number read or told (digits only, no leading zero, at most 18 of them).
    bool Next(const char* text, std::size_t length, long long& value) {
        if (length != length_ || length == 0 || !Same(text, length)) return false;
        value = value_;
        misses_ = 0;
        // The decimal of the number after it, carried from the last digit.
        std::size_t d = length_;
        while (d > 0 && next_[d - 1] == '9') next_[--d] = '0';
        if (d > 0) {
            ++next_[d - 1];
        } else if (length_ < kDigits) {
            next_[0] = '1';
            next_[length_++] = '0';
        } else {
            length_ = 0;
        }
        ++value_;
        return true;
    }
    // The number of a text that Next did not take: the next text is tried against the decimal
    // of the one after it, unless it was the last of kMisses texts in a row that Next did not
    // take (from then on no text is tried).
    void Told(long long value) {
        length_ = 0;
        if (misses_ == kMisses || ++misses_ == kMisses || value < 0 || value >= kLast) return;
        value_ = value + 1;
        length_ = static_cast<std::size_t>(std::to_chars(next_, next_ + sizeof next_, value_).ptr - next_);
    }

private:
    static constexpr std::size_t kDigits = 18;
    static constexpr long long kLast = 999'999'999'999'999'999;  // the last number of kDigits digits
    static constexpr int kMisses = 8;

    // The text's bytes are those of next_ (length_ of them, 1 up).
    bool Same(const char* text, std::size_t length) const {
        if (length < 4) {
            for (std::size_t i = 0; i < length; ++i)
                if (text[i] != next_[i]) return false;
            return true;
        }
        if (length > 8) return std::memcmp(text, next_, length) == 0;
        std::uint32_t a = 0, b = 0, c = 0, d = 0;
        std::memcpy(&a, text, 4);
        std::memcpy(&b, next_, 4);
        std::memcpy(&c, text + length - 4, 4);
        std::memcpy(&d, next_ + length - 4, 4);
        return a == b && c == d;
    }

    char next_[20] = {};
    std::size_t length_ = 0;  // 0: no text is tried
    long long value_ = 0;
    int misses_ = 0;
};
