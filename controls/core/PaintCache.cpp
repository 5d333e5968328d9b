/*
 * Caches painted pictures under byte-string keys. TPaintKey writes values with fixed widths or
 * length prefixes, and writes pixel areas as two 64-bit digests. TPaintCache holds entries in a
 * most-recently-used list, with a hash index of string views into the entries' own keys, under a
 * byte budget. Owners are watched through their destroyed signal, so their pictures are dropped
 * before their address is reused.
 */
#include "controls/core/PaintCache.h"

#include <cstring>

namespace {

// Two independent 64-bit mixes over the bytes: 128 bits, so two different
// backgrounds meeting in one key is not a practical concern.
struct TDigest
{
    std::uint64_t A = 0x243F6A8885A308D3u;
    std::uint64_t B = 0x13198A2E03707344u;

    // Each word is mixed into two states by different operations, one multiply and shift, one add,
    // rotate and multiply.
    void Word(std::uint64_t word)
    {
        A = (A ^ word) * 0x9E3779B97F4A7C15u;
        A ^= A >> 29;
        B += word * 0xC2B2AE3D27D4EB4Fu;
        B = ((B << 31) | (B >> 33)) * 0x165667B19E3779F9u;
    }

    void Bytes(const std::uint8_t* data, std::size_t count)
    {
        // Whole 8-byte words first; memcpy reads them without needing alignment.
        for (; count >= 8; data += 8, count -= 8) {
            std::uint64_t word;
            std::memcpy(&word, data, 8);
            Word(word);
        }
        // The tail word is always mixed, even for zero bytes left. It starts as the count left,
        // and those bytes are copied over it from its second byte on. With 13 bytes: one full
        // word, then a tail word of count 5 and the last 5 bytes.
        std::uint64_t tail = count;
        std::memcpy(reinterpret_cast<std::uint8_t*>(&tail) + 1, data, count);
        Word(tail);
    }
};

TRect Clipped(const TRect& area, const TBitmap& bitmap)
{
    const TRect part = ClampRect(area, bitmap.Width(), bitmap.Height());
    // No overlap gives an empty rectangle, so the pixel loop runs zero times.
    return part.Width() > 0 && part.Height() > 0 ? part : TRect{};
}

} // namespace

TPaintKey& TPaintKey::Add(std::int64_t value)
{
    // A fixed 8 bytes in machine order, so a value needs no length prefix.
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    return *this;
}

TPaintKey& TPaintKey::Add(std::string_view text)
{
    // The length prefix keeps "ab" then "c" apart from "a" then "bc".
    Add(std::int64_t(text.size()));
    bytes_.append(text);
    return *this;
}

TPaintKey& TPaintKey::AddPixels(const TBitmap& bitmap, TRect area)
{
    const TRect part = Clipped(area, bitmap);
    // Where the area lies does not count, only what it holds.
    Add(area.Width()).Add(area.Height()).Add(part.Left - area.Left).Add(part.Top - area.Top);
    Add(part.Width()).Add(part.Height()).Add(bitmap.BytesPerPixel());
    TDigest digest;
    const std::size_t pixel = std::size_t(bitmap.BytesPerPixel());
    // Row by row, so any stride padding stays out of the digest; the digest runs on across rows.
    for (int y = part.Top; y < part.Bottom; ++y)
        digest.Bytes(bitmap.ScanLine(y) + std::size_t(part.Left) * pixel, std::size_t(part.Width()) * pixel);
    return Add(std::int64_t(digest.A)).Add(std::int64_t(digest.B));
}

std::size_t PictureBytes(const TBitmap& picture)
{
    // Counts the stride, padding included, against the budget.
    return picture.Empty() ? 0 : std::size_t(picture.Stride()) * std::size_t(picture.Height());
}

TPaintCache& TPaintCache::Shared()
{
    // Never destroyed: widgets and skins may go after the static objects of the style.
    static auto* shared = new TPaintCache;
    return *shared;
}

TPaintCache::TPaintCache(std::size_t budget) : budget_(budget) {}

std::shared_ptr<const TBitmap> TPaintCache::Find(const TPaintKey& key)
{
    const auto found = index_.find(key.Bytes());
    if (found == index_.end())
        return nullptr;
    // splice moves the node to the front without invalidating iterators, so the index stays valid.
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->Picture;
}

std::shared_ptr<const TBitmap> TPaintCache::Keep(const TPaintKey& key, const QObject* owner, TBitmap picture)
{
    auto shared = std::make_shared<const TBitmap>(std::move(picture));
    const std::size_t bytes = PictureBytes(*shared);
    // Too large to keep: handed back, but not stored and its owner not watched.
    if (bytes > budget_)
        return shared;
    Watch(owner);
    // An entry under the same key goes first, or emplace would find the key taken and its bytes
    // would be counted twice.
    if (const auto old = index_.find(key.Bytes()); old != index_.end())
        Erase(old->second);
    entries_.push_front(TEntry{key.Bytes(), owner, shared, bytes});
    // The index key views the node's own Key string, which stays put while the node is in the
    // list.
    index_.emplace(entries_.front().Key, entries_.begin());
    bytes_ += bytes;
    // The new entry fits the budget alone, so trimming takes older ones and never this one.
    Trim();
    return shared;
}

void TPaintCache::Watch(const QObject* owner)
{
    // A null owner's entries are only dropped by trimming or Clear.
    if (!owner || !watched_.insert(owner).second)
        return;
    // context_ as receiver ends the connection with the store, so the lambda never runs on a
    // destroyed store.
    QObject::connect(owner, &QObject::destroyed, &context_, [this, owner] {
        ForgetOwner(owner);
        watched_.erase(owner);
    });
}

void TPaintCache::ForgetOwner(const QObject* owner)
{
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        // next is taken first because Erase invalidates entry.
        const auto next = std::next(entry);
        if (entry->Owner == owner)
            Erase(entry);
        entry = next;
    }
}

void TPaintCache::Clear()
{
    index_.clear();
    entries_.clear();
    bytes_ = 0;
}

void TPaintCache::SetBudget(std::size_t bytes)
{
    // Lowering the budget evicts at once; zero empties the store.
    budget_ = bytes;
    Trim();
}

void TPaintCache::Trim()
{
    while (bytes_ > budget_ && !entries_.empty())
        Erase(std::prev(entries_.end()));
}

void TPaintCache::Erase(TEntries::iterator entry)
{
    bytes_ -= entry->Bytes;
    // The index goes before the node, whose Key its view points into.
    index_.erase(entry->Key);
    entries_.erase(entry);
}
