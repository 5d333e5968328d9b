/*
 * Keeps an INI document as preamble lines plus sections of lines, with a key index per section and
 * a section index, both mapping names to positions without regard to ASCII case. SetText parses
 * text into that model and Text writes it back, so loading, editing and saving all pass through
 * these two. Every write goes through SectionForWrite and OneLine, which keeps each name and value
 * on one line. Each erase rebuilds the index whose positions it shifts, and readers look values up
 * through FindValue and convert them with the skin number rules.
 */
#include "skinfiles/TMemIniFile.h"

#include "graphics/SafeFileWriter.h"

#include "skinfiles/sStoreUtils.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// A count beyond this is damage, not a list; reading it would only exhaust memory.
constexpr int kMaxStringListLines = 1 << 16;

// A line break inside a written name or value would split it into lines of its
// own (and could forge sections), so it becomes a blank.
std::string OneLine(std::string_view text)
{
    // Example: "a\r\nb" becomes "a  b" with two blanks, so the byte count stays the same.
    std::string result(text);
    for (char& c : result)
        if (c == '\r' || c == '\n')
            c = ' ';
    return result;
}

// Lines end at CR LF, LF or a lone CR.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit)
{
    const char* const end = text.data() + text.size();
    const char* start = text.data();
    while (start < end) {
        const char* stop = start;
        while (stop < end && *stop != '\r' && *stop != '\n')
            ++stop;
        visit(std::string_view(start, static_cast<std::size_t>(stop - start)));
        // A CR directly followed by LF ends one line, not two. A trailing break adds no empty line
        // because the loop stops once start reaches end. Example: "a\r\n\nb" visits "a", "" and
        // "b".
        if (stop < end && *stop == '\r' && stop + 1 < end && stop[1] == '\n')
            ++stop;
        start = stop + 1;
    }
}

bool IsSectionHeader(std::string_view line)
{
    // At least "[]" is needed, so a lone "[" is not a header; "[]" gives a section with an empty
    // name.
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

} // namespace

namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

std::size_t TMemIniFile::NoCaseHash::operator()(std::string_view name) const
{
    // Xor-then-multiply over the upper-cased bytes, so case variants of a name hash alike, as
    // NoCaseEqual requires of keys it calls equal.
    std::size_t hash = 14695981039346656037ull;
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(UpperAscii(c))) * 1099511628211ull;
    return hash;
}

bool TMemIniFile::NoCaseEqual::operator()(std::string_view a, std::string_view b) const
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

void TMemIniFile::Section::Reindex()
{
    keyIndex.clear();
    // emplace keeps the first entry for a key, so among duplicate keys the first line is the one
    // found, as SetText indexes them.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].hasValue)
            keyIndex.emplace(lines[i].key, i);
}

bool TMemIniFile::ReadFileText(const std::string& fileName, std::string& text)
{
    std::error_code error;
    // A folder is refused up front instead of being opened as a stream.
    if (std::filesystem::is_directory(fileName, error))
        return false;
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0)
        return false;
    text.resize(static_cast<std::size_t>(size));
    in.read(text.data(), size);
    // A read shorter than the size measured at the end gives false, so a file that shrank in the
    // meantime is not half-loaded.
    return in.gcount() == size;
}

TMemIniFile::TMemIniFile(std::string fileName)
    : fileName_(std::move(fileName))
{
    std::string text;
    // An unreadable file leaves the document empty, but fileName_ is already set, so UpdateFile
    // can still create the file.
    if (ReadFileText(fileName_, text))
        SetText(text);
}

void TMemIniFile::SetText(std::string_view text)
{
    // Clear empties the document but keeps fileName_.
    Clear();
    Section* current = nullptr;
    ForEachLine(text, [&](std::string_view raw) {
        const std::string_view line = TrimText(raw);
        // Blank lines are dropped; Text puts one blank line after each section instead.
        if (line.empty())
            return;
        // A line starting with ';' is never a header, even ";[x]". A header whose section already
        // exists appends to it, so two "[A]" blocks merge into one.
        if (line.front() != ';' && IsSectionHeader(line)) {
            current = &SectionForWrite(TrimText(line.substr(1, line.size() - 2)));
            return;
        }
        if (!current) {
            // Before the first header every nonblank line is kept as it is, whether or not it
            // holds "=".
            preamble_.emplace_back(line);
            return;
        }
        const std::size_t equals = line.find('=');
        if (line.front() == ';' || equals == std::string_view::npos) {
            // Comments and lines without "=" keep their trimmed text in key, so Text writes them
            // back in place; hasValue false keeps them out of the key index.
            current->lines.push_back({std::string(line), {}, false});
            return;
        }
        // The line splits at the first "=": "  Color = b=c " gives the key "Color" and the value
        // "b=c".
        current->lines.push_back({std::string(TrimText(line.substr(0, equals))), std::string(TrimText(line.substr(equals + 1))), true});
        // emplace does not overwrite, so the first of duplicate keys stays the one that is read
        // and written.
        current->keyIndex.emplace(current->lines.back().key, current->lines.size() - 1);
    });
}

std::string TMemIniFile::Text() const
{
    std::string text;
    for (const std::string& line : preamble_)
        text.append(line).append(kLineEnd);
    for (const Section& section : sections_) {
        text.append("[").append(section.name).append("]").append(kLineEnd);
        for (const Line& line : section.lines) {
            text.append(line.key);
            if (line.hasValue)
                text.append("=").append(line.value);
            text.append(kLineEnd);
        }
        text.append(kLineEnd);
    }
    return text;
}

bool TMemIniFile::LoadFromFile(const std::string& fileName)
{
    std::string text;
    if (!ReadFileText(fileName, text))
        return false;
    // The name changes only once the file has been read, so a failed load leaves both name and
    // contents as they were.
    fileName_ = fileName;
    SetText(text);
    return true;
}

TResult<> TMemIniFile::UpdateFile() const { return SaveToFile(fileName_); }

TResult<> TMemIniFile::SaveToFile(const std::string& fileName) const
{
    if (fileName.empty())
        return TResult<>::Failure("Cannot save a document that has no file name");
    const std::string text = Text();
    return WriteFileSafely(fileName, text.data(), text.size());
}

const TMemIniFile::Section* TMemIniFile::FindSection(std::string_view section) const
{
    const auto found = sectionIndex_.find(section);
    return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

TMemIniFile::Section* TMemIniFile::FindSection(std::string_view section)
{
    // The non-const overload reuses the const lookup and casts the result back; the object itself
    // is not const here.
    return const_cast<Section*>(std::as_const(*this).FindSection(section));
}

TMemIniFile::Section& TMemIniFile::SectionForWrite(std::string_view section)
{
    // Names pass through OneLine before the lookup too, so a name holding a line break finds the
    // section it was stored under.
    std::string name = OneLine(section);
    if (Section* existing = FindSection(name))
        return *existing;
    // The index stores a position, not a pointer, because push_back may move the sections. The
    // returned reference stays valid only until sections_ next changes size.
    sectionIndex_.emplace(name, sections_.size());
    sections_.push_back({std::move(name), {}, {}});
    return sections_.back();
}

const std::string* TMemIniFile::FindValue(std::string_view section, std::string_view key) const
{
    const auto found = sectionIndex_.find(section);
    return found == sectionIndex_.end() ? nullptr : ValueAt(found->second, key);
}

const std::string* TMemIniFile::ValueAt(std::size_t section, std::string_view key) const
{
    // section must be a position below SectionCount().
    const Section& found = sections_[section];
    const auto line = found.keyIndex.find(key);
    return line == found.keyIndex.end() ? nullptr : &found.lines[line->second].value;
}

void TMemIniFile::ReindexSections()
{
    sectionIndex_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i)
        sectionIndex_.emplace(sections_[i].name, i);
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const
{
    const std::string* value = FindValue(section, key);
    return value ? *value : std::string(def);
}

int TMemIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const
{
    const std::string* text = FindValue(section, key);
    int value = def;
    // On a failed parse def is returned, whatever TryStrToSkinInt left in value.
    return text && TryStrToSkinInt(*text, value) ? value : def;
}

bool TMemIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const
{
    const std::string* text = FindValue(section, key);
    // "True" and "tRuE" read as true; "1", "yes" and "" read as false, not as def.
    return text ? UpperCaseAscii(*text) == "TRUE" : def;
}

double TMemIniFile::ReadFloat(std::string_view section, std::string_view key, double def) const
{
    const std::string* text = FindValue(section, key);
    double value = def;
    return text && TryStrToSkinFloat(*text, value) ? value : def;
}

void TMemIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    Section& target = SectionForWrite(section);
    std::string name = OneLine(key);
    const auto line = target.keyIndex.find(name);
    // An existing key keeps its line and its position; only the value changes.
    if (line != target.keyIndex.end()) {
        target.lines[line->second].value = OneLine(value);
        return;
    }
    // A new key is indexed at the position it is about to take, then appended at the end of the
    // section.
    target.keyIndex.emplace(name, target.lines.size());
    target.lines.push_back({std::move(name), OneLine(value), true});
}

void TMemIniFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, std::to_string(value));
}

void TMemIniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "TRUE" : "FALSE");
}

void TMemIniFile::WriteFloat(std::string_view section, std::string_view key, double value)
{
    WriteString(section, key, SkinFloatToStr(value));
}

bool TMemIniFile::SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }

bool TMemIniFile::ValueExists(std::string_view section, std::string_view key) const
{
    return FindValue(section, key) != nullptr;
}

std::vector<std::string> TMemIniFile::ReadSections() const
{
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const Section& section : sections_)
        names.push_back(section.name);
    return names;
}

std::vector<std::string> TMemIniFile::ReadSection(std::string_view section) const
{
    std::vector<std::string> keys;
    if (const Section* found = FindSection(section))
        for (const Line& line : found->lines)
            if (line.hasValue)
                keys.push_back(line.key);
    return keys;
}

std::vector<std::pair<std::string, std::string>> TMemIniFile::ReadSectionValues(std::string_view section) const
{
    std::vector<std::pair<std::string, std::string>> values;
    if (const Section* found = FindSection(section))
        for (const Line& line : found->lines)
            if (line.hasValue)
                values.emplace_back(line.key, line.value);
    return values;
}

void TMemIniFile::EraseSection(std::string_view section)
{
    const auto found = sectionIndex_.find(section);
    if (found == sectionIndex_.end())
        return;
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(found->second));
    // Erasing shifts every later section down by one, so the whole name-to-position index is
    // rebuilt.
    ReindexSections();
}

void TMemIniFile::DeleteKey(std::string_view section, std::string_view key)
{
    Section* found = FindSection(section);
    if (!found)
        return;
    // Every line with that key is removed, duplicates included, while comment lines stay. Reindex
    // then recomputes the positions that shifted.
    std::erase_if(found->lines, [&](const Line& line) { return line.hasValue && NoCaseEqual()(line.key, key); });
    found->Reindex();
}

void TMemIniFile::Clear()
{
    preamble_.clear();
    sections_.clear();
    sectionIndex_.clear();
}

std::vector<std::string> TMemIniFile::ReadStringList(std::string_view section, std::string_view name) const
{
    return ReadStringList(section, name, {});
}

std::vector<std::string> TMemIniFile::ReadStringList(std::string_view section, std::string_view name,
                                                     const std::vector<std::string>& def) const
{
    const std::string prefix(name);
    const std::string* countText = FindValue(section, prefix + "Count");
    if (!countText)
        return def;
    int count = 0;
    if (!TryStrToSkinInt(*countText, count))
        return {};
    if (count == 0)
        return def;
    std::vector<std::string> lines;
    // A negative count runs no iterations and gives an empty list. A larger count is capped at
    // kMaxStringListLines (65536), and each missing item reads as "".
    for (int i = 0; i < std::min(count, kMaxStringListLines); ++i)
        lines.push_back(ReadString(section, prefix + "Item" + std::to_string(i), ""));
    return lines;
}

void TMemIniFile::WriteStringList(std::string_view section, std::string_view name, const std::vector<std::string>& lines)
{
    const std::string prefix(name);
    const int oldCount = ReadInteger(section, prefix + "Count", 0);
    // Items from the new length up to the old count are deleted first. Example: shrinking from 5
    // lines to 2 deletes Item2 to Item4, so no stale items remain.
    for (int i = static_cast<int>(lines.size()); i < std::min(oldCount, kMaxStringListLines); ++i)
        DeleteKey(section, prefix + "Item" + std::to_string(i));
    // The count is written before the items, so in a new section NAMECount comes first in file
    // order.
    WriteInteger(section, prefix + "Count", static_cast<int>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i)
        WriteString(section, prefix + "Item" + std::to_string(i), lines[i]);
}
