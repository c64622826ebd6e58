/*
 * Turns one line of the site-switch file into a skip, a value or a trace reason, and derives that
 * file's name from a library path. The line is first reduced to its text without white space and
 * comment; then key, number and value are checked from left to right, so the first failing check
 * decides the reason. Nothing is kept between lines, so a repeated number is left to the caller.
 */
#include "Settings/SpecialInfoFile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// True when the whole text is a decimal number (an optional sign, then digits) that fits 32 bits.
bool ParseDecimal(const std::string& text, bool allowSign, long long* out) {
    std::size_t i = 0;
    if (allowSign && i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    // Empty text or a lone sign holds no digits and is refused.
    if (i == text.size()) return false;
    for (std::size_t j = i; j < text.size(); ++j) {
        if (!std::isdigit(static_cast<unsigned char>(text[j]))) return false;
    }
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    // strtoll saturates and sets ERANGE beyond 64 bits; 2147483648 still parses and fails the
    // 32-bit limit instead.
    if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
    *out = v;
    return true;
}

SpecialSpecLine Invalid(const char* reason) {
    SpecialSpecLine r;
    r.kind = SpecialSpecLine::kInvalid;
    r.reason = reason;
    return r;
}

}  // namespace

SpecialSpecLine ParseSpecialSpecLine(const char* line) {
    std::string reduced;
    for (const char* p = line; *p != '\0' && *p != ';'; ++p) {
        if (!std::isspace(static_cast<unsigned char>(*p))) reduced += *p;
    }
    if (reduced.empty() || reduced.rfind("[Configuration]", 0) == 0) return {};

    const std::size_t eq = reduced.find('=');
    // Without "=" eq is npos and the whole text becomes the key; the absent value is reported only
    // once the number has passed.
    const std::string key = reduced.substr(0, eq);
    if (key.empty()) return Invalid("!!!!prefix not exist");
    static constexpr char kPrefix[] = "SpecialSpec";
    if (key.rfind(kPrefix, 0) != 0) return Invalid("!!!!Invalid prefix");
    long long number = 0;
    if (!ParseDecimal(key.substr(sizeof kPrefix - 1), false, &number)) return Invalid("!!!!Invalid SpecNum1");
    if (number < 1 || number > kSpecialSpecCount) return Invalid("!!!!Invalid SpecNum2");
    if (eq == std::string::npos) return Invalid("!!!!SpecValue not exist");
    // A second "=" ends the value: "SpecialSpec3=5=9" gives index 2 and value 5.
    const std::size_t end = reduced.find('=', eq + 1);
    const std::string valueText = reduced.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
    if (valueText.empty()) return Invalid("!!!!SpecValue not exist");
    long long value = 0;
    if (!ParseDecimal(valueText, true, &value)) return Invalid("!!!!Invalid SpecValue");

    SpecialSpecLine r;
    r.kind = SpecialSpecLine::kValue;
    r.index = static_cast<int>(number - 1);
    r.value = static_cast<std::int32_t>(value);
    return r;
}

bool SpecialSpecFileName(const char* libraryPath, char* out, int size) {
    if (libraryPath == nullptr || size <= 0) return false;
    const char* name = libraryPath;
    for (const char* p = libraryPath; *p != '\0'; ++p) {
        if (*p == '\\' || *p == '/') name = p + 1;
    }
    const char* cut = std::strstr(name, ".dll");
    if (cut == nullptr) return false;
    // The longest result is 28 + 4 characters, so 33 bytes hold any name with its final zero.
    std::snprintf(out, static_cast<std::size_t>(size), "%.*s.ini", static_cast<int>(cut - name > 28 ? 28 : cut - name),
                  name);
    return true;
}
