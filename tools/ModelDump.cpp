/*
 * Turns a loaded skin model into a tree of TDumpNode values and writes that tree either as JSON or
 * as indented name: value lines. The small builders below each wrap one value kind, and ModelNode
 * assembles the record for the whole model. The three large arrays become Stream nodes whose items
 * are built from the model only when a writer reaches them, so the model must stay alive until
 * writing ends. Both writers walk the tree recursively and append to one TDumpSink buffer. That
 * buffer goes to the file whenever it passes a megabyte and once more at the end, and any write
 * failure is remembered for the final result.
 */
#include "tools/ModelDump.h"

#include "engine/TsSkinModel.h"
#include "skinfiles/sStoreUtils.h"

#include <algorithm>
#include <cstdio>

namespace {

TDumpNode Integer(long long value)
{
    TDumpNode n;
    n.kind = TDumpNode::Kind::Integer;
    n.integer = value;
    return n;
}

TDumpNode Real(double value)
{
    TDumpNode n;
    n.kind = TDumpNode::Kind::Real;
    n.real = value;
    return n;
}

TDumpNode Boolean(bool value)
{
    TDumpNode n;
    n.kind = TDumpNode::Kind::Boolean;
    n.boolean = value;
    return n;
}

TDumpNode Text(const std::string& value)
{
    TDumpNode n;
    n.kind = TDumpNode::Kind::Text;
    n.text = value;
    return n;
}

// Colours as the decimal integers skins store (system colours and -1 negative),
// or with hex as "#RRGGBB", red first as designers read it; values that are
// no red, green and blue (absent, none) stay integers either way.
TDumpNode Color(TColor value, bool hex)
{
    // Values above 0xFFFFFF carry more than red, green and blue, so they keep the integer form.
    // The cast to a 32-bit signed integer makes a value with the top bit set print as a negative
    // number. Without hex every colour takes this path, so the output matches the numbers stored
    // in skin files.
    if (!hex || value > 0xFFFFFF)
        return Integer(std::int32_t(value));
    return Text(HtmlColorString(value));
}

TDumpNode List(std::vector<TDumpNode> items)
{
    TDumpNode n;
    n.kind = TDumpNode::Kind::List;
    n.items = std::move(items);
    return n;
}

TDumpNode Record(std::vector<std::pair<std::string, TDumpNode>> fields)
{
    TDumpNode n;
    n.kind = TDumpNode::Kind::Record;
    n.fields = std::move(fields);
    return n;
}

TDumpNode Rect(const TRect& r)
{
    return List({Integer(r.Left), Integer(r.Top), Integer(r.Right), Integer(r.Bottom)});
}

TDumpNode Bitmap(const TBitmap* bmp)
{
    // A missing bitmap becomes a default Null node, which is written as null in JSON and as name:
    // null in text.
    if (!bmp)
        return {};
    // BitsPerPixel is derived from the byte count, so a bitmap of 3 bytes per pixel reports 24.
    return Record({{"Width", Integer(bmp->Width())},
                   {"Height", Integer(bmp->Height())},
                   {"BitsPerPixel", Integer(bmp->BytesPerPixel() * 8)}});
}

TDumpNode FontColors(const TsFontColors& colors, bool hex)
{
    std::vector<TDumpNode> items;
    // Reads entries 1 through 5 in order, so the list always has five items and its first item is
    // colors[1].
    for (int i = 1; i <= 5; ++i)
        items.push_back(Color(colors[i], hex));
    return List(std::move(items));
}

TDumpNode Gradient(const TsGradArray& steps, bool hex)
{
    std::vector<TDumpNode> items;
    // Gives one record per step in the array's order. Color1 and Color2 follow the hex rule, while
    // Percent, Mode and Reserved stay plain integers.
    for (const GradientStep& s : steps)
        items.push_back(Record({{"Color1", Color(s.Color1, hex)},
                                {"Color2", Color(s.Color2, hex)},
                                {"Percent", Integer(s.Percent)},
                                {"Mode", Integer(s.Mode)},
                                {"Reserved", Integer(s.Reserved)}}));
    return List(std::move(items));
}

TDumpNode Section(const TsGeneralData& d, bool hex)
{
    // The hex flag reaches Color, HotColor, both font colour lists and both gradient arrays; every
    // other field is written the same either way.
    return Record({{"ParentClass", Text(d.ParentClass)},
                   {"SectionName", Text(d.SectionName)},
                   {"Color", Color(d.Color, hex)},
                   {"FontColor", FontColors(d.FontColor, hex)},
                   {"HotFontColor", FontColors(d.HotFontColor, hex)},
                   {"GiveOwnFont", Boolean(d.GiveOwnFont)},
                   {"GlowCount", Integer(d.GlowCount)},
                   {"GlowMargin", Integer(d.GlowMargin)},
                   {"ReservedBoolean", Boolean(d.ReservedBoolean)},
                   {"Transparency", Integer(d.Transparency)},
                   {"GradientPercent", Integer(d.GradientPercent)},
                   {"GradientData", Text(d.GradientData)},
                   {"GradientArray", Gradient(d.GradientArray, hex)},
                   {"ImagePercent", Integer(d.ImagePercent)},
                   {"ShowFocus", Boolean(d.ShowFocus)},
                   {"FadingEnabled", Boolean(d.FadingEnabled)},
                   {"FadingIterations", Integer(d.FadingIterations)},
                   {"HotColor", Color(d.HotColor, hex)},
                   {"HotTransparency", Integer(d.HotTransparency)},
                   {"HotGradientPercent", Integer(d.HotGradientPercent)},
                   {"HotGradientData", Text(d.HotGradientData)},
                   {"HotGradientArray", Gradient(d.HotGradientArray, hex)},
                   {"HotImagePercent", Integer(d.HotImagePercent)},
                   {"BorderIndex", Integer(d.BorderIndex)},
                   {"ImgTopLeft", Integer(d.ImgTopLeft)},
                   {"ImgTopRight", Integer(d.ImgTopRight)},
                   {"ImgBtmLeft", Integer(d.ImgBtmLeft)},
                   {"ImgBtmRight", Integer(d.ImgBtmRight)}});
}

TDumpNode Mask(const TsMaskData& m)
{
    // Masks and patterns hold no colours and take no hex flag, which lets ModelNode pass Mask and
    // Pattern to ListOf directly.
    return Record({{"Bmp", Bitmap(m.Bmp.get())},
                   {"SectionName", Text(m.SectionName)},
                   {"PropertyName", Text(m.PropertyName)},
                   {"R", Rect(m.R)},
                   {"ImageCount", Integer(m.ImageCount)},
                   {"MaskType", Integer(m.MaskType)},
                   {"BorderWidth", Integer(m.BorderWidth)},
                   {"StretchMode", Integer(m.StretchMode)},
                   {"ImgType", Integer(m.ImgType)},
                   {"WL", Integer(m.WL)},
                   {"WT", Integer(m.WT)},
                   {"WR", Integer(m.WR)},
                   {"WB", Integer(m.WB)}});
}

TDumpNode Pattern(const TsPatternData& p)
{
    return Record({{"Img", Bitmap(p.Img.get())},
                   {"SectionName", Text(p.SectionName)},
                   {"PropertyName", Text(p.PropertyName)}});
}

TDumpNode SkinData(const TsSkinData& s, bool hex)
{
    return Record({{"SkinPath", Text(s.SkinPath)},
                   {"Active", Boolean(s.Active)},
                   {"Version", Real(s.Version)},
                   {"Author", Text(s.Author)},
                   {"Description", Text(s.Description)},
                   {"Shadow1Color", Color(s.Shadow1Color, hex)},
                   {"Shadow1Offset", Integer(s.Shadow1Offset)},
                   {"Shadow1Blur", Integer(s.Shadow1Blur)},
                   {"Shadow1Transparency", Integer(s.Shadow1Transparency)},
                   {"BorderColor", Color(s.BorderColor, hex)},
                   {"TitleIconSpacing", Integer(s.TitleIconSpacing)},
                   {"TitleIconVAlign", Integer(s.TitleIconVAlign)},
                   {"TitleIconRight", Integer(s.TitleIconRight)},
                   {"TitleIconLeft", Integer(s.TitleIconLeft)},
                   {"CloseGlowCount", Integer(s.CloseGlowCount)},
                   {"CloseGlowMargin", Integer(s.CloseGlowMargin)},
                   {"MaxGlowCount", Integer(s.MaxGlowCount)},
                   {"MaxGlowMargin", Integer(s.MaxGlowMargin)},
                   {"MinGlowCount", Integer(s.MinGlowCount)},
                   {"MinGlowMargin", Integer(s.MinGlowMargin)}});
}

TDumpNode StdIndexes(const TsStdIndexes& x)
{
    std::vector<std::pair<std::string, TDumpNode>> fields;
// Each name in the two index lists becomes one field, keyed by the stringized name and valued by
// that member of x read as an integer. Names from the _16 list come first, then those from the _32
// list, and that is the order written.
#define VESPIRA_DUMP_FIELD(name, ...) fields.push_back({#name, Integer(x.name)});
    VESPIRA_STD_INDEXES_16(VESPIRA_DUMP_FIELD)
    VESPIRA_STD_INDEXES_32(VESPIRA_DUMP_FIELD)
#undef VESPIRA_DUMP_FIELD
    return Record(std::move(fields));
}

template <typename Array, typename F>
TDumpNode ListOf(const Array& array, F node)
{
    // Only the count and a generator are stored. The generator captures array by reference, so the
    // array must outlive the node and every write of it. node is copied into the lambda, so a
    // temporary lambda passed in, such as ModelNode's section, stays valid.
    TDumpNode n;
    n.kind = TDumpNode::Kind::Stream;
    n.count = array.size();
    n.item = [&array, node](std::size_t i) { return node(array[i]); };
    return n;
}

// Output gathered in pieces and written out whenever enough has gathered.
class TDumpSink
{
public:
    explicit TDumpSink(std::FILE* file) : file_(file) {}
    std::string& Text() { return text_; }
    // Writes the buffer only once it holds at least atLeast bytes (1 MiB by default), so callers
    // can spill after every list item without a write each time. A short write clears ok_ for
    // good. The text is dropped either way, so the buffer never grows without bound.
    void Spill(std::size_t atLeast = 1 << 20)
    {
        if (text_.size() < atLeast)
            return;
        ok_ = std::fwrite(text_.data(), 1, text_.size(), file_) == text_.size() && ok_;
        text_.clear();
    }
    bool Finish()
    {
        // Spill(0) always writes, since no size is below zero, so whatever remains reaches the
        // file before the flush. The result is false if any earlier write or the flush failed.
        Spill(0);
        return std::fflush(file_) == 0 && ok_;
    }

private:
    std::FILE* file_;
    std::string text_;
    bool ok_ = true;
};

// The items of a list or stream, made one at a time.
template <typename Visit>
void ForEachItem(const TDumpNode& node, Visit visit)
{
    // Stream items are generated afresh for each index and passed as temporaries, so visit must
    // not keep a reference to an item past its call.
    if (node.kind == TDumpNode::Kind::Stream)
        for (std::size_t i = 0; i < node.count; ++i)
            visit(i, node.item(i));
    else
        for (std::size_t i = 0; i < node.items.size(); ++i)
            visit(i, node.items[i]);
}

std::size_t ItemCount(const TDumpNode& node)
{
    return node.kind == TDumpNode::Kind::Stream ? node.count : node.items.size();
}

// 8-bit text is Latin-1: each byte becomes the character of the same number.
void AppendJsonString(std::string& out, const std::string& text)
{
    out += '"';
    // Reading each byte as unsigned keeps bytes from 0x80 up positive, so the range tests below
    // sort them correctly.
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else if (c < 0x80) {
            out += char(c);
        } else {
            // Bytes 0x80 to 0xFF become two-byte UTF-8. For 0xE9 that gives 0xC0|3 = 0xC3, then
            // 0x80|0x29 = 0xA9.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    out += '"';
}

std::string Scalar(const TDumpNode& node)
{
    // Only kinds written as bare words or numbers reach here, because both callers handle Text,
    // List, Record and Stream first. Those kinds would yield an empty string.
    switch (node.kind) {
    case TDumpNode::Kind::Null: return "null";
    case TDumpNode::Kind::Integer: return std::to_string(node.integer);
    case TDumpNode::Kind::Real: return SkinFloatToStr(node.real);
    case TDumpNode::Kind::Boolean: return node.boolean ? "true" : "false";
    default: return "";
    }
}

void AppendJson(TDumpSink& sink, const TDumpNode& node, int depth)
{
    std::string& out = sink.Text();
    // indent prefixes this node's children and closing prefixes its closing bracket; at depth 1
    // these are four and two spaces.
    const std::string indent(std::size_t(depth + 1) * 2, ' ');
    const std::string closing(std::size_t(depth) * 2, ' ');
    switch (node.kind) {
    case TDumpNode::Kind::Text:
        AppendJsonString(out, node.text);
        return;
    case TDumpNode::Kind::List:
    case TDumpNode::Kind::Stream: {
        // Only a List made entirely of integers prints on one line, such as a Rect shown as [0, 0,
        // 120, 40]. A Stream is always laid out one item per line, which needs no look at its
        // items. With hex, font colour lists hold Text items and so take the multi-line layout.
        const bool flat = node.kind == TDumpNode::Kind::List &&
                          std::all_of(node.items.begin(), node.items.end(),
                                      [](const TDumpNode& n) { return n.kind == TDumpNode::Kind::Integer; });
        out += '[';
        ForEachItem(node, [&](std::size_t i, const TDumpNode& item) {
            // In the multi-line layout the first item opens a new line at indent, and in the flat
            // layout it gets nothing. Each later item adds a comma and the same separator.
            sink.Text() += i ? (flat ? ", " : ",\n" + indent) : (flat ? "" : "\n" + indent);
            AppendJson(sink, item, depth + 1);
            // Spilling after each item keeps memory bounded however long a stream is.
            sink.Spill();
        });
        // An empty list or stream closes on the same line, as [].
        sink.Text() += flat || ItemCount(node) == 0 ? "]" : "\n" + closing + "]";
        return;
    }
    case TDumpNode::Kind::Record:
        out += '{';
        for (std::size_t i = 0; i < node.fields.size(); ++i) {
            sink.Text() += (i ? ",\n" : "\n") + indent;
            AppendJsonString(sink.Text(), node.fields[i].first);
            sink.Text() += ": ";
            AppendJson(sink, node.fields[i].second, depth + 1);
        }
        // A record with no fields closes on the same line, as {}.
        sink.Text() += node.fields.empty() ? "}" : "\n" + closing + "}";
        return;
    default:
        out += Scalar(node);
    }
}

bool IsFlat(const TDumpNode& node)
{
    if (node.kind == TDumpNode::Kind::Stream)
        return node.count == 0;
    // Records never fit on one line. A List fits when none of its items is a Record or List, so
    // lists of text or colours are written in brackets on the name's line.
    return node.kind != TDumpNode::Kind::Record &&
           (node.kind != TDumpNode::Kind::List ||
            std::all_of(node.items.begin(), node.items.end(), [](const TDumpNode& n) {
                return n.kind != TDumpNode::Kind::Record && n.kind != TDumpNode::Kind::List;
            }));
}

std::string FlatText(const TDumpNode& node)
{
    if (node.kind == TDumpNode::Kind::Text)
        return "\"" + EchoText(node.text, node.text.size()) + "\"";
    if (node.kind != TDumpNode::Kind::List && node.kind != TDumpNode::Kind::Stream)
        return Scalar(node);
    std::string out = "[";
    // Reading only node.items is enough, because IsFlat admits a Stream here only when its count
    // is zero.
    for (std::size_t i = 0; i < node.items.size(); ++i)
        out += (i ? ", " : "") + FlatText(node.items[i]);
    return out + "]";
}

void AppendText(TDumpSink& sink, const std::string& name, const TDumpNode& node, int depth)
{
    const std::string indent(std::size_t(depth) * 2, ' ');
    if (IsFlat(node)) {
        sink.Text() += indent + name + ": " + FlatText(node) + "\n";
        return;
    }
    // Anything here that is not a Record is a List or Stream. It is headed by its item count, e.g.
    // MaskArray (12), and its items are named [0], [1] and so on one level deeper.
    const bool list = node.kind != TDumpNode::Kind::Record;
    sink.Text() += indent + name + (list ? " (" + std::to_string(ItemCount(node)) + ")" : "") + "\n";
    if (!list) {
        for (const auto& [field, value] : node.fields)
            AppendText(sink, field, value, depth + 1);
        return;
    }
    ForEachItem(node, [&](std::size_t i, const TDumpNode& item) {
        AppendText(sink, std::string("[").append(std::to_string(i)).append("]"), item, depth + 1);
        // Spilling after each item keeps the buffer bounded while a long array is written.
        sink.Spill();
    });
}

} // namespace

TDumpNode ModelNode(const TsSkinModel& model, bool hexColors)
{
    // ListOf calls its generator with one array element only, so this lambda binds hexColors for
    // Section.
    const auto section = [hexColors](const TsGeneralData& d) { return Section(d, hexColors); };
    // The Record is built at once, but the three arrays stay Streams over model, so model must
    // outlive the returned node.
    return Record({{"SkinData", SkinData(model.SkinData, hexColors)},
                   {"PackedSource", Boolean(model.PackedSource)},
                   {"MasterBitmap", Bitmap(model.MasterBitmap.get())},
                   {"SectionArray", ListOf(model.SectionArray, section)},
                   {"MaskArray", ListOf(model.MaskArray, Mask)},
                   {"PatternArray", ListOf(model.PatternArray, Pattern)},
                   {"StdIndexes", StdIndexes(model.StdIndexes)}});
}

bool WriteDumpJson(const TDumpNode& node, std::FILE* out)
{
    TDumpSink sink(out);
    AppendJson(sink, node, 0);
    // The trailing newline ends the JSON text. Finish writes any remainder and reports whether
    // every write and the flush succeeded.
    sink.Text() += "\n";
    return sink.Finish();
}

bool WriteDumpText(const TDumpNode& node, std::FILE* out)
{
    TDumpSink sink(out);
    // Only the top-level fields are written, each at depth 0, so node must be a Record such as
    // ModelNode returns; the root itself gets no name line.
    for (const auto& [field, value] : node.fields)
        AppendText(sink, field, value, 0);
    return sink.Finish();
}
