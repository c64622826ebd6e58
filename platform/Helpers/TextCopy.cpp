#include "platform/TextCopy.h"

#include <cstring>

void CopyText(char* to, std::size_t size, const char* from) {
    if (size == 0) return;
    const std::size_t n = from != nullptr ? strnlen(from, size - 1) : 0;
    std::memcpy(to, from != nullptr ? from : "", n);
    std::memset(to + n, 0, size - n);
}
