/*
 * Resolves PARENTCLASS inheritance for all sections at once. The constructor turns each section's
 * PARENTCLASS into a parent index. Owned reads one key from every section and marks the sections
 * whose value counts. FirstAlongParents then gives each section its nearest holder along the
 * chain, and the result is cached per kind and key. WalkParents is the one traversal behind
 * FirstAlongParents and ParentLoops: it hands each loop over whole and every other node after its
 * parent, so each answer can be built from the parent's.
 */
#include "skinfiles/sInheritance.h"

#include "skinfiles/TMemIniFile.h"
#include "skinfiles/sStoreUtils.h"

#include <algorithm>
#include <cstdint>

namespace {

// onPath marks the nodes of the chain followed from the current start; reaching one again means
// the chain has closed a loop, while reaching a finished node means its answer is already known.
enum TWalkState : std::uint8_t { unseen, onPath, finished };

// A parent outside the graph counts as none.
int ParentOf(const std::vector<int>& parents, int node)
{
    const int parent = parents[std::size_t(node)];
    return parent >= 0 && std::size_t(parent) < parents.size() ? parent : -1;
}

// Walks every chain once. visitLoop(first, last) gets each loop as a range of
// the current path; visitTail(node) gets every other node after its parent.
template <typename VisitLoop, typename VisitTail>
void WalkParents(const std::vector<int>& parents, VisitLoop visitLoop, VisitTail visitTail)
{
    std::vector<TWalkState> state(parents.size(), unseen);
    std::vector<int> path;
    for (std::size_t start = 0; start < parents.size(); ++start) {
        int node = int(start);
        while (node >= 0 && state[std::size_t(node)] == unseen) {
            state[std::size_t(node)] = onPath;
            path.push_back(node);
            node = ParentOf(parents, node);
        }
        auto tailEnd = path.end();
        // The loop runs from the repeated node to the end of the path: for path a, b, c where c's
        // parent is b, the loop is b, c and a is the tail.
        if (node >= 0 && state[std::size_t(node)] == onPath) {
            tailEnd = std::find(path.begin(), path.end(), node);
            visitLoop(tailEnd, path.end());
        }
        // Tail nodes go from the end of the tail back to the start, so each node's parent (in the
        // loop, finished earlier, or just visited) is handled before the node itself.
        for (auto it = tailEnd; it != path.begin();)
            visitTail(*--it);
        for (int visited : path)
            state[std::size_t(visited)] = finished;
        path.clear();
    }
}

} // namespace

std::vector<int> FirstAlongParents(const std::vector<int>& parents, const std::vector<bool>& has)
{
    std::vector<int> first(parents.size(), -1);
    auto visitLoop = [&](auto begin, auto end) {
        // Around a loop, each node's answer is the next node with a value,
        // itself included: one walk backwards from a node that has one.
        const auto owner = std::find_if(begin, end, [&](int node) { return has[std::size_t(node)]; });
        // A loop with no value leaves its nodes at -1, and tails leading into it then take that -1
        // from their parents.
        if (owner == end)
            return;
        // Example: loop a, b, c (c's parent is a) with only b holding a value: start is 1, and the
        // steps visit b, a, c, giving b to all three.
        const std::size_t size = std::size_t(end - begin);
        const std::size_t start = std::size_t(owner - begin);
        int next = *owner;
        for (std::size_t step = 0; step < size; ++step) {
            const int node = begin[(start + size - step) % size];
            if (has[std::size_t(node)])
                next = node;
            first[std::size_t(node)] = next;
        }
    };
    auto visitTail = [&](int node) {
        const int parent = ParentOf(parents, node);
        first[std::size_t(node)] = has[std::size_t(node)] ? node : parent >= 0 ? first[std::size_t(parent)] : -1;
    };
    WalkParents(parents, visitLoop, visitTail);
    return first;
}

std::vector<std::vector<int>> ParentLoops(const std::vector<int>& parents)
{
    std::vector<std::vector<int>> loops;
    WalkParents(parents, [&](auto begin, auto end) { loops.emplace_back(begin, end); }, [](int) {});
    return loops;
}

bool IsInheritableText(std::string_view value)
{
    return value != "?";
}

std::optional<int> InheritableInteger(std::string_view value)
{
    int number = 0;
    if (TryStrToSkinInt(value, number) && number != -1)
        return number;
    return std::nullopt;
}

TsInheritedValues::TsInheritedValues(const TMemIniFile& ini) : ini_(ini)
{
    // Names are matched in upper case; when two names differ only in case, emplace keeps the
    // first, so a PARENTCLASS reaches the earlier section.
    std::unordered_map<std::string, int> byName;
    byName.reserve(ini.SectionCount());
    for (std::size_t i = 0; i < ini.SectionCount(); ++i)
        byName.emplace(UpperCaseAscii(ini.SectionName(i)), int(i));
    parents_.reserve(ini.SectionCount());
    for (std::size_t i = 0; i < ini.SectionCount(); ++i) {
        const std::string* parent = ini.ValueAt(i, "PARENTCLASS");
        // An absent, empty or "?" PARENTCLASS, or one naming no section, gives -1: no parent.
        const bool named = parent && !parent->empty() && IsInheritableText(*parent);
        const auto found = named ? byName.find(UpperCaseAscii(*parent)) : byName.end();
        parents_.push_back(found == byName.end() ? -1 : found->second);
    }
}

// The stored values found while looking for owners are kept, integers read,
// so that reading a key for each section looks nothing up again.
const TsInheritedValues::TOwned& TsInheritedValues::Owned(std::string_view key, TKind kind)
{
    auto& byKey = owned_[std::size_t(kind)];
    if (const auto cached = byKey.find(key); cached != byKey.end())
        return cached->second;
    TOwned owned;
    owned.Values.resize(parents_.size());
    if (kind == TKind::Integer)
        owned.Numbers.resize(parents_.size());
    std::vector<bool> has(parents_.size());
    for (std::size_t i = 0; i < parents_.size(); ++i) {
        const std::string* value = ini_.ValueAt(i, key);
        if (!value)
            continue;
        // For text, any stored value except "?" counts; for integers only one InheritableInteger
        // accepts, so "abc" or -1 lets the parent's value show through.
        if (kind == TKind::Text) {
            has[i] = IsInheritableText(*value);
        } else if (const std::optional<int> number = InheritableInteger(*value)) {
            has[i] = true;
            owned.Numbers[i] = *number;
        }
        if (has[i])
            owned.Values[i] = value;
    }
    owned.Owners = FirstAlongParents(parents_, has);
    // std::map nodes do not move when later keys are added, so references returned earlier stay
    // valid; an entry is built once and never rebuilt.
    return byKey.emplace(std::string(key), std::move(owned)).first->second;
}

std::string TsInheritedValues::String(std::size_t section, std::string_view key, std::string_view def)
{
    const TOwned& owned = Owned(key, TKind::Text);
    const int owner = owned.Owners[section];
    return owner < 0 ? std::string(def) : *owned.Values[std::size_t(owner)];
}

bool TsInheritedValues::Bool(std::size_t section, std::string_view key, bool def)
{
    const TOwned& owned = Owned(key, TKind::Text);
    const int owner = owned.Owners[section];
    // Only "TRUE" in any ASCII case gives true; any other stored value, "1" included, gives false
    // rather than def.
    return owner < 0 ? def : UpperCaseAscii(*owned.Values[std::size_t(owner)]) == "TRUE";
}

int TsInheritedValues::Integer(std::size_t section, std::string_view key, int def)
{
    const TOwned& owned = Owned(key, TKind::Integer);
    const int owner = owned.Owners[section];
    return owner < 0 ? def : owned.Numbers[std::size_t(owner)];
}
