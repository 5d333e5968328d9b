#include "skinfiles/sInheritance.h"

#include "skinfiles/TMemIniFile.h"
#include "skinfiles/sStoreUtils.h"

#include <algorithm>
#include <cstdint>

namespace {

enum TWalkState : std::uint8_t { unseen, onPath, finished };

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
            const int parent = parents[std::size_t(node)];
            node = parent >= 0 && std::size_t(parent) < parents.size() ? parent : -1;
        }
        auto tailEnd = path.end();
        if (node >= 0 && state[std::size_t(node)] == onPath) {
            tailEnd = std::find(path.begin(), path.end(), node);
            visitLoop(tailEnd, path.end());
        }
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
        if (owner == end)
            return;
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
        const int parent = parents[std::size_t(node)];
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

TsInheritedValues::TsInheritedValues(const TMemIniFile& ini) : ini_(ini), sections_(ini.ReadSections())
{
    std::unordered_map<std::string, int> byName;
    for (std::size_t i = 0; i < sections_.size(); ++i)
        byName.emplace(UpperCaseAscii(sections_[i]), int(i));
    parents_.reserve(sections_.size());
    for (const std::string& section : sections_) {
        const std::string parent = ini.ReadString(section, "PARENTCLASS", "");
        const bool named = !parent.empty() && IsInheritableText(parent);
        const auto found = named ? byName.find(UpperCaseAscii(parent)) : byName.end();
        parents_.push_back(found == byName.end() ? -1 : found->second);
    }
}

const std::vector<int>& TsInheritedValues::Owners(const std::string& key, TKind kind)
{
    auto [cached, added] = owners_.try_emplace({key, kind});
    if (!added)
        return cached->second;
    std::vector<bool> has(sections_.size());
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (!ini_.ValueExists(sections_[i], key))
            continue;
        const std::string value = ini_.ReadString(sections_[i], key, "");
        has[i] = kind == TKind::Text ? IsInheritableText(value) : InheritableInteger(value).has_value();
    }
    cached->second = FirstAlongParents(parents_, has);
    return cached->second;
}

std::string TsInheritedValues::String(std::size_t section, const std::string& key, std::string_view def)
{
    const int owner = Owners(key, TKind::Text)[section];
    return owner < 0 ? std::string(def) : ini_.ReadString(sections_[std::size_t(owner)], key, "");
}

bool TsInheritedValues::Bool(std::size_t section, const std::string& key, bool def)
{
    const int owner = Owners(key, TKind::Text)[section];
    return owner < 0 ? def : UpperCaseAscii(ini_.ReadString(sections_[std::size_t(owner)], key, "")) == "TRUE";
}

int TsInheritedValues::Integer(std::size_t section, const std::string& key, int def)
{
    const int owner = Owners(key, TKind::Integer)[section];
    return owner < 0 ? def : *InheritableInteger(ini_.ReadString(sections_[std::size_t(owner)], key, ""));
}
