/*
 * Text helpers for skin values: number parsing and formatting, message echoing, case, trimming,
 * splitting, and PARENTCLASS look-ups that walk one chain per read. Each Try parser writes its
 * output only after the whole text was read, so a failure leaves the caller's value as it was.
 * FindInherited is shared by the three inherited readers, which differ only in which stored value
 * they accept and how they turn it into a result.
 */
#include "skinfiles/sStoreUtils.h"

#include "skinfiles/sInheritance.h"

#include "skinfiles/TMemIniFile.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>

namespace {

bool StartsWithHexPrefix(std::string_view text)
{
    // The length must be over two, so "0x" alone goes to the decimal parser, which refuses it.
    return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

bool TryHexToInt(std::string_view digits, int& value)
{
    std::uint32_t parsed = 0;
    // Parsed as unsigned so eight hex digits fit; the cast makes "FF00000F" a negative int. More
    // than 32 bits, an empty text or trailing characters are refused.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed, 16);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        return false;
    value = static_cast<int>(parsed);
    return true;
}

// from_chars takes "-" but not "+"; a "+" may stand only before a digit.
bool DropPlusSign(std::string_view& text)
{
    if (text.empty() || text[0] != '+')
        return true;
    text.remove_prefix(1);
    // A "+" followed by nothing or by a non-digit, e.g. "+" or "+-5", makes the whole text
    // invalid.
    return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

} // namespace

EConvertError::EConvertError(const std::string& message, std::string value)
    : std::runtime_error(message)
    , value_(std::move(value))
{
}

bool TryStrToDecimal(std::string_view text, int& value)
{
    if (!DropPlusSign(text))
        return false;
    int parsed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed, 10);
    // Leading blanks, trailing text and numbers outside the int range all fail.
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

bool TryStrToSkinInt(std::string_view text, int& value)
{
    if (StartsWithHexPrefix(text))
        return TryHexToInt(text.substr(2), value);
    if (!text.empty() && text[0] == '$')
        return TryHexToInt(text.substr(1), value);
    return TryStrToDecimal(text, value);
}

bool TryStrToSkinFloat(std::string_view text, double& value)
{
    if (!DropPlusSign(text))
        return false;
    double parsed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed,
                                           std::chars_format::general);
    // isfinite refuses "inf" and "nan", which from_chars would read.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

std::string SkinFloatToStr(double value)
{
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // with "." whatever the locale.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string Quoted(std::string_view text)
{
    return "'" + EchoText(text) + "'";
}

std::string EchoText(std::string_view text, std::size_t maxLength)
{
    static const char digits[] = "0123456789ABCDEF";
    // maxLength counts input bytes before escaping, so the echo can be longer: each control byte
    // takes four characters, e.g. a tab becomes \x09.
    const bool cut = text.size() > maxLength;
    std::string echo;
    for (const char c : text.substr(0, maxLength)) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are copied unchanged.
        if (byte < 0x20 || byte == 0x7F)
            echo.append("\\x").append(1, digits[byte >> 4]).append(1, digits[byte & 15]);
        else
            echo.push_back(c);
    }
    if (cut)
        echo.append("...");
    return echo;
}

std::string SkinPlace(std::string_view section, std::string_view key)
{
    return "[" + EchoText(section) + "] " + EchoText(key);
}

std::string EchoQuoted(std::string_view text)
{
    return "\"" + EchoText(text) + "\"";
}

std::string SizeText(std::uint64_t bytes)
{
    constexpr std::uint64_t mebibyte = 1024 * 1024;
    // Zero gives "0 bytes"; 2097152 gives "2 MiB", while 1572864 stays "1572864 bytes".
    if (bytes != 0 && bytes % mebibyte == 0)
        return std::to_string(bytes / mebibyte) + " MiB";
    return std::to_string(bytes) + " bytes";
}

std::string UpperCaseAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

std::string_view TrimText(std::string_view text)
{
    // Every byte up to the space counts as blank; DEL and bytes from 0x80 up do not.
    const auto isBlankOrControl = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isBlankOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlankOrControl(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> SplitWords(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> words;
    std::size_t start = text.find_first_not_of(separators);
    while (start != std::string_view::npos) {
        const std::size_t end = text.find_first_of(separators, start);
        words.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        // E.g. "a,,b," split at "," gives "a" and "b"; a text of separators only gives no words.
        start = end == std::string_view::npos ? end : text.find_first_not_of(separators, end);
    }
    return words;
}

namespace {

// The default for a missing key equals the "?" marker, so accept refuses a missing key and the
// walk moves on to the parent.
constexpr std::string_view kMissing = "?";

// Walks section, its parent, its grandparent ... and returns the first value
// that accept() takes, or nothing.
template <typename Accept>
const std::string* FindInherited(const TMemIniFile& ini, std::string_view section, std::string_view key,
                                 std::string& buffer, Accept accept)
{
    // Names are compared in upper case, so a loop back to a section named in another case also
    // ends the chain.
    std::unordered_set<std::string> visited;
    std::string current(section);
    while (visited.insert(UpperCaseAscii(current)).second) {
        buffer = ini.ReadString(current, key, kMissing);
        if (accept(buffer))
            return &buffer;
        std::string parent = ini.ReadString(current, "PARENTCLASS", kMissing);
        // An absent, empty or "?" PARENTCLASS ends the chain without a value.
        if (parent.empty() || !IsInheritableText(parent))
            return nullptr;
        current = std::move(parent);
    }
    return nullptr;
}

} // namespace

std::string ReadInheritedString(const TMemIniFile& ini, std::string_view section, std::string_view key,
                                std::string_view def)
{
    std::string buffer;
    // The pointer returned points into buffer, which lives until this function returns.
    const std::string* value = FindInherited(ini, section, key, buffer, IsInheritableText);
    return value ? *value : std::string(def);
}

bool ReadInheritedBool(const TMemIniFile& ini, std::string_view section, std::string_view key, bool def)
{
    std::string buffer;
    const std::string* value = FindInherited(ini, section, key, buffer, IsInheritableText);
    return value ? UpperCaseAscii(*value) == "TRUE" : def;
}

int ReadInheritedInteger(const TMemIniFile& ini, std::string_view section, std::string_view key, int def)
{
    std::string buffer;
    const std::string* value = FindInherited(ini, section, key, buffer,
                                             [](const std::string& text) { return InheritableInteger(text).has_value(); });
    // The value passed this same test, so the optional holds a number.
    return value ? *InheritableInteger(*value) : def;
}

int ReadStrictInteger(const TMemIniFile& ini, std::string_view section, std::string_view key, int def)
{
    // Checked first so that only an absent key gives def; a present empty value fails the integer
    // rule and throws.
    if (!ini.ValueExists(section, key))
        return def;
    const std::string text = ini.ReadString(section, key, "");
    int value = 0;
    if (!TryStrToSkinInt(text, value))
        throw EConvertError(Quoted(text) + " is not a valid integer value", text);
    return value;
}
