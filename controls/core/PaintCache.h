#pragma once

#include "graphics/TBitmap.h"
#include "graphics/TRect.h"

#include <QObject>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

// Everything a cached picture was painted from, as one byte string: two
// pictures with equal keys hold the same pixels. Each value is written with
// its length or fixed width, so no two different lists of values make one key.
class TPaintKey
{
public:
    TPaintKey& Add(std::int64_t value);
    TPaintKey& Add(std::string_view text);
    // The pixels of area in bitmap (clipped to it), as a 128-bit digest with
    // the area's size, wherever the area lies: a parent's background beneath
    // a control.
    TPaintKey& AddPixels(const TBitmap& bitmap, TRect area);
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Pictures that several widgets would paint alike (same section, state,
// size, device ratio, skin, background beneath, content), kept once for all
// of them and found by their key. The store holds at most its byte budget
// and lets the pictures used longest ago go first. A widget showing a
// picture keeps it alive after the store let it go; the next paint of such a
// widget finds it no more and paints it again.
class TPaintCache
{
public:
    // The one store of the process.
    static TPaintCache& Shared();

    explicit TPaintCache(std::size_t budget = DefaultBudget);
    TPaintCache(const TPaintCache&) = delete;
    TPaintCache& operator=(const TPaintCache&) = delete;

    // The picture kept under key, now the most recently used; null when none.
    std::shared_ptr<const TBitmap> Find(const TPaintKey& key);
    // Keeps picture under key for owner (the skin manager it was painted
    // with) and returns it; pictures beyond the budget are let go, oldest
    // first (a picture larger than the whole budget is returned but not kept).
    std::shared_ptr<const TBitmap> Keep(const TPaintKey& key, const QObject* owner, TBitmap picture);
    // The skin's look changed: none of its pictures is found again. Also
    // done when the owner is destroyed, as another may take its address.
    void ForgetOwner(const QObject* owner);
    void Clear();

    void SetBudget(std::size_t bytes);
    std::size_t Budget() const { return budget_; }
    // The bytes of the pictures the store holds.
    std::size_t Bytes() const { return bytes_; }
    std::size_t Count() const { return entries_.size(); }
    // Calls visit for every picture the store holds.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        for (const TEntry& entry : entries_)
            visit(*entry.Picture);
    }

    static constexpr std::size_t DefaultBudget = 4u << 20;

private:
    struct TEntry
    {
        std::string Key;
        const QObject* Owner = nullptr;
        std::shared_ptr<const TBitmap> Picture;
        std::size_t Bytes = 0;
    };
    using TEntries = std::list<TEntry>; // most recently used first

    void Trim();
    void Erase(TEntries::iterator entry);
    void Watch(const QObject* owner);

    std::size_t budget_;
    std::size_t bytes_ = 0;
    TEntries entries_;
    std::unordered_map<std::string_view, TEntries::iterator> index_; // views into the entries' keys
    std::unordered_set<const QObject*> watched_;
    QObject context_; // ends the watch of owners with the store
};

// The bytes a bitmap's pixels take.
std::size_t PictureBytes(const TBitmap& picture);
