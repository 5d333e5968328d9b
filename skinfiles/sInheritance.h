#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TMemIniFile;

// For every node of a parent graph (parents[i] is the index of i's parent, or
// -1), the first node that has a value, walking i, its parent, its grandparent
// ... and visiting each node at most once, so that a looping chain ends; -1
// when the walk finds none. One pass over all nodes however long the chains.
std::vector<int> FirstAlongParents(const std::vector<int>& parents, const std::vector<bool>& has);

// The loops of a parent graph, each once, as the nodes in walking order
// starting from the node of the loop that is reached first.
std::vector<std::vector<int>> ParentLoops(const std::vector<int>& parents);

// What counts as a stored value when inherited values are looked up: for text
// and booleans any value except the marker "?", for integers and colours a
// number by the integer rule other than -1.
bool IsInheritableText(std::string_view value);
std::optional<int> InheritableInteger(std::string_view value);

// Reads keys of every section of a skin document with PARENTCLASS inheritance.
// Each key is resolved for all sections at once and kept, so a chain is walked
// once per key rather than once per section and key.
class TsInheritedValues
{
public:
    explicit TsInheritedValues(const TMemIniFile& ini);

    // Sections are numbered in file order, as TMemIniFile numbers them.
    std::string String(std::size_t section, std::string_view key, std::string_view def);
    bool Bool(std::size_t section, std::string_view key, bool def);
    int Integer(std::size_t section, std::string_view key, int def);
    // The section whose stored value the reads above take, or -1 when they
    // give the default.
    int TextOwner(std::size_t section, std::string_view key) { return Owned(key, TKind::Text).Owners[section]; }
    int IntegerOwner(std::size_t section, std::string_view key) { return Owned(key, TKind::Integer).Owners[section]; }

private:
    enum class TKind { Text, Integer };
    // One key resolved for every section.
    struct TOwned
    {
        std::vector<int> Owners;                // the section whose stored value applies, or -1
        std::vector<const std::string*> Values; // each section's own stored value, if it counts
        std::vector<int> Numbers;               // for integers, each section's own value read
    };
    const TOwned& Owned(std::string_view key, TKind kind);

    const TMemIniFile& ini_;
    std::vector<int> parents_;
    // By kind, then key; found without making a string of the key, which
    // every section asks for again.
    std::map<std::string, TOwned, std::less<>> owned_[2];
};
